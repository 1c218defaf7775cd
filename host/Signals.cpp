#include "Signals.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

#include "dialectcore/WorkDirectory.h"

namespace {

// A handler may neither allocate nor take locks: the path waits in a fixed buffer, valid only
// while the flag says so.
char TemporaryOutput[4096];
volatile std::sig_atomic_t TemporaryOutputValid = 0;

void RemoveRunFilesAndDie(int signal) {
  if (TemporaryOutputValid) unlink(TemporaryOutput);
  RemoveWorkDirectoryInSignalHandler();
  // The handler was reset to the default on entry (SA_RESETHAND); the signal, blocked while the
  // handler runs, ends the process as soon as it returns, with the status a shell expects.
  raise(signal);
}

}  // namespace

void InstallTerminationHandlers() {
  struct sigaction action {};
  action.sa_handler = RemoveRunFilesAndDie;
  constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
  // One handler at a time: a second signal waits until the first has ended the process.
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals) sigaddset(&action.sa_mask, signal);
  action.sa_flags = SA_RESETHAND;
  for (const int signal : kSignals) {
    struct sigaction old {};
    // A signal the caller ignores (nohup, a background job's SIGINT) stays ignored.
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

void SetTemporaryOutput(const std::string& path) {
  TemporaryOutputValid = 0;
  if (path.empty() || path.size() >= sizeof TemporaryOutput) return;
  std::memcpy(TemporaryOutput, path.c_str(), path.size() + 1);
  TemporaryOutputValid = 1;
}
