// Golden trees of the RENAMES and REDEFINES names through the functions every COBOL-85 grammar
// binds to actions 230 and 229 (d85::RenamesName, d85::RedefinesName), not through stand-ins:
// the item the name resolves to, its qualifiers, and the qualification bookkeeping on the
// declaration.
#include "ParseSupport.h"
#include "dialectcore/Declarations.h"
#include "frame/nodes/NodeCasts.h"

namespace d85test {
namespace {

CcobDeclare* declared = nullptr;

CcobDeclare* Declare(const char* name, int qualifierCount) {
  auto* d = new CcobDeclare(nullptr);
  d->SetStrNameAndLegacyName(name);
  d->QualifierCount = qualifierCount;
  d->QualifierFloor = 5;
  return d;
}

ParseResult ParseWithDeclared(int goal, const char* text) {
  return ParseSource(goal, std::string("    ") + text + "\n", [] {
    AddInDeclarationTable(declared);
    return static_cast<CNode*>(nullptr);
  });
}

TEST(EntryNameTrees, RenamesAndRedefinesNamesResolveThroughTheSharedBindings) {
  const struct {
    int goal;
    const char* text;
    const char* declaredName;
    int qualifierCountBefore;
    const char* tree;
    int qualifierCountAfter;
    int qualifierFloorAfter;
  } cases[] = {
      // One name: the item refers to its declaration; no qualifier to count.
      {sym::test_renames, "X.", "X", 0, "(CcobVar DeclRef->CcobDeclare Text=\"X\")", 0, 0},
      // Qualifiers: the count rises to their number, the floor goes to 0.
      {sym::test_renames, "X OF Y.", "X", 0, "(CcobVar DeclRef->CcobDeclare Qualified=1 Text=\"X OF Y\")", 1, 0},
      {sym::test_renames, "X IN Y OF Z.", "X", 1, "(CcobVar DeclRef->CcobDeclare Qualified=1 Text=\"X OF Y OF Z\")", 2, 0},
      {sym::test_redefines, "X.", "X", 0, "(CcobVar DeclRef->CcobDeclare Text=\"X\")", 0, 0},
      // A higher count stays.
      {sym::test_redefines, "X.", "X", 2, "(CcobVar DeclRef->CcobDeclare Text=\"X\")", 2, 0},
      // A name not declared: the item has no target and the declaration is left alone (the
      // qualified text is the lookup's own).
      {sym::test_renames, "X OF Y.", "OTHER", 0, "(CcobVar Qualified=1 Text=\"X OF Y\")", 0, 5},
  };
  for (const auto& c : cases) {
    declared = Declare(c.declaredName, c.qualifierCountBefore);
    const ParseResult r = ParseWithDeclared(c.goal, c.text);
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(r.syntaxError);
    EXPECT_EQ(r.codes, std::vector<int>{});
    EXPECT_EQ(r.dump, c.tree);
    EXPECT_EQ(declared->QualifierCount, c.qualifierCountAfter);
    EXPECT_EQ(declared->QualifierFloor, c.qualifierFloorAfter);
  }
}

}  // namespace
}  // namespace d85test
