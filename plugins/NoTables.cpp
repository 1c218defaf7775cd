// A plug-in whose grammar is not built yet: every analysis posts the plain diagnostic of a
// grammar without tables and returns no tree. The target defines the dialect's name and the
// number of its copybook start symbol.
#include "frame/driver/Driver.h"

namespace {

const bool Registered = [] {
  SetDriverGrammar(DriverGrammar{PLUGIN_DIALECT, PLUGIN_COPYBOOK_ENTRY, nullptr, nullptr});
  return true;
}();

}  // namespace
