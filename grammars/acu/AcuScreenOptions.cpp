// The screen option phrases (931-1022). An option either writes a field of the options being
// collected (`CurrentScreenOptions`, which the owning entry or statement installs, AcuScreens.h)
// and gives null, or builds a CcobProperty for the option list to collect. Every write is skipped
// when no options object is installed.
#include <cstdint>

#include "Dialect85/RuleAccess.h"
#include "corelib/CNode.h"
#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/Declarations.h"
#include "frame/nodes/NodeCasts.h"
#include "grammars/acu/AcuParser.h"
#include "nodemodel/Nodes.h"

namespace acu {

using d85::Rule;
using d85::operator""_sym;

namespace {

constexpr const char* kOptionsSource = "Statements/screen_options";
constexpr CcobConst::ConstType kNumeric = 1, kBoolean = 2;
constexpr int kNoUnit = 0, kCells = 1, kPixels = 2;

CcobScreenOptions* Options(AcuParser& p) { return p.CurrentScreenOptions; }

// P(name, g, v): the property an option list collects; v is [last] or none.
CcobProperty* Property(const String& name, int generated, CSequence* value) {
  return new CcobProperty(name, static_cast<CcobProperty::GenModes>(generated), value);
}
CSequence* Last(Rule& r) { return new CSequence(r.lastNode()); }

// A word outside the set an option expects: an internal error unless debugging.
void UnexpectedWord(int line) {
  if (!DoDebug()) _CL_ASSERT(kOptionsSource, line, "false");
}

int UnitOf(Rule& r) {
  if (r.lastIs("CELL"_sym) || r.lastIs("CELLS"_sym)) return kCells;
  if (r.lastIs("PIXEL"_sym) || r.lastIs("PIXELS"_sym)) return kPixels;
  return kNoUnit;
}

// [unit] after a size value: the unit member, unless the value itself is $last (no unit given).
void SetUnit(AcuParser& p, const d85::SymbolName& value, std::int32_t CcobScreenOptions::*member, int line) {
  Rule r(p);
  r.Set(nullptr);
  if (r.lastIs(value)) return;
  const int unit = UnitOf(r);
  if (unit == kNoUnit) {
    UnexpectedWord(line);
    return;
  }
  if (CcobScreenOptions* options = Options(p)) options->*member = unit;
}

template <class Setter>
void WithOptions(AcuParser& p, Setter set) {
  if (CcobScreenOptions* options = Options(p)) set(*options);
}

// $2 is in_is_equal: the value was written with IS or =.
int EqualsAtTwo(Rule& r) { return r.length() >= 2 && r.is(2, "in_is_equal"_sym) ? 1 : 0; }

// The position setter a position word chooses (960, 961).
void SetPosition(Rule& r, CcobScreenOptions& options, CNode* value) {
  if (r.is(1, "LINE"_sym))
    options.SetLine(value);
  else if (r.is(1, "CLINE"_sym))
    options.SetCLine(value);
  else if (r.is(1, "CCOL"_sym))
    options.SetCColumn(value);
  else
    options.SetColumn(value);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Position, size and unit
// ---------------------------------------------------------------------------------------------

// 931: the unit after AT ... LINE/COL, when one is written.
void AtOption(AcuParser& p) {
  Rule r(p);
  r.Set(nullptr);
  if (r.lastIs("line_pos_phrase"_sym) || r.lastIs("simple_line_pos_phrase"_sym)) return;
  const int unit = UnitOf(r);
  if (unit == kNoUnit) {
    UnexpectedWord(19);
    return;
  }
  WithOptions(p, [&](CcobScreenOptions& o) { o.AtUnit = unit; });
}

// 932, 933
void ScreenLineProperty(AcuParser& p) {
  Rule r(p);
  r.Set(Property("SCREEN LINE", 0, Last(r)));
}
void ScreenColumnProperty(AcuParser& p) {
  Rule r(p);
  r.Set(Property("SCREEN COL", 0, Last(r)));
}

// 934: MAX-HEIGHT and its kin.
void SizeLimitProperty(AcuParser& p) {
  Rule r(p);
  CcobProperty* property = Property(r.text(1), 0, Last(r));
  if (r.length() >= 2 && r.lastIs("in_is_equal"_sym, 1)) property->WithEquals = 1;
  r.Set(property);
}

// 935, 937, 939, 941: the value, before its unit.
void SizeValue(AcuParser& p) {
  Rule r(p);
  CNode* value = r.lastNode();
  WithOptions(p, [&](CcobScreenOptions& o) { o.SetSize(value); });
}
void LinesValue(AcuParser& p) {
  Rule r(p);
  CNode* value = r.lastNode();
  WithOptions(p, [&](CcobScreenOptions& o) { o.SetLines(value); });
}
void CSizeValue(AcuParser& p) {
  Rule r(p);
  CNode* value = r.lastNode();
  WithOptions(p, [&](CcobScreenOptions& o) { o.SetCSize(value); });
}
void CLinesValue(AcuParser& p) {
  Rule r(p);
  CNode* value = r.lastNode();
  WithOptions(p, [&](CcobScreenOptions& o) { o.SetCLines(value); });
}
// 936, 938, 940, 942, 959
void SizeUnit(AcuParser& p) { SetUnit(p, "arithm_expr"_sym, &CcobScreenOptions::SizeUnit, 84); }
void LinesUnit(AcuParser& p) { SetUnit(p, "arithm_expr"_sym, &CcobScreenOptions::LinesUnit, 107); }
void CSizeUnit(AcuParser& p) { SetUnit(p, "id_lit"_sym, &CcobScreenOptions::CSizeUnit, 130); }
void CLinesUnit(AcuParser& p) { SetUnit(p, "id_lit"_sym, &CcobScreenOptions::CLinesUnit, 153); }
void ScreenLocationUnit(AcuParser& p) { SetUnit(p, "id_lit"_sym, &CcobScreenOptions::AtUnit, 348); }

// 958
void ScreenLocationValue(AcuParser& p) {
  Rule r(p);
  CNode* value = r.lastNode();
  WithOptions(p, [&](CcobScreenOptions& o) { o.SetScreenLocation(value); });
}

// 960: LINE, COL and their kin with a value; PLUS makes the value relative (the last such
// phrase of the options decides the form).
void LinePosition(AcuParser& p) {
  Rule r(p);
  CNode* value = r.lastNode();
  const bool plus = r.length() >= 2 && r.lastIs("PLUS"_sym, 1);
  const bool linePlus = r.is(1, "LINE"_sym) || r.is(1, "CLINE"_sym);
  r.Set(nullptr);
  WithOptions(p, [&](CcobScreenOptions& o) {
    SetPosition(r, o, value);
    if (plus) o.PlusForm = linePlus ? 1 : 2;
  });
}

// 961: a position word alone stands for position 1.
void SimpleLinePosition(AcuParser& p) {
  Rule r(p);
  r.Set(nullptr);
  CcobScreenOptions* options = Options(p);
  if (options == nullptr) return;
  SetCreator(2);
  auto* one = new CcobUnaryOp(new CcobConst("1", kNumeric), 0, nullptr);
  UnsetCreator();
  SetPosition(r, *options, one);
}

// ---------------------------------------------------------------------------------------------
// Identification, handle and menu
// ---------------------------------------------------------------------------------------------

// 943, 945, 948: the keyword names the property.
void NamedProperty(AcuParser& p) {
  Rule r(p);
  r.Set(Property(r.text(1), EqualsAtTwo(r), Last(r)));
}
// 944
void HandleProperty(AcuParser& p) {
  Rule r(p);
  r.Set(Property("HANDLE", EqualsAtTwo(r), Last(r)));
}
// 947
void MenuProperty(AcuParser& p) {
  Rule r(p);
  r.Set(Property("MENU", EqualsAtTwo(r), Last(r)));
}
// 946: TRUE and FALSE become the constants T and F at the word's place.
void SwitchProperty(AcuParser& p) {
  Rule r(p);
  CNode* value = r.lastNode();
  const bool isTrue = r.lastIs("TRUE"_sym);
  if (isTrue || r.lastIs("FALSE"_sym)) {
    auto [start, end] = r.span(r.length(), r.length());
    value = SetNodeConnection(new CcobConst(isTrue ? "T" : "F", kBoolean), start, end);
  }
  r.Set(Property(r.text(1), EqualsAtTwo(r), new CSequence(value)));
}

// ---------------------------------------------------------------------------------------------
// Style, value and procedures
// ---------------------------------------------------------------------------------------------

// 949
void StyleOption(AcuParser& p) {
  Rule r(p);
  CNode* style = r.lastNode();
  r.Set(nullptr);
  WithOptions(p, [&](CcobScreenOptions& o) { o.SetStyle(style); });
}
// 950, 951
void NotStyleNames(AcuParser& p) {
  Rule r(p);
  CNode* style = r.lastNode();
  r.Set(nullptr);
  WithOptions(p, [&](CcobScreenOptions& o) {
    if (o.GetNotStyleNames() == nullptr)
      o.SetNotStyleNames(new CSequence(style));
    else
      o.GetNotStyleNames()->AddNext(style);
  });
}
void StyleNames(AcuParser& p) {
  Rule r(p);
  CNode* style = r.lastNode();
  r.Set(nullptr);
  WithOptions(p, [&](CcobScreenOptions& o) {
    if (o.GetStyleNames() == nullptr)
      o.SetStyleNames(new CSequence(style));
    else
      o.GetStyleNames()->AddNext(style);
  });
}

// 952, 953
void ValueMultiple(AcuParser& p) {
  WithOptions(p, [](CcobScreenOptions& o) { o.ValueForm = 1; });
}
void ValueTable(AcuParser& p) {
  WithOptions(p, [](CcobScreenOptions& o) { o.ValueForm = 2; });
}
// 954, 957
void ValueOption(AcuParser& p) {
  Rule r(p);
  CNode* value = r.lastNode();
  WithOptions(p, [&](CcobScreenOptions& o) { o.SetValue(value); });
}
void SimpleValueOption(AcuParser& p) {
  ValueOption(p);
  Rule(p).Set(nullptr);
}
// 955
void ValueLength(AcuParser& p) {
  Rule r(p);
  CNode* length = r.lastNode();
  WithOptions(p, [&](CcobScreenOptions& o) { o.SetLength(length); });
}
// 956: the literal is taken by the end of the option (957).
void SimpleValueLiteral(AcuParser&) {}

// 967: the last word says what is blanked or erased, and how far.
void BlankOption(AcuParser& p) {
  Rule r(p);
  r.Set(nullptr);
  CcobScreenOptions* options = Options(p);
  if (r.lastIs("EOL"_sym)) {
    if (options) options->EraseTo = 1;
  } else if (r.lastIs("EOS"_sym)) {
    if (options) options->EraseTo = 2;
  } else if (r.lastIs("BLANK"_sym) || r.lastIs("ERASE"_sym)) {
    if (options) options->EraseTo = 3;
  } else if (r.lastIs("SCREEN"_sym)) {
    if (options) options->BlankArea = 1;
  } else if (r.lastIs("LINE"_sym)) {
    if (options) options->BlankArea = 2;
  } else {
    UnexpectedWord(494);
  }
}

// 969: the procedure (null for NULL) run before, after, on an exception or on an event.
void ProcedureClause(AcuParser& p) {
  Rule r(p);
  auto* clause = new CcobControlStyleProcedure(r.lastIs("NULL"_sym) ? nullptr : r.lastNode());
  if (r.is(1, "BEFORE"_sym))
    clause->Kind = 0;
  else if (r.is(1, "AFTER"_sym))
    clause->Kind = 1;
  else if (r.is(1, "EXCEPTION"_sym))
    clause->Kind = 2;
  else if (r.is(1, "EVENT"_sym))
    clause->Kind = 3;
  else
    UnexpectedWord(525);
  r.Set(clause);
}
// 970
void ProcedureList(AcuParser& p) {
  Rule r(p);
  CcobScreenOptions* options = Options(p);
  if (options != nullptr) {
    if (options->GetProcedures() == nullptr) options->SetProcedures(new CSequence());
    for (int k = 1; k <= r.length(); ++k) options->GetProcedures()->AddNext(r.node(k));
  }
  r.Set(nullptr);
}

// 971, 972
void GraphicalType(AcuParser& p) {
  WithOptions(p, [](CcobScreenOptions& o) { o.DisplayType = 1; });
}
void CharacterType(AcuParser& p) {
  WithOptions(p, [](CcobScreenOptions& o) { o.DisplayType = 2; });
}

// 974-979
void Highlight(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.LightMode = 1; }); }
void Lowlight(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.LightMode = 2; }); }
void HighLight(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.LightMode = 3; }); }
void LowLight(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.LightMode = 4; }); }
void StandardLight(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.LightMode = 5; }); }
void BoldLight(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.LightMode = 6; }); }
// 980-982
void BackgroundHigh(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.BackgroundMode = 1; }); }
void BackgroundLow(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.BackgroundMode = 2; }); }
void BackgroundStandard(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.BackgroundMode = 3; }); }

