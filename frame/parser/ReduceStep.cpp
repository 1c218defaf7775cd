#include "frame/parser/ReduceStep.h"

#include "corelib/ErrorTable.h"
#include "kit/parse/NodeStamping.h"

int LocationStampingFlag = 0;
int CoordinateMode = 0;

namespace {
constexpr int kErrorSymbol = -2;
}  // namespace

const kit::NodeStamping CoordinateStamping{&LocationStampingFlag, &CoordinateMode, kNodeLineOffset, kErrorSymbol};

void StampCoordinates(TokenValue& result, const TokenValue* first, const TokenValue* last, int n, int lhs) {
  if (n > 0) {
    result.start = first->start;
    result.end = last->end;
  }
  kit::StampNode(result, n, lhs, CoordinateStamping);
}

int KitAssertHook(const char* /*expression*/, const char* file, int line) {
  _CL_ASSERT(file, line, "parser core");
  return 0;
}
