// The ACU statements on controls, windows and COM objects: CREATE, DESTROY, INQUIRE and MODIFY,
// the property phrases and the ActiveX class options.
#include "Dialect85/RuleAccess.h"
#include "corelib/Config.h"
#include "dialectcore/Connections.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/RunState.h"
#include "frame/nodes/NodeCasts.h"
#include "frame/parser/ReduceStep.h"
#include "grammars/acu/AcuScreens.h"
#include "grammars/acu/AcuServices.h"

namespace acu {
namespace {

using d85::Rule;
using d85::operator""_sym;

constexpr int kWindow = 1, kControl = 2;
constexpr CcobConst::ConstType kLogical = 2;
constexpr CcobProperty::PropTypeEnum kPropertyClause = 0, kWithValues = 1, kNamedParameter = 2, kObjectExpression = 3,
                                     kObjectClause = 4;
constexpr int kMultiple = 2, kTable = 1;

CcobCreate* Create(Rule& r) { return ToCcobCreate(r.resultNode()); }
CcobDestroy* Destroy(Rule& r) { return ToCcobDestroy(r.resultNode()); }
CcobInquire* Inquire(Rule& r) { return ToCcobInquire(r.resultNode()); }
CcobProperty* Property(Rule& r) { return ToCcobProperty(r.resultNode()); }

void Append(CSequence* list, CNode* node) {
  if (list != nullptr) list->AddNext(node);
}

// The value list of a property, made on its first value.
void AddValue(CcobProperty* property, CNode* value) {
  if (property == nullptr) return;
  if (property->GetValue() == nullptr) property->SetValue(new CSequence());
  Append(ToCSequence(property->GetValue()), value);
}

// Every param_expr value of the production, in order, into the property's value list.
void AddParameters(Rule& r, CcobProperty* property) {
  for (int k = 1; k <= r.length(); ++k)
    if (r.is(k, "param_expr"_sym)) AddValue(property, r.node(k));
}

// The name a property written PROPERTY id_lit gets: the literal's text or the data name.
String NameOfOperand(CNode* operand) {
  if (operand == nullptr) return String();
  if (operand->IsKindOf(McobConst())) return ToCcobConst(operand)->Text;
  if (operand->IsKindOf(McobVar())) return ToCcobVar(operand)->Text;
  return String();
}

// The text of a literal token between its quotes.
String Unquoted(const String& text) {
  const std::size_t n = text.size();
  if (n >= 2 && (text[0] == '"' || text[0] == '\'') && text[n - 1] == text[0]) return text.Substr(1, n - 2);
  return text;
}

// The lists of the property words that are keywords, each a word node; a control's DISPLAY names
// them apart from controls_properties, whose words its options would take.
bool IsPropertyWordList(Rule& r, int k) {
  return r.is(k, "activeX_properties"_sym) || r.is(k, "bar_properties"_sym) || r.is(k, "entry_field_properties"_sym) ||
         r.is(k, "grid_properties"_sym) || r.is(k, "label_properties"_sym) || r.is(k, "tree_view_properties"_sym);
}

// 901, 902: the property's name by what $1 is; a name written as a literal is what its quotes
// hold.
void NameProperty(Rule& r, CcobProperty* property) {
  if (property == nullptr) return;
  if (r.is(1, "identifier_lex"_sym) || r.is(1, "at_identifier_lex"_sym))
    property->Name = r.text(1);
  else if (r.is(1, "string_lex"_sym))
    property->Name = Unquoted(r.text(1));
  else if (r.is(1, "PROPERTY"_sym))
    property->Name = NameOfOperand(r.node(2));
  else if (r.is(1, "COPY_SELECTION"_sym) || r.is(1, "PRINT"_sym))
    property->Name = r.text(1);
  else if (r.is(1, "controls_properties"_sym) || IsPropertyWordList(r, 1)) {
    if (CcobStrng* word = ToCcobStrng(r.node(1))) property->Name = word->Text;
  } else if (r.is(1, "controls_styles"_sym)) {
    if (CcobACUStyle* style = ToCcobACUStyle(r.node(1))) property->Name = style->Name;
  }
}

// $$ of a property phrase: the object expression of $1 when it is one, else a new property.
CcobProperty* PhraseProperty(Rule& r) {
  if (r.is(1, "object_expr"_sym)) return ToCcobProperty(r.node(1));
  return new CcobProperty();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CREATE
// ---------------------------------------------------------------------------------------------

// 687
void CreateStatement(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobCreate(r.lastNode()));
}
// 688-690, 692-695
void CreateNamespace(AcuParser& p) {
  Rule r(p);
  if (CcobCreate* create = Create(r)) create->SetNamespace(r.lastNode());
}
void CreateClassName(AcuParser& p) {
  Rule r(p);
  if (CcobCreate* create = Create(r)) create->SetClassName(r.lastNode());
}
void CreateEventProcedure(AcuParser& p) {
  Rule r(p);
  if (CcobCreate* create = Create(r)) create->SetEventProcedure(r.lastNode());
}
void CreateConstructor(AcuParser& p) {
  Rule r(p);
  if (CcobCreate* create = Create(r)) create->SetConstructor(r.lastNode());
}
void CreateServerName(AcuParser& p) {
  Rule r(p);
  if (CcobCreate* create = Create(r)) create->SetServerName(r.lastNode());
}
void CreateLicenseKey(AcuParser& p) {
  Rule r(p);
  if (CcobCreate* create = Create(r)) create->SetLicenseKey(r.lastNode());
}
void CreateObjectHandle(AcuParser& p) {
  Rule r(p);
  if (CcobCreate* create = Create(r)) create->SetObjectHandle(r.lastNode());
}

// ---------------------------------------------------------------------------------------------
// DESTROY
// ---------------------------------------------------------------------------------------------

// 731
void DestroyStatement(AcuParser& p) {
  Rule r(p);
  auto* destroy = new CcobDestroy();
  r.Set(destroy);
  OpenScreenOptions(p, destroy);
}
// 732
void DestroyData(AcuParser& p) {
  Rule r(p);
  if (CcobDestroy* destroy = Destroy(r)) destroy->SetData(r.lastNode());
}
// 733
void DestroyAll(AcuParser& p) {
  Rule r(p);
  if (CcobDestroy* destroy = Destroy(r)) destroy->All = 1;
}
// 734
void DestroyStatementEnd(AcuParser& p) {
  Rule r(p);
  CloseScreenOptions(p, Destroy(r), {&"destroy_options"_sym});
}

// ---------------------------------------------------------------------------------------------
// INQUIRE
// ---------------------------------------------------------------------------------------------

// 836: the property words scan as such from the next word on; the enclosing options wait in the
// node while the statement collects its own.
void InquireStatement(AcuParser& p) {
  Rule r(p);
  auto* inquire = new CcobInquire(nullptr);
  r.Set(inquire);
  EnterPropertyWords(p);
  OpenScreenOptions(p, inquire);
}
// 837
void InquireData(AcuParser& p) {
  Rule r(p);
  if (CcobInquire* inquire = Inquire(r)) inquire->SetData(r.lastNode());
}
// 838, 841
void InquireControl(AcuParser& p) {
  Rule r(p);
  if (CcobInquire* inquire = Inquire(r)) inquire->ObjectKind = kControl;
}
void InquireWindow(AcuParser& p) {
  Rule r(p);
  if (CcobInquire* inquire = Inquire(r)) inquire->ObjectKind = kWindow;
}
// 839, 840
void InquireIndexStart(AcuParser& p) {
  Rule r(p);
  if (CcobInquire* inquire = Inquire(r)) inquire->SetIndex(new CSequence());
}
void InquireIndex(AcuParser& p) {
  Rule r(p);
  if (CcobInquire* inquire = Inquire(r)) Append(ToCSequence(inquire->GetIndex()), r.lastNode());
}
// 842
void InquireStatementEnd(AcuParser& p) {
  Rule r(p);
  CloseScreenOptions(p, Inquire(r), {&"inquire_screen_options"_sym});
  LeavePropertyWords(p);
}

// ---------------------------------------------------------------------------------------------
// MODIFY
// ---------------------------------------------------------------------------------------------
//
// The part being modified is the DialectCore node N from one part to the next. A MODIFY in the
// exception handler of another leaves N null behind it, so the actions of the statement that
// read N after its handlers take the part again from their own statement: the last one it holds.

namespace {

CcobModifySeq* ModifySeq(Rule& r) { return ToCcobModifySeq(r.resultNode()); }

CcobModify* LastPart(Rule& r) {
  CcobModifySeq* statement = ModifySeq(r);
  if (statement == nullptr || statement->GetWhat() == nullptr) return nullptr;
  const NodeRef* last = statement->GetWhat()->Last();
  return last != nullptr ? ToCcobModify(last->GetNode()) : nullptr;
}

// The index of the first value of the options that follow the current part, kept in the value
// word of the MODIFY keyword.
int OptionsStart(Rule& r) { return static_cast<int>(r[1].value); }

// The span of the modify_base_screen_options values from the current part's options on; false
// when there are none.
bool OptionsSpan(Rule& r, int& first, int& last) {
  first = last = 0;
  for (int k = OptionsStart(r); k <= r.length(); ++k) {
    if (k < 1 || !r.is(k, "modify_base_screen_options"_sym)) continue;
    if (first == 0) first = k;
    last = k;
  }
  return first != 0;
}

// The options collected since `part` began become its own, spanned over the option phrases;
// without any the part keeps no options node.
void FinishPartOptions(Rule& r, CcobModify* part, CcobScreenOptions* collected) {
  int first = 0, last = 0;
  if (collected != nullptr && OptionsSpan(r, first, last)) {
    auto [start, end] = r.span(first, last);
    SetNodeConnection(collected, start, end);
    part->SetOptions(collected);
  } else {
    part->SetOptions(nullptr);
  }
}

}  // namespace

// 875
void ModifyStatement(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobModifySeq(new CSequence()));
  N = nullptr;
  r[1].value = 1;
  EnterPropertyWords(p);
  DisablePropertyKeywords(p);
}

// 882: a new part. What it modifies, its index; the options a part collects are filled in when
// the statement has filed it (876).
void ModifyPart(AcuParser& p) {
  Rule r(p);
  auto* part = new CcobModify();
  for (int k = 1; k <= r.length(); ++k) {
    if (r.is(k, "data_name"_sym) || r.is(k, "literal"_sym) || r.is(k, "identifier"_sym))
      part->SetData(r.node(k));
    else if (r.is(k, "CONTROL"_sym))
      part->ObjectKind = kControl;
    else if (r.is(k, "WINDOW"_sym))
      part->ObjectKind = kWindow;
    else if (r.is(k, "LP"_sym))
      part->SetIndex(new CSequence());
    else if (r.is(k, "arithm_expr2"_sym))
      Append(ToCSequence(part->GetIndex()), r.node(k));
  }
  r.Set(part);
}

// 876: the previous part receives the options collected since it began, the new part keeps the
// value that waited in the previous one (for the first part: the options of an enclosing
// statement), and a fresh options object collects the new part's options.
void ModifyPartFiled(AcuParser& p) {
  Rule r(p);
  CcobModify* previous = LastPart(r);
  CcobModify* part = ToCcobModify(r.lastNode());
  CNode* waiting = p.CurrentScreenOptions;
  if (previous != nullptr) {
    waiting = previous->GetOptions();
    FinishPartOptions(r, previous, p.CurrentScreenOptions);
    SetNodeEndConnection(previous, Rule::NodeForm(r.last(1).end));
  }
  if (part != nullptr) {
    part->SetOptions(waiting);
    if (CcobModifySeq* statement = ModifySeq(r)) statement->GetWhat()->AddNext(part);
  }
  p.CurrentScreenOptions = new CcobScreenOptions();
  N = part;
  r[1].value = r.length();
}
// 877, 878
void ModifyAction(AcuParser& p) {
  Rule r(p);
  if (CcobModify* part = LastPart(r)) part->SetAction(r.lastNode());
}
void ModifyEventProcedure(AcuParser& p) {
  Rule r(p);
  if (CcobModify* part = LastPart(r)) part->SetEventProcedure(r.lastNode());
}
// 879
void ModifyExceptionHandlers(AcuParser& p) {
  Rule r(p);
  N = LastPart(r);
  CoordinateMode = 1;
  ExceptionHandlersInfo.SetCurrentHandler(ToCcobArithmetic(r.lastNode()));
  ExceptionHandlersInfo.TryToPlaceHandler(N);
}
// 880
void ModifyExplicitEnd(AcuParser& p) {
  Rule r(p);
  CcobModifySeq* statement = ModifySeq(r);
  if (statement == nullptr) return;
  auto [start, end] = r.span(1, r.length());
  SetNodeConnection(statement, start, end);
  statement->ExplicitEnd = 1;
}
// 881: the last part receives its options, the options that waited in it are restored, and the
// property words and keywords are as they were before the statement.
void ModifyStatementEnd(AcuParser& p) {
  Rule r(p);
  CNode* restored = p.CurrentScreenOptions;
  if (CcobModify* part = LastPart(r)) {
    restored = part->GetOptions();
    FinishPartOptions(r, part, p.CurrentScreenOptions);
    const int endValue = r.lastIs("END_MODIFY"_sym) ? 1 : 0;
    SetNodeEndConnection(part, Rule::NodeForm(r.last(endValue).end));
  }
  p.CurrentScreenOptions = ToCcobScreenOptions(restored);
  N = nullptr;
  LeavePropertyWords(p);
  EnablePropertyKeywords(p);
}

// ---------------------------------------------------------------------------------------------
// Property phrases
// ---------------------------------------------------------------------------------------------

// 901
void PropertyPhrase(AcuParser& p) {
  Rule r(p);
  CcobProperty* property = PhraseProperty(r);
  NameProperty(r, property);
  if (property != nullptr) {
    if (r.lastIs("prop_option"_sym) || r.lastIs("literal"_sym) || r.lastIs("identifier"_sym)) {
      property->SetValue(new CSequence(r.lastNode()));
    } else {
      AddParameters(r, property);
      for (int k = 1; k < r.length(); ++k)
        if (r.is(k, "GIVING"_sym)) property->SetGiving(r.node(k + 1));
    }
  }
  r.Set(property);
}
// 902
void ScreenPropertyPhrase(AcuParser& p) {
  Rule r(p);
  CcobProperty* property = PhraseProperty(r);
  NameProperty(r, property);
  if (property != nullptr) property->SetValue(new CSequence(r.lastNode()));
  r.Set(property);
}
// 903, 904
void PropertyMultiple(AcuParser& p) {
  auto* property = new CcobProperty();
  property->Multiplicity = kMultiple;
  Rule(p).Set(property);
}
void TableOption(AcuParser& p) {
  auto* property = new CcobProperty();
  property->Multiplicity = kTable;
  Rule(p).Set(property);
}
// 905
void OptionCurrentProperty(AcuParser& p) {
  Rule r(p);
  if (CcobProperty* property = Property(r)) property->SetCurrProp(r.lastNode());
}
// 906
void OptionValues(AcuParser& p) { Rule(p).Set(new CcobProperty()); }
// 907, 908
void OptionLength(AcuParser& p) {
  Rule r(p);
  if (CcobProperty* property = Property(r)) property->SetLength(r.lastNode());
}
void OptionGiving(AcuParser& p) {
  Rule r(p);
  if (CcobProperty* property = Property(r)) property->SetGiving(r.lastNode());
}
// 909
void PropertyOption(AcuParser& p) {
  Rule r(p);
  CcobProperty* property = Property(r);
  if (property == nullptr) return;
  property->PropType = kWithValues;
  AddParameters(r, property);
}
// 910
void ParameterExpression(AcuParser& p) {
  Rule r(p);
  if (r.length() >= 3) {
    auto* named = new CcobProperty(r.lastText(2), kNamedParameter);
    named->SetValue(new CSequence(r.lastNode()));
    r.Set(named);
  } else if (r.is(1, "TRUE"_sym)) {
    r.Set(new CcobConst("T", kLogical));
  } else if (r.is(1, "FALSE"_sym)) {
    r.Set(new CcobConst("F", kLogical));
  } else {
    r.Set(r.lastNode());
  }
}
// 911
void ObjectExpression(AcuParser& p) {
  Rule r(p);
  auto* property = new CcobProperty();
  property->SetObjectExpr(new CSequence(r.lastNode()));
  property->PropType = kObjectExpression;
  r.Set(property);
}
// 912
void ObjectExpressionPart(AcuParser& p) {
  Rule r(p);
  if (CcobProperty* property = Property(r)) Append(ToCSequence(property->GetObjectExpr()), r.lastNode());
}
// 913
void PropertyClause(AcuParser& p) {
  Rule r(p);
  auto* clause = new CcobProperty(r.text(1), kPropertyClause);
  clause->PropType = kObjectClause;
  if (r.lastIs("RP"_sym)) clause->SetObjectExpr(ToCSequence(r.node(3)));
  r.Set(clause);
}

// ---------------------------------------------------------------------------------------------
// ActiveX class options
// ---------------------------------------------------------------------------------------------

// 1023, 1024: taken and reported; the option has no value.
void NamespaceOption(AcuParser& p) {
  p.ReportPhraseError(0, "NAMESPACE", 1);
  Rule(p).Set(nullptr);
}
void ClassNameOption(AcuParser& p) {
  p.ReportPhraseError(0, "CLASS-NAME", 1);
  Rule(p).Set(nullptr);
}
// 1025
void ConstructorStart(AcuParser& p) { EnterPropertyWords(p); }
// 1026: the context the constructor opened was closed after the method name (1027).
void ConstructorOption(AcuParser& p) {
  Rule r(p);
  const CcobProperty::GenModes withIs = r.is(2, "IS"_sym) ? 1 : 0;
  r.Set(new CcobProperty("CONSTRUCTOR", withIs, new CSequence(r.lastNode())));
}
// 1027
void MethodName(AcuParser& p) { LeavePropertyWords(p); }
// 1028
void Method(AcuParser& p) {
  Rule r(p);
  CcobStrng* name = ToCcobStrng(r.node(1));
  CSequence* arguments = r.lastIs("RP"_sym) ? ToCSequence(r.lastNode(1)) : nullptr;
  r.Set(new CcobMethod(name != nullptr ? name->Text : String(), arguments));
}

}  // namespace acu
