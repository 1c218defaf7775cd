/*
 * Constructing this static object at module load runs the symbol set-up.
 */
#include "crashreport/CrashReportSetup.h"

namespace {
crashreport::CCrashReportSetup crashReportSetup;
}
