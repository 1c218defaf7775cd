// The state a dialect's scanner and rules share lives in the run engine of one analysis: each
// engine starts with it empty, and its scanners and parsers (the host-variable pair too) see the
// one of their run.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "frame/driver/CobolRunEngine.h"
#include "frame/driver/DialectState.h"
#include "frame/lexer/tests/CleanScannerGlobals.h"
#include "grammars/siemens/SiemensScanner.h"
#include "siemens_grammar.h"
#include "siemens_symbols.h"

namespace {

// The kind of state ACU keeps: a keyword switch and a name map.
struct ProbeState {
  bool propertyWordsActive = false;
  std::map<std::string, int> nameMap;
};

class StateLexer : public siemens::SiemensLexer, public UsesDialectState<ProbeState> {
 public:
  using siemens::SiemensLexer::SiemensLexer;
};

class StateParser : public CCobolParser, public UsesDialectState<ProbeState> {
 public:
  using CCobolParser::CCobolParser;
};

using Engine = CobolRunEngine<StateLexer, StateParser, ProbeState>;

std::unique_ptr<Engine> MakeEngine() {
  return std::make_unique<Engine>(siemens::grammar, siemens::sym::program,
                                  EntrySymbols{siemens::sym::addedcopybook_entry, siemens::sym::host_identifier_entry});
}

TEST(DialectState, EachAnalysisStartsEmptyAndItsScannersAndParsersShareIt) {
  CleanScannerGlobals();
  auto first = MakeEngine();
  ProbeState& state = first->DialectState();
  EXPECT_FALSE(state.propertyWordsActive);
  EXPECT_TRUE(state.nameMap.empty());
  EXPECT_EQ(&first->MainLexer().DialectState(), &state);
  EXPECT_EQ(&first->HostLexer().DialectState(), &state);
  EXPECT_EQ(&first->MainParse().DialectState(), &state);
  // What the rules of one analysis set...
  first->MainParse().DialectState().propertyWordsActive = true;
  first->MainParse().DialectState().nameMap["PUSH-BUTTON"] = 7;
  EXPECT_TRUE(first->MainLexer().DialectState().propertyWordsActive);
  first.reset();
  // ...the next one does not find.
  auto second = MakeEngine();
  EXPECT_FALSE(second->DialectState().propertyWordsActive);
  EXPECT_TRUE(second->DialectState().nameMap.empty());
  second.reset();
  CleanScannerGlobals();
}

}  // namespace
