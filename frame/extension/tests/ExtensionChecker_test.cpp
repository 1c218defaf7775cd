/*
 * Tests which extension statements CheckExtension accepts, and the declaration lookups its checks
 * rely on. The first half is a table: a case names a dialect, optionally builds the program's
 * declarations, builds one statement and states the expected answer. Statements and declarations
 * meet only by name, through the global Program, so a case must install its declarations before
 * the check runs. The second half calls the lookups directly on nested declarations and compares
 * the nodes they return. Both fixtures clear Program afterwards so that no test sees another's
 * declarations.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialectcore/ExtensionDeclarations.h"
#include "dialectcore/RunState.h"
#include "frame/extension/ExtensionChecker.h"
#include "nodemodel/NodeModelCfg.h"
#include "nodemodel/Nodes.h"

namespace {

// The data names an extension statement uses, and the declarations of the program that the
// checker looks them up in.
class Statement {
 public:
  // A variable of the statement, parsed as `names` (the name as written first, then its
  // qualifiers, innermost first).
  CcobVar* Var(std::initializer_list<const char*> names) {
    auto* var = new CcobVar(new NodeRef(nullptr));
    auto* info = new CcobIdentifierInfo(3);
    // The parsed list holds the outermost qualifier first.
    std::vector<const char*> written(names);
    for (const char* n : written) info->Names.Add(n);
    // The checker finds a variable's names through this map, keyed by the node itself. A variable
    // that is not entered here counts as unknown, and the statement is then accepted without any
    // lookup.
    extension_->Identifiers[var] = info;
    return var;
  }
  CcobExtension* With(CNode* node) {
    // The variables must be made by the same Statement as the extension, or their names would be
    // missing from its map.
    extension_->SetNode(node);
    return extension_;
  }

 private:
  // Not released by this class, so the pointer With returns stays valid after the local Statement
  // of a helper is gone.
  CcobExtension* extension_ = new CcobExtension();
};

// The default argument is evaluated at each call, so declarations do not share a type node.
// Passing nullptr gives a declaration without a type, which the LOCK check has to tolerate.
CcobDeclare* Declare(const char* name, CType* type = new CcobType()) {
  auto* d = new CcobDeclare(type);
  d->SetStrNameAndLegacyName(name);
  return d;
}
// GENERATE needs just one declaration of entry kind 0 or 1: kinds 2 and 1 together are accepted, 2
// and 2 are refused.
CcobDeclare* WithEntryKind(CcobDeclare* d, int kind) { d->EntryKind = kind; return d; }
// COMPUTE works the other way round from GENERATE, as one wrong declaration is enough to refuse:
// kinds 7 and 8 pass, 7 and 5 do not.
CcobDeclare* WithDmsiiKind(CcobDeclare* d, int kind) { d->DmsiiKind = kind; return d; }
// SET drops such declarations before judging. If nothing else is left the statement is accepted;
// an implicit S beside an explicit plain S is judged by the explicit one alone and refused.
CcobDeclare* Implicit(CcobDeclare* d) { d->ImplicitFlag = 1; return d; }
// The LOCK check compares the type name without regard to case, so "lock" is refused just as
// "LOCK" would be.
CcobType* Typed(const char* typeName) {
  auto* t = new CcobType();
  t->SetTypeName(typeName);
  return t;
}

// The program read so far: its declarations, at the top level.
void Declarations(std::initializer_list<CcobDeclare*> decls) {
  auto* list = new CSequence();
  for (CcobDeclare* d : decls) list->AddNext(d);
  Program = new CcobProgram(list, nullptr, nullptr);
}

// One row of the table. The two functions are stored rather than called, because the rows are
// built when the tests are registered, before SetUp has cleared Program.
struct CheckCase {
  const char* name;
  const char* dialect;
  // Null for cases that need no program; Program then stays null during the check.
  std::function<void()> declare;
  std::function<CcobExtension*()> make;
  bool accepted;
};
std::ostream& operator<<(std::ostream& os, const CheckCase& c) { return os << c.name; }

class ExtensionCheck : public ::testing::TestWithParam<CheckCase> {
 protected:
  void SetUp() override {
    // The whole configuration is saved because the test body overwrites the global dialect, which
    // would otherwise leak into later tests.
    saved_ = NodeModelCfg;
    Program = nullptr;
  }
  void TearDown() override {
    NodeModelCfg = saved_;
    Program = nullptr;
  }
  NodeModelConfiguration saved_;
};

TEST_P(ExtensionCheck, AcceptsOrRefusesTheStatement) {
  NodeModelCfg.Dialect = GetParam().dialect;
  // Runs after the dialect is set and before the check, which reads both from globals.
  if (GetParam().declare) GetParam().declare();
  EXPECT_EQ(CheckExtension(GetParam().make()), GetParam().accepted);
}

// An empty list is allowed: the variable is then known to the statement but has no names, so the
// lookup returns no list and the statement is accepted.
CcobExtension* Generate(std::initializer_list<const char*> names) {
  Statement s;
  return s.With(new CcobRW_Generate(s.Var(names)));
}
CcobExtension* Ready(const char* area) {
  Statement s;
  return s.With(new CidmsReady(s.Var({area})));
}
CcobExtension* Compute(const char* name) {
  Statement s;
  return s.With(new CdmsiiCompute(s.Var({name})));
}
CcobExtension* Lock(const char* name) {
  Statement s;
  // The record selection around the variable matters, since CheckLock looks up a name only when it
  // finds one.
  return s.With(new CdmsiiLock(new CdmsiiRse(s.Var({name}))));
}
// `form` is what CheckSet compares with 3. For an item of DMSII kind 7, form 3 is accepted and
// form 2 refused, while an index is accepted even with form 1.
CcobExtension* Set(const char* name, int form) {
  Statement s;
  return s.With(new CdmsiiSetStmt(s.Var({name}), form));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExtensionCheck, ::testing::Values(
    CheckCase{"NullExtension", "", nullptr, [] { return static_cast<CcobExtension*>(nullptr); }, false},
    CheckCase{"ExtensionWithoutNode", "", nullptr, [] { return new CcobExtension(); }, false},
    CheckCase{"NodeOfCoreLibFamily", "", nullptr, [] { return new CcobExtension(new CSequence()); }, true},
    CheckCase{"KindNotChecked", "Cobol390", nullptr, [] { return new CcobExtension(new CcobStop()); }, true},

    CheckCase{"GenerateUnderAnotherDialect", "Siemens",
              [] { Declarations({WithEntryKind(Declare("R"), 2)}); }, [] { return Generate({"R"}); }, true},
    CheckCase{"GenerateWithoutProgram", "Cobol390", nullptr, [] { return Generate({"R"}); }, true},
    CheckCase{"GenerateOfUndeclaredName", "Cobol390",
              [] { Declarations({WithEntryKind(Declare("OTHER"), 2)}); }, [] { return Generate({"R"}); }, true},
    // An identifier without names gives no declaration list at all.
    CheckCase{"GenerateOfANameWithoutNames", "Cobol390",
              [] { Declarations({WithEntryKind(Declare("R"), 2)}); }, [] { return Generate({}); }, true},
    CheckCase{"GenerateOfNameDeclaredOnlyAsKind2", "Cobol390",
              [] { Declarations({WithEntryKind(Declare("R"), 2), WithEntryKind(Declare("r"), 2)}); },
              [] { return Generate({"R"}); }, false},
    CheckCase{"GenerateWithAReportAmongTheDeclarations", "Cobol390",
              [] { Declarations({WithEntryKind(Declare("R"), 2), WithEntryKind(Declare("R"), 1)}); },
              [] { return Generate({"R"}); }, true},
    CheckCase{"GenerateOfKind0", "Cobol390",
              [] { Declarations({WithEntryKind(Declare("R"), 0)}); }, [] { return Generate({"R"}); }, true},
    CheckCase{"GenerateOfANameThatIsNoVariable", "Cobol390",
              [] { Declarations({WithEntryKind(Declare("R"), 2)}); },
              [] { return new CcobExtension(new CcobRW_Generate(new CcobConst(String("R")))); }, true},
    CheckCase{"GenerateOfAVariableTheStatementDoesNotList", "Cobol390",
              [] { Declarations({WithEntryKind(Declare("R"), 2)}); },
              [] { return new CcobExtension(new CcobRW_Generate(new CcobVar(new NodeRef(nullptr)))); }, true},

    CheckCase{"ReadyOfAnArea", "", nullptr, [] { return Ready("AREA-1"); }, true},
    CheckCase{"ReadyTrace", "", nullptr, [] { return Ready("trace"); }, false},
    CheckCase{"ReadyOfAnUnknownVariable", "", nullptr,
              [] { return new CcobExtension(new CidmsReady(new CcobVar(new NodeRef(nullptr)))); }, true},

    CheckCase{"ComputeOfKinds7And8", "",
              [] { Declarations({WithDmsiiKind(Declare("C"), 7), WithDmsiiKind(Declare("C"), 8)}); },
              [] { return Compute("C"); }, true},
    CheckCase{"ComputeWithAKind5Declaration", "",
              [] { Declarations({WithDmsiiKind(Declare("C"), 7), WithDmsiiKind(Declare("C"), 5)}); },
              [] { return Compute("C"); }, false},
    CheckCase{"ComputeOfUndeclaredName", "", nullptr, [] { return Compute("C"); }, true},

    CheckCase{"LockOfAnEvent", "", [] { Declarations({Declare("E", Typed("EVENT"))}); },
              [] { return Lock("E"); }, false},
    CheckCase{"LockOfALockWrittenInLowerCase", "", [] { Declarations({Declare("E", Typed("lock"))}); },
              [] { return Lock("E"); }, false},
    CheckCase{"LockOfAFile", "",
              [] { Declarations({Declare("F", new CcobFileDescriptionEntry(new CSequence(), String("F")))}); },
              [] { return Lock("F"); }, false},
    CheckCase{"LockOfAPlainDataItem", "", [] { Declarations({Declare("E", new CcobDataItem(1))}); },
              [] { return Lock("E"); }, true},
    CheckCase{"LockOfADeclarationWithoutType", "", [] { Declarations({Declare("E", nullptr)}); },
              [] { return Lock("E"); }, true},
    CheckCase{"LockWhoseObjectIsNoRecordSelection", "", [] { Declarations({Declare("E", Typed("EVENT"))}); },
              [] {
                Statement s;
                // The variable is passed without a record selection around it, so the check
                // accepts before it ever sees that E is an EVENT.
                return s.With(new CdmsiiLock(s.Var({"E"})));
              }, true},

    CheckCase{"SetWhoseOnlyDeclarationsAreImplicit", "", [] { Declarations({Implicit(Declare("S"))}); },
              [] { return Set("S", 1); }, true},
    CheckCase{"SetOfAPlainItem", "", [] { Declarations({Implicit(Declare("S")), Declare("S")}); },
              [] { return Set("S", 1); }, false},
    CheckCase{"SetForm3OfKind7", "", [] { Declarations({WithDmsiiKind(Declare("S"), 7)}); },
              [] { return Set("S", 3); }, true},
    CheckCase{"SetForm2OfKind7", "", [] { Declarations({WithDmsiiKind(Declare("S"), 7)}); },
              [] { return Set("S", 2); }, false},
    CheckCase{"SetOfAnIndex", "", [] { Declarations({Declare("S", new CcobIndex(String("S")))}); },
              [] { return Set("S", 1); }, true},
    CheckCase{"SetOfUndeclaredName", "", nullptr, [] { return Set("S", 1); }, true}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The lookup behind the Report Writer and DMSII checks.
class DeclarationLookup : public ::testing::Test {
 protected:
  void TearDown() override { Program = nullptr; }
  static std::vector<CcobDeclare*> Found(SmartPtr<DeclarationList> list) {
    std::vector<CcobDeclare*> out;
    // Dereferences the list unchecked, so a lookup that may return null has to be compared with
    // nullptr directly instead. An empty list is fine and gives an empty vector.
    for (NodeRef* r : *list) out.push_back(static_cast<CcobDeclare*>(r->GetNode()));
    return out;
  }
  static CcobIdentifierInfo* Info(std::initializer_list<const char*> names) {
    auto* info = new CcobIdentifierInfo(3);
    // Names go in as a reference is written, the item first and then its qualifiers outward: A OF
    // M OF G1 is {"A", "M", "G1"}.
    for (const char* n : names) info->Names.Add(n);
    return info;
  }
};

// No list at all is a different answer from an empty one: null means there was no name to look
// for, while a name that matches nothing gives an empty list.
TEST_F(DeclarationLookup, NullIdentifierOrNoNamesGiveNoList) {
  Declarations({Declare("A")});
  EXPECT_EQ(GetDmsiiVariableDeclarations(nullptr), nullptr);
  EXPECT_EQ(GetRWVariableDeclarations(new CcobIdentifierInfo(3)), nullptr);
}

TEST_F(DeclarationLookup, QualifiersChooseAmongNestedDeclarationsInSourceOrder) {
  // 01 G1. 05 M. 10 A.   01 G2. 05 A.   01 A.
  CcobDeclare* g1 = Declare("G1");
  CcobDeclare* m = Declare("M");
  CcobDeclare* a1 = Declare("A");
  m->SubDeclarations = new CSequence(a1);
  g1->SubDeclarations = new CSequence(m);
  CcobDeclare* g2 = Declare("G2");
  // Lower case on purpose: the search for "A" below must find it as well.
  CcobDeclare* a2 = Declare("a");
  g2->SubDeclarations = new CSequence(a2);
  CcobDeclare* a3 = Declare("A");
  Declarations({g1, g2, a3});

  // The three matches sit at depths 3, 2 and 1, yet come back in source order, so the walk has to
  // finish G1's subtree before it goes on to G2 and the top-level A.
  EXPECT_EQ(Found(GetRWVariableDeclarations(Info({"A"}))), (std::vector<CcobDeclare*>{a1, a2, a3}));
  // A OF G1 reaches through M; A OF M OF G1 names the same item; A OF G1 OF M is no path.
  EXPECT_EQ(Found(GetRWVariableDeclarations(Info({"A", "G1"}))), (std::vector<CcobDeclare*>{a1}));
  EXPECT_EQ(Found(GetDmsiiVariableDeclarations(Info({"A", "M", "G1"}))), (std::vector<CcobDeclare*>{a1}));
  // The same names as in the line before, but with the qualifiers swapped: G1 is not inside M, so
  // nothing matches.
  EXPECT_TRUE(Found(GetDmsiiVariableDeclarations(Info({"A", "G1", "M"}))).empty());
  EXPECT_TRUE(Found(GetDmsiiVariableDeclarations(Info({"A", "NONE"}))).empty());
}

// A lookup that called itself once per level could exhaust the stack here.
TEST_F(DeclarationLookup, VeryDeepNestingIsWalkedWithoutRecursion) {
  CcobDeclare* top = Declare("L0");
  CcobDeclare* inner = top;
  // Builds one chain of 100000 declarations: L0, then 99998 named L, then X at i = 99999. Each is
  // the sole child of the one before, and `inner` ends on X.
  for (int i = 1; i < 100000; ++i) {
    CcobDeclare* d = Declare(i == 99999 ? "X" : "L");
    inner->SubDeclarations = new CSequence(d);
    inner = d;
  }
  Declarations({top});
  // L0 qualifies X across all the levels between them, so the match also has to climb the full
  // chain.
  EXPECT_EQ(Found(GetRWVariableDeclarations(Info({"X", "L0"}))), (std::vector<CcobDeclare*>{inner}));
}

}  // namespace
