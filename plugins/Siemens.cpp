// The Siemens plug-in: the Siemens grammar and scanner in the frame.
#include "frame/driver/CobolRunEngine.h"
#include "grammars/siemens/SiemensScanner.h"
#include "siemens_grammar.h"

namespace {

using SiemensEngine = CobolRunEngine<siemens::SiemensLexer, CCobolParser>;

// Each call hands the caller a new engine of its own.
std::unique_ptr<RunEngine> MakeEngine(int goal) {
  return std::make_unique<SiemensEngine>(
      siemens::grammar, goal, EntrySymbols{siemens::sym::addedcopybook_entry, siemens::sym::host_identifier_entry});
}

const char* SymbolName(int symbol) { return siemens::grammar.SymbolName(symbol); }

// The initialiser runs while the plug-in is being loaded, which registers the grammar before an
// export is called; the bool exists only to force that call.
const bool Registered = [] {
  SetDriverGrammar(DriverGrammar{"Siemens", siemens::sym::copybook_entry, MakeEngine, SymbolName});
  return true;
}();

}  // namespace
