// A stand-in plug-in: it carries the crash report set-up like a real one and exports two probes.
#include "crashreport/CrashReportSetup.h"

extern "C" __attribute__((visibility("default"))) int CrashProbeInstanceCount() {
  return crashreport::CrashReportInstanceCount;
}

extern "C" __attribute__((visibility("default"))) int CrashProbeMarker(int value) { return value + 1; }

// Not exported: only the file's own symbol table names it.
extern "C" __attribute__((visibility("hidden"), noinline)) int CrashProbeHiddenWork(int value) {
  return value * 3 + CrashProbeMarker(value);
}

extern "C" __attribute__((visibility("default"))) void* CrashProbeHiddenFunction() {
  return reinterpret_cast<void*>(&CrashProbeHiddenWork);
}
