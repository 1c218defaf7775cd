// A module without crash report set-up, loaded beside the probes.
extern "C" __attribute__((visibility("default"))) int CrashProbePlainMarker(int value) { return value * 2; }
