// The ICL plug-in: the ICL grammar over the Siemens scanner in the frame. The scanner makes the
// same tokens below 350 in both grammars and looks words up in the ICL keyword table.
#include "frame/driver/CobolRunEngine.h"
#include "grammars/siemens/SiemensScanner.h"
#include "icl_grammar.h"
#include "icl_symbols.h"

namespace {

using IclEngine = CobolRunEngine<siemens::SiemensLexer, CCobolParser>;

std::unique_ptr<RunEngine> MakeEngine(int goal) {
  return std::make_unique<IclEngine>(icl::grammar, goal,
                                     EntrySymbols{icl::sym::addedcopybook_entry, icl::sym::host_identifier_entry});
}

const char* SymbolName(int symbol) { return icl::grammar.SymbolName(symbol); }

const bool Registered = [] {
  SetDriverGrammar(DriverGrammar{"ICL", icl::sym::copybook_entry, MakeEngine, SymbolName});
  return true;
}();

}  // namespace
