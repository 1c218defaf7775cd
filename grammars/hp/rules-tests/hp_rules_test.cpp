// Golden trees of the HP rules: small programs through the HP tables and scanner. Each case has a
// file in golden/ holding its diagnostics and the subtree the case is about, checked by hand
// against the rules. HP_GOLDEN_ACTUAL=DIR writes what the code makes to DIR for comparison.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "HpParse.h"
#include "frame/nodes/NodeCasts.h"

namespace hprules {
namespace {

const char* const kHead = "IDENTIFICATION DIVISION.\nPROGRAM-ID. T.\n";

std::string Lines(const std::vector<std::string>& lines, const char* indent = "") {
  std::string text;
  for (const std::string& line : lines) text += indent + line + "\n";
  return text;
}

enum class Part { Environment, Data, Items, Statements, Condition, Whole, Declaratives };

struct Case {
  const char* name;
  Part part;
  std::vector<std::string> lines;
  std::vector<std::string> macros = {};
};

std::string ProgramOf(const Case& c) {
  switch (c.part) {
    case Part::Environment:
      return kHead + std::string("ENVIRONMENT DIVISION.\n") + Lines(c.lines) + "PROCEDURE DIVISION.\n    STOP RUN.\n";
    case Part::Data:
    case Part::Items:
      return kHead + std::string("DATA DIVISION.\n") + Lines(c.lines) + "PROCEDURE DIVISION.\n    STOP RUN.\n";
    case Part::Statements:
      return kHead + std::string("PROCEDURE DIVISION.\n") + Lines(c.lines, "    ") + "    .\n";
    case Part::Condition:
      return kHead + std::string("PROCEDURE DIVISION.\n    IF ") + c.lines[0] + "\n        CONTINUE.\n";
    case Part::Whole:
    case Part::Declaratives:
      return kHead + Lines(c.lines);
  }
  return "";
}

CNode* PartOf(const Case& c, const Parsed& p) {
  switch (c.part) {
    case Part::Environment:
      return EnvironmentDivision(p);
    case Part::Data:
      return DataDivision(p);
    case Part::Items:
      return nullptr;
    case Part::Statements:
    case Part::Whole:
      return FirstSentence(p);
    case Part::Declaratives: {
      CcobProgram* program = ToCcobProgram(p.program);
      CcobProcedureDivision* division = program != nullptr ? ToCcobProcedureDivision(program->GetProcedureDivision()) : nullptr;
      return division != nullptr ? division->GetDeclaratives() : nullptr;
    }
    case Part::Condition: {
      CSequence* body = ToCSequence(FirstSentence(p));
      CcobIf* statement = body != nullptr && body->First() != nullptr ? ToCcobIf(body->First()->GetNode()) : nullptr;
      return statement != nullptr ? statement->GetCondition() : nullptr;
    }
  }
  return nullptr;
}

const Case kCases[] = {
    // Literals.
    {"binary_literal", Part::Items, {"WORKING-STORAGE SECTION.", "01 B1 PIC X VALUE B\"1010\"."}},
    {"hex_literal", Part::Items, {"WORKING-STORAGE SECTION.", "01 H1 PIC X VALUE X'1F'."}},
    {"octal_literals", Part::Items,
     {"WORKING-STORAGE SECTION.", "01 O1 PIC 9 VALUE %17.", "01 O2 PIC 9 VALUE %0.",
      "01 O3 PIC 9 VALUE %77777777777777777777."}},
    {"octal_ends_at_eight", Part::Items, {"WORKING-STORAGE SECTION.", "01 O4 PIC 9 VALUE %18."}},
    {"shift_codes_checked_above_three_bytes", Part::Items,
     {"WORKING-STORAGE SECTION.", "01 S1 PIC X VALUE \"\x0E\".", "01 S2 PIC XX VALUE \"\x0E" "A\"."}},
    {"macro_literal", Part::Statements, {"DISPLAY MYMAC (NAME1)"}, {"MYMAC"}},
    {"occurs_octal_times", Part::Items, {"WORKING-STORAGE SECTION.", "01 G.", "    02 E PIC 9 OCCURS %12 TIMES."}},
    // Relations and operators.
    {"relation_not_is", Part::Condition, {"X NOT IS = Y"}},
    {"abbreviated_not_is", Part::Condition, {"X > Y AND NOT IS < Z"}},
    {"class_not", Part::Condition, {"X NOT NUMERIC"}},
    {"class_is_not", Part::Condition, {"X IS NOT ALPHABETIC"}},
    // Identifiers.
    {"all_subscripts", Part::Statements, {"DISPLAY X(ALL, ALL)"}},
    {"subscript_signed_literal", Part::Statements, {"DISPLAY A (I -1)"}},
    {"subscript_difference", Part::Statements, {"DISPLAY A (I - 1)"}},
    {"reference_modification", Part::Statements, {"DISPLAY X(2:3)"}},
    {"function_with_reference_modification", Part::Statements, {"DISPLAY FUNCTION LENGTH (X) (1:2)"}},
    // IF closed by END-IF against a plain IF; the ELSE branch of both.
    {"if_end_if", Part::Statements, {"IF A = 1 DISPLAY \"T\" ELSE DISPLAY \"E\" END-IF"}},
    {"if_plain", Part::Statements, {"IF A = 1 DISPLAY \"T\" ELSE DISPLAY \"E\""}},
    // ACCEPT: FREE with both INPUT ERROR phrases, the system sources, a mnemonic name declared and not.
    {"accept_free_input_error", Part::Statements,
     {"ACCEPT X FREE ON INPUT ERROR DISPLAY \"E\"", "    NOT ON INPUT ERROR DISPLAY \"N\"", "END-ACCEPT"}},
    {"accept_system_sources", Part::Statements,
     {"ACCEPT A FROM DATE", "ACCEPT B FROM DAY", "ACCEPT C FROM DAY-OF-WEEK", "ACCEPT D FROM TIME",
      "ACCEPT E FROM SYSIN"}},
    {"accept_from_undeclared_mnemonic", Part::Statements, {"ACCEPT X FROM MNEM"}},
    {"accept_from_declared_mnemonic", Part::Whole,
     {"ENVIRONMENT DIVISION.", "CONFIGURATION SECTION.", "SPECIAL-NAMES. CONSOLE IS MNEM.", "PROCEDURE DIVISION.",
      "    ACCEPT X FREE FROM MNEM."}},
    // EXAMINE: each mode, with and without the literal after BY.
    {"examine_forms", Part::Statements,
     {"EXAMINE X REPLACING FIRST \"A\" BY \"B\"", "EXAMINE X TALLYING ALL \"A\" REPLACING BY \"B\"",
      "EXAMINE X TALLYING UNTIL FIRST \"A\"", "EXAMINE X REPLACING LEADING \"0\" BY SPACE"}},
    // CALL INTRINSIC with the HP arguments, and BY CONTENT after them.
    {"call_intrinsic_giving", Part::Statements, {"CALL INTRINSIC \"X\" USING A GIVING Y"}},
    {"call_hp_arguments", Part::Statements, {"CALL \"P\" USING \\A\\ @A \\\"L\"\\ \\\\ BY CONTENT B C"}},
    // EXCLUSIVE, UN-EXCLUSIVE, ENTRY and GOBACK.
    {"exclusive_entry_goback", Part::Statements,
     {"EXCLUSIVE F CONDITIONALLY", "UN-EXCLUSIVE F", "ENTRY \"E\" USING A", "GOBACK"}},
    // USE ... LABEL PROCEDURE: on files, and on an open mode.
    {"use_label_on_files", Part::Declaratives,
     {"PROCEDURE DIVISION.", "DECLARATIVES.", "L1 SECTION.", "    USE AFTER STANDARD BEGINNING FILE LABEL PROCEDURE ON F1 F2.",
      "END DECLARATIVES.", "P1.", "    STOP RUN."}},
    {"use_label_on_output", Part::Declaratives,
     {"PROCEDURE DIVISION.", "DECLARATIVES.", "L1 SECTION.", "    USE AFTER BEGINNING LABEL PROCEDURE ON OUTPUT.",
      "END DECLARATIVES.", "P1.", "    STOP RUN."}},
    {"use_for_debugging", Part::Declaratives,
     {"PROCEDURE DIVISION.", "DECLARATIVES.", "D1 SECTION.", "    USE FOR DEBUGGING ON P1.", "END DECLARATIVES.", "P1.",
      "    STOP RUN."}},
    // The shared statements in their HP forms.
    {"close_options", Part::Statements, {"CLOSE F1 REEL FOR REMOVAL F2 UNIT WITH NO REWIND F3 WITH LOCK F4 NO REWIND F5"}},
    {"display_no_advancing", Part::Statements, {"DISPLAY \"A\" UPON C1 WITH NO ADVANCING", "DISPLAY \"B\" NO ADVANCING"}},
    {"go_to_empty_parentheses", Part::Statements, {"GO TO ()"}},
    {"move_corresponding", Part::Statements, {"MOVE CORR A TO B"}},
    {"read_forms", Part::Statements, {"READ F NEXT RECORD INTO A", "READ F RECORD KEY IS K"}},
    {"when_through", Part::Statements, {"EVALUATE X WHEN A THRU B CONTINUE END-EVALUATE"}},
    {"start_greater_or_equal", Part::Statements, {"START F KEY IS GREATER THAN OR EQUAL TO K", "START F KEY GREATER K"}},
    // Rejected forms of the shared statements.
    {"read_no_lock_rejected", Part::Statements, {"READ F WITH NO LOCK"}},
    {"start_less_rejected", Part::Statements, {"START F KEY < K"}},
    {"set_false_rejected", Part::Statements, {"SET C TO FALSE"}},
    {"string_without_delimited_rejected", Part::Statements, {"STRING A INTO B"}},
    // Environment division.
    {"select_clauses", Part::Environment,
     {"INPUT-OUTPUT SECTION.", "FILE-CONTROL.",
      "    SELECT F ASSIGN TO \"F\" ORGANIZATION INDEXED RECORD KEY K",
      "        ALTERNATE RECORD KEY IS A1 WITH DUPLICATES RECORD DELIMITER \"x\"."}},
    {"rerun_forms", Part::Environment,
     {"INPUT-OUTPUT SECTION.", "FILE-CONTROL.", "    SELECT F ASSIGN TO \"F\".", "I-O-CONTROL.",
      "    RERUN ON R1 EVERY END OF REEL OF F", "    RERUN R2 R3", "    RERUN EVERY 100 RECORDS OF F",
      "    RERUN ON R4 10 CLOCK-UNITS", "    RERUN UNIT F."}},
    {"object_and_source_computer", Part::Environment,
     {"CONFIGURATION SECTION.", "SOURCE-COMPUTER. HP3000 WITH DEBUGGING MODE.",
      "OBJECT-COMPUTER. HP3000 MEMORY SIZE 64 WORDS PROGRAM COLLATING SEQUENCE IS S1 SEGMENT-LIMIT IS 5."}},
    // File and data description entries.
    {"fd_value_of_and_varying_record", Part::Data,
     {"FILE SECTION.", "FD F VALUE OF FILENAME IS \"F1\"",
      "    RECORD IS VARYING IN SIZE FROM 10 TO 80 CHARACTERS DEPENDING ON L1.", "01 R PIC X(80)."}},
    {"usage_comp_3", Part::Items, {"WORKING-STORAGE SECTION.", "01 P1 PIC S9(5) USAGE COMP-3.", "01 P2 PIC 9 COMPUTATIONAL-3."}},
    // Rejected forms.
    {"qualified_redefines_rejected", Part::Items,
     {"WORKING-STORAGE SECTION.", "01 G.", "    02 A PIC X.", "    02 B REDEFINES A OF G PIC X."}},
    {"line_sequential_rejected", Part::Environment,
     {"INPUT-OUTPUT SECTION.", "FILE-CONTROL.", "    SELECT F ASSIGN TO \"F\" ORGANIZATION LINE SEQUENTIAL."}},
    {"comp_1_rejected", Part::Items, {"WORKING-STORAGE SECTION.", "01 C1 PIC 9 USAGE COMP-1."}},
    // Recovery in the procedure division: a misspelled statement costs the text up to the next
    // statement word (the HP ones among them); an error in a USE entry costs the entry, and the
    // section's sentences are read on.
    {"cut_statement_resyncs_at_un_exclusive", Part::Statements, {"ACCEPT X FROM", "UN-EXCLUSIVE F"}},
    {"misspelled_statement_resyncs_at_goback", Part::Statements, {"MOVE A TO B", "EXAMINE X TALLYNG ALL \"A\"", "GOBACK"}},
    {"error_in_use_label_entry", Part::Declaratives,
     {"PROCEDURE DIVISION.", "DECLARATIVES.", "L1 SECTION.", "    USE AFTER STANDARD BEGINNING LABL PROCEDURE ON F1.",
      "    DISPLAY \"L\".", "END DECLARATIVES.", "P1.", "    STOP RUN."}},
    // Recovery: a misspelled clause costs its entry, and the text after it is read on.
    {"misspelled_select_clause", Part::Environment,
     {"INPUT-OUTPUT SECTION.", "FILE-CONTROL.", "    SELECT F ORGANISATION IS INDEXED ASSIGN TO \"F\".",
      "    SELECT G ASSIGN TO \"G\"."}},
    {"misspelled_fd_clause", Part::Data,
     {"FILE SECTION.", "FD F BLOCK CONTAINZ 2 RECORDS.", "01 R PIC X.", "WORKING-STORAGE SECTION.", "01 W PIC X."}},
    {"misspelled_object_computer_phrase", Part::Environment,
     {"CONFIGURATION SECTION.", "OBJECT-COMPUTER. HP3000 MEMORY SIZ 64 WORDS.", "SPECIAL-NAMES. CONSOLE IS C1."}},
};

TEST(HpRules, TreesMatchTheirGoldenFiles) {
  const char* actualDir = std::getenv("HP_GOLDEN_ACTUAL");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Parsed p = ParseProgram(ProgramOf(c), c.macros);
    const std::string got = Diagnostics(p) + (c.part == Part::Items ? DataItems(p) : Dump(PartOf(c, p)));
    if (actualDir != nullptr) std::ofstream(std::string(actualDir) + "/" + c.name + ".txt") << got;
    const std::string want = Golden(c.name);
    if (want.empty()) {
      ADD_FAILURE() << "no golden file";
      continue;
    }
    EXPECT_EQ(got, want);
  }
}

// Each of the 33 operator forms between X and Y: its operator code and text, one line per form
// ("form|code|text"); the golden file is typed from the operator table. A word form's text is
// its words as the symbol table holds them (the keyword texts, in lower case), each after a blank.
TEST(HpRules, EveryOperatorFormHasItsCodeAndText) {
  const char* const forms[] = {
      "GREATER THAN", ">", "LESS", "<", "EQUAL TO", "=", "GREATER THAN OR EQUAL TO", ">=", "LESS OR EQUAL", "<=", "<>",
      "NOT <", "NOT >", "NOT =", "NOT >=", "NOT <=", "NOT <>", "NOT EQUAL", "NOT GREATER THAN",
      "NOT GREATER OR EQUAL TO", "NOT LESS", "NOT LESS THAN OR EQUAL",
      "NOT NOT GREATER", "NOT NOT >", "NOT NOT LESS THAN", "NOT NOT <", "NOT NOT EQUAL", "NOT NOT =",
      "NOT NOT GREATER OR EQUAL", "NOT NOT >=", "NOT NOT LESS THAN OR EQUAL TO", "NOT NOT <=", "NOT NOT <>"};
  std::string got;
  for (const char* form : forms) {
    const Parsed p = ParseProgram(kHead + std::string("PROCEDURE DIVISION.\n    IF X ") + form + " Y\n        CONTINUE.\n");
    CSequence* body = ToCSequence(FirstSentence(p));
    CcobIf* statement = body != nullptr && body->First() != nullptr ? ToCcobIf(body->First()->GetNode()) : nullptr;
    CcobBinaryOp* op = statement != nullptr ? ToCcobBinaryOp(statement->GetCondition()) : nullptr;
    got += std::string(form) + "|";
    got += op != nullptr ? std::to_string(op->Op) + "|" + op->Text.str() : std::string("<no operator>");
    got += p.errors.empty() ? "\n" : "|" + Diagnostics(p);
  }
  EXPECT_EQ(got, Golden("operators"));
}

// The shape of a statement list: an IF as IF<condition's left name>[!]{then}{else} ("!" when
// END-IF closes it, no {else} when its ELSE list is empty), a DISPLAY as its literal's text, anything else as its class name; "/" between statements.
std::string Shape(CNode* node);
std::string ShapeOfList(CSequence* list) {
  std::string text;
  for (NodeRef* link = list != nullptr ? list->First() : nullptr; link != nullptr; link = link->Next())
    text += (text.empty() ? "" : "/") + Shape(link->GetNode());
  return text;
}
std::string Shape(CNode* node) {
  if (node == nullptr) return "null";
  if (node->IsKindOf(McobIf())) {
    CcobIf* statement = ToCcobIf(node);
    CcobBinaryOp* op = ToCcobBinaryOp(statement->GetCondition());
    CcobVar* left = op != nullptr ? ToCcobVar(op->GetLeft()) : nullptr;
    return "IF" + (left != nullptr ? left->Text.str() : std::string("?")) + (statement->ExplicitEnd ? "!" : "") +
           "{" + ShapeOfList(statement->GetThen()) + "}" +
           (statement->GetElse() != nullptr && statement->GetElse()->First() != nullptr
                ? "{" + ShapeOfList(statement->GetElse()) + "}"
                : "");
  }
  if (node->IsKindOf(McobDisplay())) {
    CSequence* what = ToCSequence(ToCcobDisplay(node)->GetWhat());
    CcobConst* c = what != nullptr && what->First() != nullptr ? ToCcobConst(what->First()->GetNode()) : nullptr;
    return c != nullptr ? c->Text.str() : "DISPLAY";
  }
  return node->Name();
}

// Nested IFs with and without END-IF: ELSE and END-IF go to the innermost open IF; an END-IF
// closes that IF, so that an ELSE after it belongs to the enclosing one. Each shape is typed from
// that pairing.
TEST(HpRules, NestedIfsPairTheirElseAndEndIf) {
  struct IfCase {
    const char* source;
    const char* shape;
  };
  const IfCase cases[] = {
      {"IF A = 1 DISPLAY \"1\" END-IF DISPLAY \"2\"", "IFA!{1}/2"},
      {"IF A = 1 DISPLAY \"1\" ELSE DISPLAY \"2\"", "IFA{1}{2}"},
      {"IF A = 1 IF B = 1 DISPLAY \"1\" ELSE DISPLAY \"2\"", "IFA{IFB{1}{2}}"},
      {"IF A = 1 IF B = 1 DISPLAY \"1\" END-IF ELSE DISPLAY \"2\"", "IFA{IFB!{1}}{2}"},
      {"IF A = 1 IF B = 1 DISPLAY \"1\" ELSE DISPLAY \"2\" END-IF DISPLAY \"3\"",
       "IFA{IFB!{1}{2}/3}"},
      {"IF A = 1 IF B = 1 DISPLAY \"1\" END-IF END-IF DISPLAY \"2\"", "IFA!{IFB!{1}}/2"},
      {"IF A = 1 NEXT SENTENCE ELSE NEXT SENTENCE", "IFA{CcobNextSentence}{CcobNextSentence}"},
  };
  for (const IfCase& c : cases) {
    SCOPED_TRACE(c.source);
    const Parsed p = ParseProgram(kHead + std::string("PROCEDURE DIVISION.\n    ") + c.source + ".\n");
    EXPECT_EQ(Diagnostics(p), "");
    EXPECT_EQ(ShapeOfList(ToCSequence(FirstSentence(p))), c.shape);
  }
}

// The sign \xAC= is scanned, but no HP production takes it.
TEST(HpRules, TheNotSignEqualIsRejected) {
  const Parsed p = ParseProgram(kHead + std::string("PROCEDURE DIVISION.\n    IF X \xAC= Y\n        CONTINUE.\n"));
  EXPECT_TRUE(p.syntaxError);
  ASSERT_FALSE(p.errors.empty());
  EXPECT_EQ(p.errors[0].code, 7050);
  EXPECT_EQ(p.errors[0].position.Column(), 17);
}

}  // namespace
}  // namespace hprules
