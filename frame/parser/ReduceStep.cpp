#include "frame/parser/ReduceStep.h"

#include "corelib/ErrorTable.h"
#include "kit/parse/NodeStamping.h"

int LocationStampingFlag = 0;
int CoordinateMode = 0;

namespace {
constexpr int kErrorSymbol = -2;
}  // namespace

const kit::NodeStamping CoordinateStamping{&LocationStampingFlag, &CoordinateMode, kNodeLineOffset};

// The engine's reduce step never meets the error symbol as a left-hand side (its productions'
// symbols are nonterminals): only here is it told apart, its node left as it is.
void StampCoordinates(TokenValue& result, const TokenValue* first, const TokenValue* last, int n, int lhs) {
  if (n > 0) {
    result.start = first->start;
    result.end = last->end;
  }
  kit::StampNode(result, lhs != kErrorSymbol ? n : 0, CoordinateStamping);
}

int KitAssertHook(const char* /*expression*/, const char* file, int line) {
  _CL_ASSERT(file, line, "parser core");
  return 0;
}