// 983-986
void Scroll(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.ScrollDirection = 3; }); }
void ScrollUp(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.ScrollDirection = 1; }); }
void ScrollDown(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.ScrollDirection = 2; }); }
void ScrollLines(AcuParser& p) {
  Rule r(p);
  CNode* lines = r.lastNode();
  WithOptions(p, [&](CcobScreenOptions& o) { o.SetScrollLine(lines); });
}

// 987-989
void JustifiedLeft(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.Justification = 1; }); }
void JustifiedRight(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.Justification = 2; }); }
void JustifiedCentered(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.Justification = 3; }); }

// 996, 997
void ZeroFill(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.FillMode = 2; }); }
void NumericFill(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.FillMode = 1; }); }

// 1009, 1010
void SignLeading(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.SignPosition = 1; }); }
void SignTrailing(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.SignPosition = 2; }); }

// 1014: OCCURS n [TIMES].
void OccursOption(AcuParser& p) {
  Rule r(p);
  CNode* count = r.lastIs("TIMES"_sym) ? r.lastNode(1) : r.lastNode();
  r.Set(nullptr);
  WithOptions(p, [&](CcobScreenOptions& o) { o.SetOccurs(count); });
}

// 1015: the picture string without its PIC [IS].
void PictureOption(AcuParser& p) {
  Rule r(p);
  const String picture = CutPicture(r.lastText());
  r.Set(nullptr);
  WithOptions(p, [&](CcobScreenOptions& o) { o.Picture = picture; });
}

