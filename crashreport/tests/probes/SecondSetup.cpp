// A second unit that includes the utility, as most units of a real plug-in do.
#include "crashreport/CrashReportSetup.h"

namespace {
crashreport::CCrashReportSetup secondCrashReportSetup;
}
