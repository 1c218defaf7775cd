// The host-identifier entry (the start symbol the frame's second parser re-reads host variables
// with): a name or a literal becomes HostVariable; an entry that does not parse leaves it as it
// was. The entry's own value is null either way.
#include <gtest/gtest.h>

#include "Dialect74/OsvsScanner.h"
#include "corelib/CNode.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/RunState.h"
#include "frame/driver/CobolRunEngine.h"
#include "frame/lexer/tests/CleanScannerGlobals.h"
#include "frame/nodes/NodeCasts.h"
#include "osvs_grammar.h"
#include "osvs_symbols.h"

namespace {

using Engine = CobolRunEngine<osvs::OsvsLexer, CCobolParser>;

TEST(OsvsEntries, HostIdentifierEntryStoresTheHostVariable) {
  CleanScannerGlobals();
  Engine engine(osvs::grammar, 0, EntrySymbols{osvs::sym::addedcopybook_entry, osvs::sym::host_identifier_entry});

  HostVariable = nullptr;
  engine.ParseHostIdentifier("WS-A OF WS-GROUP");
  ASSERT_NE(HostVariable, nullptr);
  const auto* var = dynamic_cast<const CcobVar*>(HostVariable);
  ASSERT_NE(var, nullptr) << HostVariable->Name();
  EXPECT_EQ(var->Text, "WS-A OF WS-GROUP");
  EXPECT_FALSE(engine.HostSyntaxError());

  engine.ParseHostIdentifier("'TEXT'");
  ASSERT_NE(HostVariable, nullptr);
  const auto* literal = dynamic_cast<const CcobConst*>(HostVariable);
  ASSERT_NE(literal, nullptr) << HostVariable->Name();
  EXPECT_EQ(literal->Text, "TEXT");

  // A text that is neither a name nor a literal: the error form, and HostVariable stays.
  CNode* before = HostVariable;
  engine.ClearHostSyntaxError();
  engine.ParseHostIdentifier(")");
  EXPECT_EQ(HostVariable, before);
  EXPECT_TRUE(engine.HostSyntaxError());
  CleanScannerGlobals();
  NodeHeap::ReleaseAll();
}

}  // namespace