// 1016-1022
void CellSize(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.CellDimension = 1; }); }
void CellHeight(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.CellDimension = 3; }); }
void CellWidth(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.CellDimension = 2; }); }
void CellValue(AcuParser& p) {
  Rule r(p);
  CNode* cell = r.lastNode();
  WithOptions(p, [&](CcobScreenOptions& o) { o.SetCell(cell); });
}
void CellFont(AcuParser& p) {
  Rule r(p);
  CNode* font = r.lastNode();
  WithOptions(p, [&](CcobScreenOptions& o) { o.SetCellFont(font); });
}
void CellSeparate(AcuParser& p) { p.ReportPhraseError(0, "SEPARATE", Rule(p).length()); }
void CellOverlapped(AcuParser& p) { p.ReportPhraseError(0, "OVERLAPPED", Rule(p).length()); }

// ---------------------------------------------------------------------------------------------
// Flag and text options: properties
// ---------------------------------------------------------------------------------------------

// 962: [WITH] NO [ADVANCING] is a property of its own; the other WITH options pass theirs on.
void WithOption(AcuParser& p) {
  Rule r(p);
  if (r.lastIs("NO"_sym) || r.lastIs("ADVANCING"_sym))
    r.Set(Property("NO ADVANCING", 0, nullptr));
  else
    r.SetValueOf(r.last());
}
// 963, 993, 1011: the first word names the property.
void FirstWordProperty(AcuParser& p) {
  Rule r(p);
  r.Set(Property(r.text(1), 0, nullptr));
}
// 964, 965: the last word names it (NO BELL and BELL give the same property).
void LastWordProperty(AcuParser& p) {
  Rule r(p);
  r.Set(Property(r.lastText(), 0, nullptr));
}
// 966: COLOR and the colour numbers; IS right after the keyword is recorded.
void ColorProperty(AcuParser& p) {
  Rule r(p);
  const int withIs = r.length() >= 2 && r.is(2, "IS"_sym) ? 1 : 0;
  r.Set(Property(r.text(1), withIs, Last(r)));
}
// 968
void BlankWhenZeroProperty(AcuParser& p) { Rule(p).Set(Property("BLANK WHEN ZERO", 0, nullptr)); }
// 990: the character value, marked when written with CHARACTER or IS.
void PromptProperty(AcuParser& p) {
  Rule r(p);
  if (r.length() == 1)
    r.Set(Property(r.text(1), 0, nullptr));
  else
    r.Set(Property(r.text(1), r.length() > 2 ? 1 : 0, Last(r)));
}
// 991
void DefaultProperty(AcuParser& p) {
  Rule r(p);
  if (r.length() == 1)
    r.Set(Property(r.text(1), 0, nullptr));
  else
    r.Set(Property(r.text(1), r.is(2, "IS"_sym) ? 1 : 0, Last(r)));
}
// 992: every form but ECHO hides the input.
void EchoProperty(AcuParser& p) {
  Rule r(p);
  r.Set(Property(r.is(1, "ECHO"_sym) ? "ECHO" : "SECURE", 0, nullptr));
}
// 994, 995, 1008, 1012: the first word names the property, $last is its value.
void FirstWordValueProperty(AcuParser& p) {
  Rule r(p);
  r.Set(Property(r.text(1), 0, Last(r)));
}
// 998
void ControlKeyProperty(AcuParser& p) {
  Rule r(p);
  r.Set(Property("CONTROL KEY", 0, Last(r)));
}
// 999
void TitleTypeProperty(AcuParser& p) {
  Rule r(p);
  const bool top = r.is(1, "TOP"_sym);
  r.Set(Property(r.text(1), 0, nullptr));
  WithOptions(p, [&](CcobScreenOptions& o) { o.TitleType = top ? 1 : 2; });
}
// 1000-1002 (the property is 963's)
void TitleCentered(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.TitlePosition = 1; }); }
void TitleLeft(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.TitlePosition = 2; }); }
void TitleRight(AcuParser& p) { WithOptions(p, [](CcobScreenOptions& o) { o.TitlePosition = 3; }); }
// 1003
void SimpleTitleProperty(AcuParser& p) {
  Rule r(p);
  r.Set(Property("TITLE", 0, Last(r)));
}
// 1004
void TitleProperty(AcuParser& p) {
  Rule r(p);
  CcobProperty* title = Property(r.text(1), 0, nullptr);
  if (r.lastIs("id_lit"_sym)) {
    title->SetValue(new CSequence(r.lastNode()));
    if (r.length() >= 3 && r.lastIs("in_is_equal"_sym, 1)) title->WithEquals = 1;
  }
  r.Set(title);
}
// 1006
void TimeProperty(AcuParser& p) {
  Rule r(p);
  r.Set(Property(r.is(1, "BEFORE"_sym) ? "BEFORE TIME" : "TIME", 0, Last(r)));
}
// 1007: the words make the name (ALLOWING MESSAGES FROM ANY THREAD); a thread value is the value.
void AllowingMessagesProperty(AcuParser& p) {
  Rule r(p);
  auto* property = new CcobProperty();
  for (int k = 1; k <= r.length(); ++k) {
    if (r.is(k, "id_lit"_sym)) {
      property->SetValue(new CSequence(r.node(k)));
      continue;
    }
    if (!property->Name.empty()) property->Name = property->Name + String(" ");
    property->Name = property->Name + r.text(k);
  }
  r.Set(property);
}
// 1013
void FontProperty(AcuParser& p) {
  Rule r(p);
  const int withEquals = r.length() >= 2 && r.is(2, "is_equal"_sym) ? 1 : 0;
  r.Set(Property(r.text(1), withEquals, Last(r)));
}

}  // namespace acu
