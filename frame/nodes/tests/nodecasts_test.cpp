/*
 * Tests the checked node casts, the kind functions and the mark helpers against numbers and texts
 * written out by hand. A table ties a cast to the class it accepts, that class's kind, and the
 * header and line its refusal must log; one test runs its rows with a fitting and a wrong node,
 * another with null. The remaining tests take single cases through base classes, references, debug
 * mode and marks. The tests share process-wide state (assertion log, cfg.Debug, node heap), which
 * the fixture resets around them, so a log holding one entry speaks for one refusal of the running
 * test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "frame/nodes/NodeCasts.h"

namespace {

// Every case starts with an empty assertion log, debugging off and an empty node heap.
class NodeCastTest : public ::testing::Test {
 protected:
  // GoogleTest calls this before the body of a test. The log is cleared here as well as in
  // TearDown because entries written outside this fixture would otherwise upset the size checks.
  void SetUp() override {
    ClearAssertLog();
    // The old value must be saved before the next line overwrites it; in the other order TearDown
    // would restore false whatever the setting had been.
    savedDebug_ = cfg.Debug;
    cfg.Debug = false;
  }
  // GoogleTest also runs this after a fatal assertion has ended the test body early, so a test may
  // leave log entries or a changed cfg.Debug behind without cleaning up itself.
  void TearDown() override {
    cfg.Debug = savedDebug_;
    ClearAssertLog();
    // The tests create nodes with new and do not delete them, leaving that to this call. A node
    // pointer must therefore not be kept beyond the test that made it.
    NodeHeap::ReleaseAll();
  }

  // A node of the named class, built with empty constructor arguments.
  static CNode* Make(const std::string& name) {
    // These three classes are built directly, so the rows that name them do not depend on an entry
    // in NodeClassTable.
    if (name == "CSequence") return new CSequence();
    if (name == "CType") return new CType();
    if (name == "CcobNode") return new CcobNode();
    int count = 0;
    // The call fills count, which bounds the loop below, so it has to come first; with count left
    // at 0 no name would be found.
    const NodeClassInfo* table = NodeClassTable(count);
    // A linear search in which the first match wins. name is a std::string, so the comparison is
    // by text and not by pointer, and it respects case.
    for (int i = 0; i < count; ++i)
      if (name == table[i].name) return table[i].make();
    // An unknown name yields null, which the table test turns into a failure with the cast's name
    // instead of dereferencing it.
    return nullptr;
  }

  // Runs a cast that must fail: returns the thrown int (0 when nothing was thrown).
  static int ThrownBy(const std::function<CNode*(CNode*)>& cast, CNode* node) {
    // Just int is caught. An exception of another type leaves this function and reaches
    // GoogleTest, which by default reports it as a failure of the running test.
    try {
      // The returned pointer is dropped, since the callers ask solely whether the cast threw. A
      // cast that wrongly accepts the node falls through to the return of 0.
      cast(node);
    } catch (int code) {
      // A refusal arrives here as kAbandonAnalysis, which is -38, so it cannot be mixed up with
      // the 0 that stands for no throw.
      return code;
    }
    return 0;
  }

 private:
  // Carries the setting from SetUp to TearDown. GoogleTest builds a new fixture object for each
  // test, so the value does not leak from one test to the next.
  bool savedDebug_ = false;
};

// One row of the cast table. The rows are filled by position, so the order of the fields must
// match the order of the values there. The text fields point at string literals and own nothing.
struct CastCase {
  // Names the row in failure messages. It also steers the null test, which leaves out rows whose
  // name begins with RefTo, so a new reference cast must keep that prefix here.
  const char* cast;
  // Wraps the cast so that functions with different result types fit one signature; the lambda
  // converts the result to CNode*. The rows for reference casts first put the node into a new
  // NodeRef, so the tests can treat both sorts alike.
  std::function<CNode*(CNode*)> apply;
  // Serves two ends: Make builds the fitting node from it, and the expected assertion text is
  // derived from it. It must therefore be the exact class name with its leading C.
  const char* className;
  // The full kind number, family base plus local number. CType, for example, counts from
  // CNode::iFamily, while CcobType counts from CcobNode::iFamily.
  int kind;
  // The header as the report spells it: no extension, backslashes between folders, and upper and
  // lower case as given, so Nodes\Type and nodes\Types are different entries.
  const char* header;
  // The line the cast reports. It goes with the class being checked: ToCcobRange and
  // RefToCcobRange both expect 48 in nodes\Range, although they are separate functions.
  int line;
};

// The fixed cast table: each cast with the class it checks, that class's kind, and the header and
// line its assertion names.
const CastCase kCastTable[] = {
    {"ToCcobProgram", [](CNode* n) -> CNode* { return ToCcobProgram(n); }, "CcobProgram", CcobNode::iFamily + 1, "nodes\\program", 134},
    {"ToCType", [](CNode* n) -> CNode* { return ToCType(n); }, "CType", CNode::iFamily + 4, "Nodes\\Type", 81},
    {"ToCSequence", [](CNode* n) -> CNode* { return ToCSequence(n); }, "CSequence", CNode::iFamily + 1, "Nodes\\Sequence", 193},
    {"ToCcobNode", [](CNode* n) -> CNode* { return ToCcobNode(n); }, "CcobNode", CcobNode::iFamily + 0, "nodes\\cobNode", 42},
    {"ToCcobExpression", [](CNode* n) -> CNode* { return ToCcobExpression(n); }, "CcobExpression", CcobNode::iFamily + 6, "nodes\\Expression", 75},
    {"ToCcobRenames", [](CNode* n) -> CNode* { return ToCcobRenames(n); }, "CcobRenames", CcobNode::iFamily + 104, "nodes\\Types", 231},
    {"ToCcobSpecialName", [](CNode* n) -> CNode* { return ToCcobSpecialName(n); }, "CcobSpecialName", CcobNode::iFamily + 133, "nodes\\Types", 251},
    {"ToCcobClassName", [](CNode* n) -> CNode* { return ToCcobClassName(n); }, "CcobClassName", CcobNode::iFamily + 134, "nodes\\Types", 270},
    {"ToCcobFileDescriptionEntry", [](CNode* n) -> CNode* { return ToCcobFileDescriptionEntry(n); }, "CcobFileDescriptionEntry", CcobNode::iFamily + 91, "nodes\\Types", 314},
    {"ToCcobWorkingStorage", [](CNode* n) -> CNode* { return ToCcobWorkingStorage(n); }, "CcobWorkingStorage", CcobNode::iFamily + 88, "nodes\\DataDiv", 35},
    {"ToCcobLinkageSection", [](CNode* n) -> CNode* { return ToCcobLinkageSection(n); }, "CcobLinkageSection", CcobNode::iFamily + 89, "nodes\\DataDiv", 45},
    {"ToCcobFileSection", [](CNode* n) -> CNode* { return ToCcobFileSection(n); }, "CcobFileSection", CcobNode::iFamily + 90, "nodes\\DataDiv", 55},
    {"ToCcobOccurs", [](CNode* n) -> CNode* { return ToCcobOccurs(n); }, "CcobOccurs", CcobNode::iFamily + 98, "nodes\\DataDiv", 227},
    {"ToCcobInt", [](CNode* n) -> CNode* { return ToCcobInt(n); }, "CcobInt", CcobNode::iFamily + 147, "nodes\\AuxNodes", 50},
    {"ToCcobStrng", [](CNode* n) -> CNode* { return ToCcobStrng(n); }, "CcobStrng", CcobNode::iFamily + 152, "nodes\\AuxNodes", 60},
    {"ToCcobProcThrough", [](CNode* n) -> CNode* { return ToCcobProcThrough(n); }, "CcobProcThrough", CcobNode::iFamily + 148, "nodes\\AuxNodes", 74},
    {"ToCcobIdentifierInfo", [](CNode* n) -> CNode* { return ToCcobIdentifierInfo(n); }, "CcobIdentifierInfo", CcobNode::iFamily + 153, "nodes\\AuxNodes", 122},
    {"ToCcobVar", [](CNode* n) -> CNode* { return ToCcobVar(n); }, "CcobVar", CcobNode::iFamily + 7, "nodes\\Var", 50},
    {"ToCcobArithmetic", [](CNode* n) -> CNode* { return ToCcobArithmetic(n); }, "CcobArithmetic", CcobNode::iFamily + 13, "nodes\\arithm", 44},
    {"ToCcobSlice", [](CNode* n) -> CNode* { return ToCcobSlice(n); }, "CcobSlice", CcobNode::iFamily + 9, "nodes\\slice", 38},
    {"ToCcobDisplay", [](CNode* n) -> CNode* { return ToCcobDisplay(n); }, "CcobDisplay", CcobNode::iFamily + 31, "nodes\\io", 41},
    {"ToCcobAccept", [](CNode* n) -> CNode* { return ToCcobAccept(n); }, "CcobAccept", CcobNode::iFamily + 30, "nodes\\io", 71},
    {"ToCcobMoveTo", [](CNode* n) -> CNode* { return ToCcobMoveTo(n); }, "CcobMoveTo", CcobNode::iFamily + 57, "nodes\\Move", 49},
    {"ToCcobMoveCorresponding", [](CNode* n) -> CNode* { return ToCcobMoveCorresponding(n); }, "CcobMoveCorresponding", CcobNode::iFamily + 58, "nodes\\Move", 65},
    {"ToCcobProcDivisionPhrase", [](CNode* n) -> CNode* { return ToCcobProcDivisionPhrase(n); }, "CcobProcDivisionPhrase", CcobNode::iFamily + 3, "nodes\\ProcDiv", 42},
    {"ToCcobProcedureDivision", [](CNode* n) -> CNode* { return ToCcobProcedureDivision(n); }, "CcobProcedureDivision", CcobNode::iFamily + 2, "nodes\\ProcDiv", 69},
    {"ToCcobParagraph", [](CNode* n) -> CNode* { return ToCcobParagraph(n); }, "CcobParagraph", CcobNode::iFamily + 5, "nodes\\ProcDiv", 175},
    {"ToCcobSection", [](CNode* n) -> CNode* { return ToCcobSection(n); }, "CcobSection", CcobNode::iFamily + 4, "nodes\\ProcDiv", 204},
    {"ToCcobEvaluate", [](CNode* n) -> CNode* { return ToCcobEvaluate(n); }, "CcobEvaluate", CcobNode::iFamily + 19, "nodes\\evaluate", 43},
    {"ToCcobCase", [](CNode* n) -> CNode* { return ToCcobCase(n); }, "CcobCase", CcobNode::iFamily + 21, "nodes\\evaluate", 58},
    {"ToCcobWhen", [](CNode* n) -> CNode* { return ToCcobWhen(n); }, "CcobWhen", CcobNode::iFamily + 20, "nodes\\evaluate", 92},
    {"ToCcobBinaryOp", [](CNode* n) -> CNode* { return ToCcobBinaryOp(n); }, "CcobBinaryOp", CcobNode::iFamily + 86, "nodes\\binaryop", 61},
    {"ToCcobUnaryOp", [](CNode* n) -> CNode* { return ToCcobUnaryOp(n); }, "CcobUnaryOp", CcobNode::iFamily + 87, "nodes\\unaryop", 52},
    {"ToCcobSDelimited", [](CNode* n) -> CNode* { return ToCcobSDelimited(n); }, "CcobSDelimited", CcobNode::iFamily + 66, "nodes\\string", 55},
    {"ToCcobString", [](CNode* n) -> CNode* { return ToCcobString(n); }, "CcobString", CcobNode::iFamily + 79, "nodes\\string", 83},
    {"ToCcobConst", [](CNode* n) -> CNode* { return ToCcobConst(n); }, "CcobConst", CcobNode::iFamily + 12, "nodes\\const", 64},
    {"ToCcobFigurativeConstant", [](CNode* n) -> CNode* { return ToCcobFigurativeConstant(n); }, "CcobFigurativeConstant", CcobNode::iFamily + 11, "nodes\\figconst", 49},
    {"ToCcobIf", [](CNode* n) -> CNode* { return ToCcobIf(n); }, "CcobIf", CcobNode::iFamily + 45, "nodes\\if", 41},
    {"ToCcobPerform", [](CNode* n) -> CNode* { return ToCcobPerform(n); }, "CcobPerform", CcobNode::iFamily + 25, "nodes\\perform", 88},
    {"ToCcobVarying", [](CNode* n) -> CNode* { return ToCcobVarying(n); }, "CcobVarying", CcobNode::iFamily + 26, "nodes\\perform", 106},
    {"ToCcobIdentificationDivision", [](CNode* n) -> CNode* { return ToCcobIdentificationDivision(n); }, "CcobIdentificationDivision", CcobNode::iFamily + 117, "nodes\\IDDiv", 53},
    {"ToCcobAlternateKey", [](CNode* n) -> CNode* { return ToCcobAlternateKey(n); }, "CcobAlternateKey", CcobNode::iFamily + 132, "nodes\\EnvDiv", 58},
    {"ToCcobFileControl", [](CNode* n) -> CNode* { return ToCcobFileControl(n); }, "CcobFileControl", CcobNode::iFamily + 130, "nodes\\EnvDiv", 181},
    {"ToCcobIOSection", [](CNode* n) -> CNode* { return ToCcobIOSection(n); }, "CcobIOSection", CcobNode::iFamily + 124, "nodes\\EnvDiv", 264},
    {"ToCcobSourceComputerParagraph", [](CNode* n) -> CNode* { return ToCcobSourceComputerParagraph(n); }, "CcobSourceComputerParagraph", CcobNode::iFamily + 136, "nodes\\EnvDiv", 277},
    {"ToCcobSpecialNamesParagraph", [](CNode* n) -> CNode* { return ToCcobSpecialNamesParagraph(n); }, "CcobSpecialNamesParagraph", CcobNode::iFamily + 139, "nodes\\EnvDiv", 343},
    {"ToCcobConfigurationSection", [](CNode* n) -> CNode* { return ToCcobConfigurationSection(n); }, "CcobConfigurationSection", CcobNode::iFamily + 123, "nodes\\EnvDiv", 354},
    {"ToCcobEnvironmentDivision", [](CNode* n) -> CNode* { return ToCcobEnvironmentDivision(n); }, "CcobEnvironmentDivision", CcobNode::iFamily + 122, "nodes\\EnvDiv", 371},
    {"ToCcobRange", [](CNode* n) -> CNode* { return ToCcobRange(n); }, "CcobRange", CcobNode::iFamily + 105, "nodes\\Range", 48},
    {"RefToCcobRange", [](CNode* n) -> CNode* { return RefToCcobRange(new NodeRef(n)); }, "CcobRange", CcobNode::iFamily + 105, "nodes\\Range", 48},
    {"ToCcobReferenceModification", [](CNode* n) -> CNode* { return ToCcobReferenceModification(n); }, "CcobReferenceModification", CcobNode::iFamily + 10, "nodes\\ReferenceModification", 50},
    {"ToCcobCompute", [](CNode* n) -> CNode* { return ToCcobCompute(n); }, "CcobCompute", CcobNode::iFamily + 37, "nodes\\Compute", 39},
    {"ToCcobSearchSerial", [](CNode* n) -> CNode* { return ToCcobSearchSerial(n); }, "CcobSearchSerial", CcobNode::iFamily + 68, "nodes\\Search", 58},
    {"ToCcobSearchBinary", [](CNode* n) -> CNode* { return ToCcobSearchBinary(n); }, "CcobSearchBinary", CcobNode::iFamily + 69, "nodes\\Search", 93},
    {"ToCcobPattern", [](CNode* n) -> CNode* { return ToCcobPattern(n); }, "CcobPattern", CcobNode::iFamily + 51, "nodes\\Inspect", 59},
    {"ToCcobITallying", [](CNode* n) -> CNode* { return ToCcobITallying(n); }, "CcobITallying", CcobNode::iFamily + 52, "nodes\\Inspect", 76},
    {"ToCcobInspect", [](CNode* n) -> CNode* { return ToCcobInspect(n); }, "CcobInspect", CcobNode::iFamily + 54, "nodes\\Inspect", 118},
    {"ToCcobInspectConvert", [](CNode* n) -> CNode* { return ToCcobInspectConvert(n); }, "CcobInspectConvert", CcobNode::iFamily + 55, "nodes\\Inspect", 146},
    {"ToCcobReplacing", [](CNode* n) -> CNode* { return ToCcobReplacing(n); }, "CcobReplacing", CcobNode::iFamily + 46, "nodes\\Initialize", 51},
    {"ToCcobInitialize", [](CNode* n) -> CNode* { return ToCcobInitialize(n); }, "CcobInitialize", CcobNode::iFamily + 48, "nodes\\Initialize", 78},
    {"ToCcobUSInto", [](CNode* n) -> CNode* { return ToCcobUSInto(n); }, "CcobUSInto", CcobNode::iFamily + 83, "nodes\\Unstring", 58},
    {"ToCcobUnstring", [](CNode* n) -> CNode* { return ToCcobUnstring(n); }, "CcobUnstring", CcobNode::iFamily + 81, "nodes\\Unstring", 97},
    {"ToCcobSetCondName", [](CNode* n) -> CNode* { return ToCcobSetCondName(n); }, "CcobSetCondName", CcobNode::iFamily + 74, "nodes\\Set", 110},
    {"ToCcobDeclare", [](CNode* n) -> CNode* { return ToCcobDeclare(n); }, "CcobDeclare", CcobNode::iFamily + 39, "nodes\\Declare", 205},
    {"RefToCcobDeclare", [](CNode* n) -> CNode* { return RefToCcobDeclare(new NodeRef(n)); }, "CcobDeclare", CcobNode::iFamily + 39, "nodes\\Declare", 205},
    {"ToCcobCall", [](CNode* n) -> CNode* { return ToCcobCall(n); }, "CcobCall", CcobNode::iFamily + 34, "nodes\\Call", 132},
    {"ToCcobEntry", [](CNode* n) -> CNode* { return ToCcobEntry(n); }, "CcobEntry", CcobNode::iFamily + 42, "nodes\\Entry", 43},
    {"ToCcobAdvancing", [](CNode* n) -> CNode* { return ToCcobAdvancing(n); }, "CcobAdvancing", CcobNode::iFamily + 85, "nodes\\fileio", 70},
    {"ToCcobRead", [](CNode* n) -> CNode* { return ToCcobRead(n); }, "CcobRead", CcobNode::iFamily + 60, "nodes\\fileio", 142},
    {"ToCcobWrite", [](CNode* n) -> CNode* { return ToCcobWrite(n); }, "CcobWrite", CcobNode::iFamily + 84, "nodes\\fileio", 184},
    {"ToCcobDelete", [](CNode* n) -> CNode* { return ToCcobDelete(n); }, "CcobDelete", CcobNode::iFamily + 40, "nodes\\fileio", 226},
    {"ToCcobRewrite", [](CNode* n) -> CNode* { return ToCcobRewrite(n); }, "CcobRewrite", CcobNode::iFamily + 63, "nodes\\fileio", 265},
    {"ToCcobStart", [](CNode* n) -> CNode* { return ToCcobStart(n); }, "CcobStart", CcobNode::iFamily + 77, "nodes\\fileio", 307},
    {"ToCcobReturn", [](CNode* n) -> CNode* { return ToCcobReturn(n); }, "CcobReturn", CcobNode::iFamily + 62, "nodes\\fileio", 327},
    {"ToCcobMerge", [](CNode* n) -> CNode* { return ToCcobMerge(n); }, "CcobMerge", CcobNode::iFamily + 56, "nodes\\fileio", 378},
    {"ToCcobSort", [](CNode* n) -> CNode* { return ToCcobSort(n); }, "CcobSort", CcobNode::iFamily + 76, "nodes\\fileio", 438},
    {"ToCcobRelease", [](CNode* n) -> CNode* { return ToCcobRelease(n); }, "CcobRelease", CcobNode::iFamily + 61, "nodes\\fileio", 458},
    {"ToCcobStop", [](CNode* n) -> CNode* { return ToCcobStop(n); }, "CcobStop", CcobNode::iFamily + 78, "nodes\\Stop", 48},
    {"ToCcobSentence", [](CNode* n) -> CNode* { return ToCcobSentence(n); }, "CcobSentence", CcobNode::iFamily + 150, "nodes\\NextSentence", 54},
    {"ToCcobFDBlock", [](CNode* n) -> CNode* { return ToCcobFDBlock(n); }, "CcobFDBlock", CcobNode::iFamily + 92, "nodes\\FDEntry", 39},
    {"ToCcobFDRecord", [](CNode* n) -> CNode* { return ToCcobFDRecord(n); }, "CcobFDRecord", CcobNode::iFamily + 93, "nodes\\FDEntry", 51},
    {"ToCcobFDLabel", [](CNode* n) -> CNode* { return ToCcobFDLabel(n); }, "CcobFDLabel", CcobNode::iFamily + 94, "nodes\\FDEntry", 64},
    {"ToCcobFDValue", [](CNode* n) -> CNode* { return ToCcobFDValue(n); }, "CcobFDValue", CcobNode::iFamily + 95, "nodes\\FDEntry", 74},
    {"ToCcobFDLinage", [](CNode* n) -> CNode* { return ToCcobFDLinage(n); }, "CcobFDLinage", CcobNode::iFamily + 96, "nodes\\FDEntry", 88},
    {"ToCcobProcTo", [](CNode* n) -> CNode* { return ToCcobProcTo(n); }, "CcobProcTo", CcobNode::iFamily + 33, "nodes\\undef", 55},
    {"ToCcobFuncCall", [](CNode* n) -> CNode* { return ToCcobFuncCall(n); }, "CcobFuncCall", CcobNode::iFamily + 179, "nodes\\unisys\\Function", 42},
    {"ToCcobUse", [](CNode* n) -> CNode* { return ToCcobUse(n); }, "CcobUse", CcobNode::iFamily + 181, "nodes\\unisys\\UseStmt", 66},
    {"ToCcobDisplayAt", [](CNode* n) -> CNode* { return ToCcobDisplayAt(n); }, "CcobDisplayAt", CcobNode::iFamily + 238, "nodes\\microfocus\\IOAdd", 182},
    {"ToCcobDisplaySeq", [](CNode* n) -> CNode* { return ToCcobDisplaySeq(n); }, "CcobDisplaySeq", CcobNode::iFamily + 239, "nodes\\microfocus\\IOAdd", 198},
    {"ToCcobAcceptAt", [](CNode* n) -> CNode* { return ToCcobAcceptAt(n); }, "CcobAcceptAt", CcobNode::iFamily + 241, "nodes\\microfocus\\IOAdd", 260},
    {"ToCcobExitPerform", [](CNode* n) -> CNode* { return ToCcobExitPerform(n); }, "CcobExitPerform", CcobNode::iFamily + 270, "nodes\\microfocus\\Exit", 82},
    {"ToCcobMFWhen", [](CNode* n) -> CNode* { return ToCcobMFWhen(n); }, "CcobMFWhen", CcobNode::iFamily + 277, "nodes\\microfocus\\Evaluate", 39},
    {"ToCcobExtension", [](CNode* n) -> CNode* { return ToCcobExtension(n); }, "CcobExtension", CcobNode::iFamily + 298, "nodes\\extensions\\Extension", 48},
    {"ToCidmsIf", [](CNode* n) -> CNode* { return ToCidmsIf(n); }, "CidmsIf", CcobNode::iFamily + 380, "nodes\\idms\\idmsIf", 15},
    {"ToCidmsInquireMap", [](CNode* n) -> CNode* { return ToCidmsInquireMap(n); }, "CidmsInquireMap", CcobNode::iFamily + 381, "nodes\\idms\\idmsInquireMap", 30},
    {"ToCidmsInquireMapExpression", [](CNode* n) -> CNode* { return ToCidmsInquireMapExpression(n); }, "CidmsInquireMapExpression", CcobNode::iFamily + 412, "nodes\\idms\\idmsExpression", 114},
    {"ToCcobCallUponSystem", [](CNode* n) -> CNode* { return ToCcobCallUponSystem(n); }, "CcobCallUponSystem", CcobNode::iFamily + 417, "nodes\\siemens\\Call", 42},
    {"ToCcobArrayValue", [](CNode* n) -> CNode* { return ToCcobArrayValue(n); }, "CcobArrayValue", CcobNode::iFamily + 418, "nodes\\siemens\\ArrayValue", 43},
    {"ToCcobType", [](CNode* n) -> CNode* { return ToCcobType(n); }, "CcobType", CcobNode::iFamily + 97, "nodes\\Types", 180},
    {"ToCcobRW_Generate", [](CNode* n) -> CNode* { return ToCcobRW_Generate(n); }, "CcobRW_Generate", CcobNode::iFamily + 186, "nodes\\unisys\\Report", 67},
    {"ToCidmsReady", [](CNode* n) -> CNode* { return ToCidmsReady(n); }, "CidmsReady", CcobNode::iFamily + 398, "nodes\\idms\\idmsReady", 26},
    {"ToCdmsiiCompute", [](CNode* n) -> CNode* { return ToCdmsiiCompute(n); }, "CdmsiiCompute", CcobNode::iFamily + 491, "nodes\\dmsii\\dmsiiCompute", 12},
    {"ToCdmsiiLock", [](CNode* n) -> CNode* { return ToCdmsiiLock(n); }, "CdmsiiLock", CcobNode::iFamily + 500, "nodes\\dmsii\\dmsiiLock", 15},
    {"ToCdmsiiRse", [](CNode* n) -> CNode* { return ToCdmsiiRse(n); }, "CdmsiiRse", CcobNode::iFamily + 511, "nodes\\dmsii\\dmsiiRse", 29},
    {"ToCdmsiiSetStmt", [](CNode* n) -> CNode* { return ToCdmsiiSetStmt(n); }, "CdmsiiSetStmt", CcobNode::iFamily + 507, "nodes\\dmsii\\dmsiiSet", 23},
    // The casts of the classes of single dialects, made from the same tables.
    {"ToCcobMessageSection", [](CNode* n) -> CNode* { return ToCcobMessageSection(n); }, "CcobMessageSection", CcobNode::iFamily + 420, "nodes\\icl\\DataDiv", 36},
    {"ToCcobRestore", [](CNode* n) -> CNode* { return ToCcobRestore(n); }, "CcobRestore", CcobNode::iFamily + 421, "nodes\\icl\\Restore", 38},
    {"ToCcobSave", [](CNode* n) -> CNode* { return ToCcobSave(n); }, "CcobSave", CcobNode::iFamily + 422, "nodes\\icl\\Save", 38},
    {"ToCcobSendICL", [](CNode* n) -> CNode* { return ToCcobSendICL(n); }, "CcobSendICL", CcobNode::iFamily + 424, "nodes\\icl\\Conversational", 63},
    {"ToCcobTranslate", [](CNode* n) -> CNode* { return ToCcobTranslate(n); }, "CcobTranslate", CcobNode::iFamily + 425, "nodes\\icl\\Translate", 42},
    {"ToCcobAcceptHP", [](CNode* n) -> CNode* { return ToCcobAcceptHP(n); }, "CcobAcceptHP", CcobNode::iFamily + 286, "nodes\\hp\\Accept", 60},
    {"ToCcobExclusive", [](CNode* n) -> CNode* { return ToCcobExclusive(n); }, "CcobExclusive", CcobNode::iFamily + 289, "nodes\\hp\\Exclusive", 51},
    {"ToCcobUseHP", [](CNode* n) -> CNode* { return ToCcobUseHP(n); }, "CcobUseHP", CcobNode::iFamily + 291, "nodes\\hp\\Use", 54},
    {"ToCProcedureOn", [](CNode* n) -> CNode* { return ToCProcedureOn(n); }, "CProcedureOn", CcobNode::iFamily + 292, "nodes\\hp\\Use", 73},
    {"ToCcobExamine", [](CNode* n) -> CNode* { return ToCcobExamine(n); }, "CcobExamine", CcobNode::iFamily + 192, "nodes\\unisys\\Examine", 47},
    {"ToCcobCommDescriptionEntry", [](CNode* n) -> CNode* { return ToCcobCommDescriptionEntry(n); }, "CcobCommDescriptionEntry", CcobNode::iFamily + 246, "backend\\NodeModel\\nodes\\Types", 356},
    {"ToCcobCommSection", [](CNode* n) -> CNode* { return ToCcobCommSection(n); }, "CcobCommSection", CcobNode::iFamily + 245, "backend\\NodeModel\\nodes\\DataDiv", 65},
    {"ToCcobCommInput", [](CNode* n) -> CNode* { return ToCcobCommInput(n); }, "CcobCommInput", CcobNode::iFamily + 247, "backend\\NodeModel\\nodes\\DataDiv", 110},
    {"ToCcobCommOutput", [](CNode* n) -> CNode* { return ToCcobCommOutput(n); }, "CcobCommOutput", CcobNode::iFamily + 248, "backend\\NodeModel\\nodes\\DataDiv", 136},
    {"ToCcobIORerun", [](CNode* n) -> CNode* { return ToCcobIORerun(n); }, "CcobIORerun", CcobNode::iFamily + 125, "backend\\NodeModel\\nodes\\EnvDiv", 207},
    {"ToCcobIOSameArea", [](CNode* n) -> CNode* { return ToCcobIOSameArea(n); }, "CcobIOSameArea", CcobNode::iFamily + 126, "backend\\NodeModel\\nodes\\EnvDiv", 227},
    {"ToCcobIOFileWithPosition", [](CNode* n) -> CNode* { return ToCcobIOFileWithPosition(n); }, "CcobIOFileWithPosition", CcobNode::iFamily + 127, "backend\\NodeModel\\nodes\\EnvDiv", 240},
    {"ToCcobIOMultipleFile", [](CNode* n) -> CNode* { return ToCcobIOMultipleFile(n); }, "CcobIOMultipleFile", CcobNode::iFamily + 128, "backend\\NodeModel\\nodes\\EnvDiv", 251},
    {"ToCcobObjectComputerParagraph", [](CNode* n) -> CNode* { return ToCcobObjectComputerParagraph(n); }, "CcobObjectComputerParagraph", CcobNode::iFamily + 138, "backend\\NodeModel\\nodes\\EnvDiv", 324},
    {"ToCcobUseDebugElement", [](CNode* n) -> CNode* { return ToCcobUseDebugElement(n); }, "CcobUseDebugElement", CcobNode::iFamily + 182, "backend\\NodeModel\\nodes\\unisys\\UseStmt", 82},
    {"ToCcobUseDebug", [](CNode* n) -> CNode* { return ToCcobUseDebug(n); }, "CcobUseDebug", CcobNode::iFamily + 183, "backend\\NodeModel\\nodes\\unisys\\UseStmt", 93},
    {"ToCcobExhibit", [](CNode* n) -> CNode* { return ToCcobExhibit(n); }, "CcobExhibit", CcobNode::iFamily + 193, "backend\\NodeModel\\nodes\\unisys\\Exhibit", 36},
    {"ToCcobOnEvery", [](CNode* n) -> CNode* { return ToCcobOnEvery(n); }, "CcobOnEvery", CcobNode::iFamily + 194, "backend\\NodeModel\\nodes\\unisys\\OnEvery", 42},
    {"ToCcobTransform", [](CNode* n) -> CNode* { return ToCcobTransform(n); }, "CcobTransform", CcobNode::iFamily + 260, "backend\\NodeModel\\nodes\\microfocus\\SimpleStmt", 57},
    {"ToCcobNote", [](CNode* n) -> CNode* { return ToCcobNote(n); }, "CcobNote", CcobNode::iFamily + 262, "backend\\NodeModel\\nodes\\microfocus\\SimpleStmt", 143},
    {"ToCidmsCommand", [](CNode* n) -> CNode* { return ToCidmsCommand(n); }, "CidmsCommand", CcobNode::iFamily + 355, "backend\\NodeModel\\nodes\\idms\\idmsCommand", 14},
    {"ToCcobFileOption", [](CNode* n) -> CNode* { return ToCcobFileOption(n); }, "CcobFileOption", CcobNode::iFamily + 526, "backend\\NodeModel\\nodes\\unisysmcp74\\FileOption", 38},
    {"RefToCcobCase", [](CNode* n) -> CNode* { return RefToCcobCase(new NodeRef(n)); }, "CcobCase", CcobNode::iFamily + 21, "nodes\\evaluate", 58},
    {"ToCcobGoBack", [](CNode* n) -> CNode* { return ToCcobGoBack(n); }, "CcobGoBack", CcobNode::iFamily + 22, "nodes\\GoBack", 42},
    {"ToCcobUsingVar", [](CNode* n) -> CNode* { return ToCcobUsingVar(n); }, "CcobUsingVar", CcobNode::iFamily + 118, "nodes\\Call", 67},
    {"ToCcobAddTable", [](CNode* n) -> CNode* { return ToCcobAddTable(n); }, "CcobAddTable", CcobNode::iFamily + 458, "nodes\\acu\\AddTable", 55},
    {"ToCcobACUAccept", [](CNode* n) -> CNode* { return ToCcobACUAccept(n); }, "CcobACUAccept", CcobNode::iFamily + 427, "nodes\\acu\\Accept", 145},
    {"ToCcobACUChain", [](CNode* n) -> CNode* { return ToCcobACUChain(n); }, "CcobACUChain", CcobNode::iFamily + 430, "nodes\\acu\\Chain", 43},
    {"ToCcobACUStyle", [](CNode* n) -> CNode* { return ToCcobACUStyle(n); }, "CcobACUStyle", CcobNode::iFamily + 453, "nodes\\acu\\Controls", 35},
    {"ToCcobACUControlType", [](CNode* n) -> CNode* { return ToCcobACUControlType(n); }, "CcobACUControlType", CcobNode::iFamily + 433, "nodes\\acu\\Controls", 45},
    {"ToCcobProperty", [](CNode* n) -> CNode* { return ToCcobProperty(n); }, "CcobProperty", CcobNode::iFamily + 471, "nodes\\acu\\Controls", 143},
    {"ToCcobACUComObjectClass", [](CNode* n) -> CNode* { return ToCcobACUComObjectClass(n); }, "CcobACUComObjectClass", CcobNode::iFamily + 473, "nodes\\acu\\Controls", 164},
    {"ToCcobControlStyleProcedure", [](CNode* n) -> CNode* { return ToCcobControlStyleProcedure(n); }, "CcobControlStyleProcedure", CcobNode::iFamily + 460, "nodes\\acu\\ControlStyle", 41},
    {"ToCcobCreate", [](CNode* n) -> CNode* { return ToCcobCreate(n); }, "CcobCreate", CcobNode::iFamily + 461, "nodes\\acu\\create", 56},
    {"ToCcobCloseWindow", [](CNode* n) -> CNode* { return ToCcobCloseWindow(n); }, "CcobCloseWindow", CcobNode::iFamily + 459, "nodes\\acu\\Close", 40},
    {"ToCcobDestroy", [](CNode* n) -> CNode* { return ToCcobDestroy(n); }, "CcobDestroy", CcobNode::iFamily + 462, "nodes\\acu\\Destroy", 40},
    {"ToCcobACUDisplayAt", [](CNode* n) -> CNode* { return ToCcobACUDisplayAt(n); }, "CcobACUDisplayAt", CcobNode::iFamily + 434, "nodes\\acu\\Display", 89},
    {"ToCcobACUDisplayGraphWindow", [](CNode* n) -> CNode* { return ToCcobACUDisplayGraphWindow(n); }, "CcobACUDisplayGraphWindow", CcobNode::iFamily + 436, "nodes\\acu\\Display", 211},
    {"ToCcobACUDisplayWindow", [](CNode* n) -> CNode* { return ToCcobACUDisplayWindow(n); }, "CcobACUDisplayWindow", CcobNode::iFamily + 437, "nodes\\acu\\Display", 250},
    {"ToCcobACUDisplayToolBar", [](CNode* n) -> CNode* { return ToCcobACUDisplayToolBar(n); }, "CcobACUDisplayToolBar", CcobNode::iFamily + 438, "nodes\\acu\\Display", 267},
    {"ToCcobACUDisplayLinesBox", [](CNode* n) -> CNode* { return ToCcobACUDisplayLinesBox(n); }, "CcobACUDisplayLinesBox", CcobNode::iFamily + 439, "nodes\\acu\\Display", 290},
    {"ToCcobACUDisplayMessage", [](CNode* n) -> CNode* { return ToCcobACUDisplayMessage(n); }, "CcobACUDisplayMessage", CcobNode::iFamily + 440, "nodes\\acu\\Display", 333},
    {"ToCcobInquire", [](CNode* n) -> CNode* { return ToCcobInquire(n); }, "CcobInquire", CcobNode::iFamily + 470, "nodes\\acu\\inquire", 56},
    {"ToCcobLock", [](CNode* n) -> CNode* { return ToCcobLock(n); }, "CcobLock", CcobNode::iFamily + 466, "nodes\\acu\\Lock", 34},
    {"ToCcobACUMerge", [](CNode* n) -> CNode* { return ToCcobACUMerge(n); }, "CcobACUMerge", CcobNode::iFamily + 442, "nodes\\acu\\Merge", 42},
    {"ToCcobModifySeq", [](CNode* n) -> CNode* { return ToCcobModifySeq(n); }, "CcobModifySeq", CcobNode::iFamily + 469, "nodes\\acu\\Modify", 36},
    {"ToCcobModify", [](CNode* n) -> CNode* { return ToCcobModify(n); }, "CcobModify", CcobNode::iFamily + 468, "nodes\\acu\\Modify", 73},
    {"ToCcobACUMoveTo", [](CNode* n) -> CNode* { return ToCcobACUMoveTo(n); }, "CcobACUMoveTo", CcobNode::iFamily + 443, "nodes\\acu\\Move", 47},
    {"ToCcobACUOpenFile", [](CNode* n) -> CNode* { return ToCcobACUOpenFile(n); }, "CcobACUOpenFile", CcobNode::iFamily + 444, "nodes\\acu\\OpenFile", 59},
    {"ToCcobACUPerform", [](CNode* n) -> CNode* { return ToCcobACUPerform(n); }, "CcobACUPerform", CcobNode::iFamily + 445, "nodes\\acu\\Perform", 48},
    {"ToCcobACURead", [](CNode* n) -> CNode* { return ToCcobACURead(n); }, "CcobACURead", CcobNode::iFamily + 446, "nodes\\acu\\Read", 47},
    {"ToCcobACUReceive", [](CNode* n) -> CNode* { return ToCcobACUReceive(n); }, "CcobACUReceive", CcobNode::iFamily + 447, "nodes\\acu\\Receive", 81},
    {"ToCcobScreenSectionACU", [](CNode* n) -> CNode* { return ToCcobScreenSectionACU(n); }, "CcobScreenSectionACU", CcobNode::iFamily + 476, "nodes\\acu\\ScreenSect", 37},
    {"ToCcobScreenDescriptionEntryACU", [](CNode* n) -> CNode* { return ToCcobScreenDescriptionEntryACU(n); }, "CcobScreenDescriptionEntryACU", CcobNode::iFamily + 477, "nodes\\acu\\ScreenSect", 58},
    {"ToCcobACUSend", [](CNode* n) -> CNode* { return ToCcobACUSend(n); }, "CcobACUSend", CcobNode::iFamily + 449, "nodes\\acu\\Send", 51},
    {"ToCcobSetSeq", [](CNode* n) -> CNode* { return ToCcobSetSeq(n); }, "CcobSetSeq", CcobNode::iFamily + 479, "nodes\\acu\\Set", 51},
    {"ToCcobExceptionSet", [](CNode* n) -> CNode* { return ToCcobExceptionSet(n); }, "CcobExceptionSet", CcobNode::iFamily + 464, "nodes\\acu\\Set", 78},
    {"ToCcobWindowSet", [](CNode* n) -> CNode* { return ToCcobWindowSet(n); }, "CcobWindowSet", CcobNode::iFamily + 483, "nodes\\acu\\Set", 119},
    {"ToCcobSetHandle", [](CNode* n) -> CNode* { return ToCcobSetHandle(n); }, "CcobSetHandle", CcobNode::iFamily + 478, "nodes\\acu\\Set", 146},
    {"ToCcobACUCommit", [](CNode* n) -> CNode* { return ToCcobACUCommit(n); }, "CcobACUCommit", CcobNode::iFamily + 432, "nodes\\acu\\SimpleStmt", 33},
    {"ToCcobACURollback", [](CNode* n) -> CNode* { return ToCcobACURollback(n); }, "CcobACURollback", CcobNode::iFamily + 448, "nodes\\acu\\SimpleStmt", 40},
    {"ToCcobACUSort", [](CNode* n) -> CNode* { return ToCcobACUSort(n); }, "CcobACUSort", CcobNode::iFamily + 450, "nodes\\acu\\Sort", 48},
    {"ToCcobACUStop", [](CNode* n) -> CNode* { return ToCcobACUStop(n); }, "CcobACUStop", CcobNode::iFamily + 452, "nodes\\acu\\Stop", 49},
    {"ToCcobSubtractTable", [](CNode* n) -> CNode* { return ToCcobSubtractTable(n); }, "CcobSubtractTable", CcobNode::iFamily + 481, "nodes\\acu\\Subtract", 56},
    {"ToCcobACUStart", [](CNode* n) -> CNode* { return ToCcobACUStart(n); }, "CcobACUStart", CcobNode::iFamily + 451, "nodes\\acu\\Start", 44},
    {"ToCcobACUUnlock", [](CNode* n) -> CNode* { return ToCcobACUUnlock(n); }, "CcobACUUnlock", CcobNode::iFamily + 454, "nodes\\acu\\UnLock", 44},
    {"ToCcobACUUse", [](CNode* n) -> CNode* { return ToCcobACUUse(n); }, "CcobACUUse", CcobNode::iFamily + 455, "nodes\\acu\\Use", 71},
    {"ToCcobACUWait", [](CNode* n) -> CNode* { return ToCcobACUWait(n); }, "CcobACUWait", CcobNode::iFamily + 456, "nodes\\acu\\Wait", 64},
};

// Each row is tried twice, first with its own class and then with a wrong one. For ToCcobProgram a
// new CcobProgram must come back unchanged and unreported; a bare CcobNode must then throw -38 and
// leave one entry with nodes\program, 134 and the text node->IsKindOf( McobProgram() ).
TEST_F(NodeCastTest, EveryCastPassesItsOwnClassAndReportsAnyOtherWithItsHeaderLineAndText) {
  for (const CastCase& c : kCastTable) {
    // The rows run through the same assertions, so a failure would not tell which cast it
    // concerns. The trace adds the cast's name to failures until the end of this pass of the loop.
    SCOPED_TRACE(c.cast);
    // Built from the class name alone, so a row can be added only for a class that Make can find.
    CNode* right = Make(c.className);
    // Fatal, because the next line dereferences the node. It ends the whole test, so the rows
    // after a class that cannot be built are not tried.
    ASSERT_NE(right, nullptr);
    // Compares the node's own kind before the cast is tried. The cast alone would not prove the
    // number, because it also accepts nodes of derived classes, whose own kind differs from the
    // one asked for.
    EXPECT_EQ(right->Mark(), c.kind);
    // The cast must return the very node it was given. In the reference rows this also shows that
    // the result is the held node and not the NodeRef around it.
    EXPECT_EQ(c.apply(right), right);
    // An accepted node must leave no entry. A stray one would also falsify the count of one
    // expected after the refusal below.
    EXPECT_TRUE(AssertLog().empty());

    // A bare CcobNode has none of the kinds below it; CcobNode's own cast gets a CoreLib list.
    CNode* wrong = std::string(c.className) == "CcobNode" ? static_cast<CNode*>(new CSequence())
                                                          : new CcobNode();
    // The throw is caught inside ThrownBy, so the loop goes on to the report and then to the next
    // row.
    EXPECT_EQ(ThrownBy(c.apply, wrong), kAbandonAnalysis);
    // No entry would mean a refusal without a report, two a report made twice. The check is fatal
    // because the lines below read entry 0, which does not exist in an empty log.
    ASSERT_EQ(AssertLog().size(), 1u);
    // The line number alone would not identify a cast: 58, for one, is expected under both
    // nodes\evaluate and nodes\Search.
    EXPECT_EQ(AssertLog()[0].file, c.header);
    EXPECT_EQ(AssertLog()[0].line, c.line);
    // Adding 1 to the character pointer skips the leading C, so CcobProgram gives McobProgram and
    // CidmsIf gives MidmsIf. The parentheses make this step come before the joining, and
    // std::string("M") makes the outer plus join text.
    const std::string kindFunction = std::string("M") + (c.className + 1);
    // The text names the kind function, not its number, and the blanks inside the parentheses
    // belong to it. The match is exact, so a change of spacing in the cast's text fails here.
    EXPECT_EQ(AssertLog()[0].expression, "node->IsKindOf( " + kindFunction + "() )");
    // Empties the log for the next row. Without this the second row would find two entries after
    // its refusal, and the fatal size check would end the test.
    ClearAssertLog();
  }
}

// Null stands for an absent node and is no error: the casts must give null back, neither throwing
// nor logging. The direct casts are taken from the table, while null references are tried by hand
// below.
TEST_F(NodeCastTest, NullPassesEveryCastWithoutReport) {
  for (const CastCase& c : kCastTable) {
    // With start position 0, rfind can match only at the beginning, so this is a prefix test. The
    // skipped rows would wrap the null in a NodeRef, which is a different case from passing no
    // reference.
    if (std::string(c.cast).rfind("RefTo", 0) == 0) continue;
    // There is no SCOPED_TRACE in this loop, so the cast's name is appended to the message here.
    EXPECT_EQ(c.apply(nullptr), nullptr) << c.cast;
  }
  // Here the reference itself is null, so the cast must test it before asking it for a node.
  EXPECT_EQ(RefToCcobDeclare(nullptr), nullptr);
  EXPECT_EQ(RefToCcobRange(nullptr), nullptr);
  // The second form of null: the reference exists but holds no node. This must also end in null
  // and not in a refusal.
  EXPECT_EQ(RefToCcobDeclare(new NodeRef(nullptr)), nullptr);
  // One check at the end covers the calls above, because nothing clears the log in between and a
  // report from one of them would still be there.
  EXPECT_TRUE(AssertLog().empty());
}

// Spells out one refusal with the cast called directly, so that its typed result can be examined.
// The expected values are written here and not taken from kCastTable, which keeps this test
// independent of the table.
TEST_F(NodeCastTest, ParagraphCastOfASectionReportsProcDiv175AndNeverReturnsTheSection) {
  // A section has kind 4 and a paragraph kind 5 in the same family. Neighbouring numbers do not
  // make the classes related, so the cast must refuse.
  auto* section = new CcobSection("S1", new CSequence());
  // Starts as null so that the check after the catch can tell whether a pointer was ever stored.
  CcobParagraph* result = nullptr;
  try {
    // If the cast throws, the assignment does not take place, because the exception leaves the
    // expression before a value exists.
    result = ToCcobParagraph(section);
    // Reached only if the cast accepted the section. FAIL records a fatal failure and returns from
    // the test, so the checks below are not run on a false premise.
    FAIL() << "the cast returned";
  } catch (int code) {
    // The exact value matters: the analysis driver keeps -37 for a failed parse, so a refusal must
    // arrive as -38.
    EXPECT_EQ(code, kAbandonAnalysis);
  }
  // Still null, which shows that no pointer of the wrong class got out along with the exception.
  EXPECT_EQ(result, nullptr);
  // Guards the three reads of entry 0 that follow.
  ASSERT_EQ(AssertLog().size(), 1u);
  EXPECT_EQ(AssertLog()[0].file, "nodes\\ProcDiv");
  EXPECT_EQ(AssertLog()[0].line, 175);
  // The text names the kind that was asked for, not the kind of the node that was passed, so a
  // section does not appear in it.
  EXPECT_EQ(AssertLog()[0].expression, "node->IsKindOf( McobParagraph() )");
}

// A cast must accept classes derived from its own, not just an exact match of kind. The pairs
// below have unlike numbers, so a cast that compared the node's own kind for equality would refuse
// them.
TEST_F(NodeCastTest, CastsFollowTheBaseChain) {
  auto* slice = new CcobSlice(nullptr, new CSequence());
  // The slice has kind 9, yet it passes as variable (7), as expression (6) and as CcobNode (0),
  // one step of the chain after another.
  EXPECT_EQ(ToCcobVar(slice), slice);
  EXPECT_EQ(ToCcobExpression(slice), slice);
  EXPECT_EQ(ToCcobNode(slice), slice);
  // The entry has kind 91 and passes as CcobType, which is 97. A base may thus have the higher
  // number, so kinds must not be compared by size to find out what derives from what.
  auto* fd = new CcobFileDescriptionEntry(new CSequence(), "F1");
  EXPECT_EQ(ToCcobType(fd), fd);
  // Both sides are brought to CNode*, so the comparison is made on one pointer type and asks just
  // whether it is the same node.
  EXPECT_EQ(static_cast<CNode*>(ToCType(fd)), static_cast<CNode*>(fd));
  // Kind 277 passes as CcobWhen with kind 20: a dialect's class is accepted wherever the rules
  // cast to the general one.
  auto* when = new CcobMFWhen(nullptr, nullptr, nullptr, false, 3, nullptr);
  EXPECT_EQ(ToCcobWhen(when), when);
  // The same across dialects for kind 380, which passes as CcobIf with kind 45.
  auto* idmsIf = new CidmsIf(nullptr, new CSequence(), new CSequence());
  EXPECT_EQ(ToCcobIf(idmsIf), idmsIf);
  // Has to stand before the refusal that follows, because that one writes an entry to the log.
  EXPECT_TRUE(AssertLog().empty());
  // A variable is no type, even though every CcobNode is a CType to C++.
  EXPECT_EQ(ThrownBy([](CNode* n) -> CNode* { return ToCType(n); }, slice), kAbandonAnalysis);
}

// A reference cast looks through the NodeRef: acceptance, result and report depend on the node
// inside it.
TEST_F(NodeCastTest, ReferenceCastsCheckTheNodeTheReferenceHolds) {
  auto* decl = new CcobDeclare(new CcobPicture(1, "X"));
  // The result equals the declaration itself, so the caller no longer needs the NodeRef to reach
  // the node.
  EXPECT_EQ(RefToCcobDeclare(new NodeRef(decl)), decl);
  auto* range = new CcobRange(new CcobInt(1));
  EXPECT_EQ(RefToCcobRange(new NodeRef(range)), range);
  EXPECT_TRUE(AssertLog().empty());
  // The same declaration that passed above is now asked for as a range. Its kind is 39 and the
  // cast wants 105, so it is refused; the earlier success has no bearing on this call.
  EXPECT_EQ(ThrownBy([](CNode* n) -> CNode* { return RefToCcobRange(new NodeRef(n)); }, decl),
            kAbandonAnalysis);
  // The accepted casts above left the log empty, so this one entry comes from the refusal.
  ASSERT_EQ(AssertLog().size(), 1u);
  // The report carries the header of the class asked for, nodes\Range, and not nodes\Declare,
  // where the node's own cast reports.
  EXPECT_EQ(AssertLog()[0].file, "nodes\\Range");
  EXPECT_EQ(AssertLog()[0].line, 48);
}

// Repeats the paragraph and section case with debugging on. If the setting switched the kind test
// off, ThrownBy would return 0 and the log would stay empty, so both checks at the end would fail.
TEST_F(NodeCastTest, DebugModeStillRefusesAndReportsTheWrongClass) {
  // Set after SetUp has saved the old value. It is not reset in this test, since TearDown does
  // that even when a check fails.
  cfg.Debug = true;
  auto* section = new CcobSection("S1", new CSequence());
  // First the fitting class, to show that debugging does not turn the cast into one that refuses
  // whatever it gets.
  EXPECT_EQ(ToCcobSection(section), section);
  EXPECT_TRUE(AssertLog().empty());
  EXPECT_EQ(ThrownBy([](CNode* n) -> CNode* { return ToCcobParagraph(n); }, section),
            kAbandonAnalysis);
  // Debugging must neither suppress the report nor add a second one.
  ASSERT_EQ(AssertLog().size(), 1u);
  // This is the line expected of ToCcobParagraph with debugging off too, so the report does not
  // depend on the setting.
  EXPECT_EQ(AssertLog()[0].line, 175);
}

// Pairs a kind function with the number it must return, for the test below. As in CastCase, the
// rows are filled by position.
struct KindCase {
  // Free text for the failure message. It is not parsed, so a row may add a remark in parentheses
  // after the function's name.
  const char* name;
  // A plain function pointer suffices, since the kind functions take no arguments and the rows
  // need no lambda. It lets the inline wrappers from NodeCasts.h be tested in the same way as the
  // functions they call.
  int (*function)();
  // The number within the family, without CcobNode::iFamily; the test adds the base before
  // comparing.
  int local;
};

// Pins the numbers that grammar rules compare with directly, where a changed number would lead to
// a wrong choice without a report. McobInt, for example, must return CcobNode::iFamily + 147, the
// same kind that the ToCcobInt row expects.
TEST_F(NodeCastTest, KindFunctionsTheRulesTestByNumber) {
  // Some of these kinds, such as 107, 151 and 411, have no row in kCastTable, so this list is the
  // place where their numbers are held fast.
  const KindCase cases[] = {
      {"McobInt", McobInt, 147},
      {"KindAreaAStatement", KindAreaAStatement, 151},
      {"MidmsIf", MidmsIf, 380},
      {"MidmsIfExpression", MidmsIfExpression, 411},
      {"KindControlSection", KindControlSection, 413},
      {"McobVar", McobVar, 7},
      {"McobFileDescriptionEntry", McobFileDescriptionEntry, 91},
      {"McobIndex (the type a DMSII SET accepts)", McobIndex, 107},
      {"McobAddressOf (pointer operand)", McobAddressOf, 115},
      {"McobRW_Generate", McobRW_Generate, 186},
      {"MidmsReady", MidmsReady, 398},
      {"MdmsiiCompute", MdmsiiCompute, 491},
      {"MdmsiiLock", MdmsiiLock, 500},
      {"MdmsiiSetStmt", MdmsiiSetStmt, 507},
      {"MdmsiiRse", MdmsiiRse, 511},
  };
  // The function's name goes into the message because this one line serves the whole list.
  for (const auto& c : cases) EXPECT_EQ(c.function(), CcobNode::iFamily + c.local) << c.name;
  // The two families reuse local numbers: 1 is CSequence in one and CcobProgram in the other, 4 is
  // CType and CcobSection. With equal bases these pairs would have the same kind, and a cast could
  // not tell them apart.
  EXPECT_NE(CcobNode::iFamily, CNode::iFamily);
}

// Uses a new node for each mark, so that the full attribute word can be compared and not just the
// bit in question.
TEST_F(NodeCastTest, AttributeHelpersSetOnlyTheirOwnMarkAndLeaveNullAlone) {
  auto* a = new CcobInt(1);
  // Read before the mark is set; otherwise a getter that returned true for an unmarked node would
  // go unnoticed.
  EXPECT_FALSE(GetAttribute19(a));
  SetAttribute19(a);
  EXPECT_TRUE(GetAttribute19(a));
  // The mark's number is a bit position, so mark 19 gives 1u << 19, or 524288. Comparing the whole
  // word fails if the helper sets a further bit.
  EXPECT_EQ(a->GetAttributes(), 1u << 19);
  auto* b = new CcobInt(2);
  SetAttribute3(b);
  // Mark 3 is bit 3, so the word must be 8.
  EXPECT_EQ(b->GetAttributes(), 1u << 3);
  // The node has a mark, but not this one. A getter that merely asked whether the word is non-zero
  // would fail here.
  EXPECT_FALSE(GetAttribute19(b));
  auto* c = new CcobInt(3);
  SetAttribute7(c);
  // Mark 7 is bit 7, so the word must be 128 and nothing else.
  EXPECT_EQ(c->GetAttributes(), 1u << 7);
  // These calls have no result to compare. What is tested is that they return at all, since the
  // helpers must check the pointer before calling a member on it.
  SetAttribute3(nullptr);
  SetAttribute7(nullptr);
  SetAttribute19(nullptr);
  // The getter tests the pointer first and stops there, so callers may ask about an absent node
  // and get false.
  EXPECT_FALSE(GetAttribute19(nullptr));
}

}  // namespace
