// A stand-in plug-in: it carries the crash report set-up like a real one and exports two probes.
#include "crashreport/CrashReportSetup.h"

extern "C" __attribute__((visibility("default"))) int CrashProbeInstanceCount() {
  return crashreport::CrashReportInstanceCount;
}

extern "C" __attribute__((visibility("default"))) int CrashProbeMarker(int value) { return value + 1; }
