// cobol-spawn-time RUNS COMMAND... [-- COMMAND...]...
//
// Starts each command RUNS times, taking turns, and prints one line per run: the turn (from 1),
// the command's number (from 1), the wall time from posix_spawn to the end of waitpid in
// nanoseconds, and its exit status. Each turn starts every command once, beginning one command
// further on than the turn before, so that no command always holds the same place in a turn (the
// place a program runs in makes a difference of its own). The commands' standard output and
// standard error go to /dev/null. Every command is started the same way, so that the cost of
// starting a program is part of each figure alike; a shell in between would add its own fork to
// every run.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long Nanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

int Usage() {
  std::fprintf(stderr, "usage: cobol-spawn-time RUNS COMMAND... [-- COMMAND...]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  char* end = nullptr;
  const long runs = std::strtol(argv[1], &end, 10);
  if (*argv[1] == '\0' || *end != '\0' || runs < 1) return Usage();

  std::vector<std::vector<char*>> commands(1);
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      commands.emplace_back();
      continue;
    }
    commands.back().push_back(argv[i]);
  }
  for (std::vector<char*>& command : commands) {
    if (command.empty()) return Usage();
    command.push_back(nullptr);
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  for (long run = 0; run < runs; ++run) {
    for (std::size_t place = 0; place < commands.size(); ++place) {
      const std::size_t c = (static_cast<std::size_t>(run) + place) % commands.size();
      pid_t child = 0;
      const long long start = Nanoseconds();
      const int error = posix_spawn(&child, commands[c][0], &actions, nullptr, commands[c].data(), environ);
      if (error != 0) {
        std::fprintf(stderr, "cobol-spawn-time: %s: %s\n", commands[c][0], std::strerror(error));
        return 2;
      }
      int status = 0;
      while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) {
          std::perror("cobol-spawn-time: waitpid");
          return 2;
        }
      const long long elapsed = Nanoseconds() - start;
      const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      std::printf("%ld %zu %lld %d\n", run + 1, c + 1, elapsed, exitStatus);
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return std::fflush(stdout) == 0 ? 0 : 2;
}
