/*
 * Passes values between grammar symbols and builds the lists that the other rule actions need. The
 * actions read symbols by position through a Rule on the parser and leave their outcome in $$.
 * StartList has to run before AppendToList, which extends the list it finds in $$. LastCount
 * differs in that it returns a number and leaves $$ alone.
 */
#include "Dialect85/Conventions.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "Dialect85/RuleAccess.h"
#include "frame/nodes/NodeCasts.h"

namespace d85 {

void PassFirst(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
}

void PassLast(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r.last());
}

void PassParenthesized(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r.last(1));
}

void StartList(CCobolParser& p) { Rule(p).Set(new CSequence()); }

void AppendToList(CCobolParser& p) {
  Rule r(p);
  // A list whose allocation failed stays null, and so does everything appended to it.
  if (CSequence* list = ToCSequence(r.resultNode())) list->AddNext(r.lastNode());
}

void ListOfLast(CCobolParser& p) {
  Rule r(p);
  r.Set(new CSequence(r.lastNode()));
}

void ListOfAll(CCobolParser& p) {
  Rule r(p);
  auto* list = new CSequence();
  for (int k = 1; k <= r.length(); ++k) list->AddNext(r.node(k));
  r.Set(list);
}

void NoResult(CCobolParser& p) { Rule(p).Set(nullptr); }

void DropPhrase(CCobolParser& p, const char* phrase) {
  p.ReportPhraseError(0, phrase, 1);
  Rule(p).Set(nullptr);
}

int LastCount(CCobolParser& p) {
  // Text that does not begin with a number gives 0, and 99999999999 is held at 2147483647.
  const long long n = std::strtoll(Rule(p).lastText().c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long long>(n, std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max()));
}

}  // namespace d85
