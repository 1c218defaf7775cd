#include "frame/parser/ReduceStep.h"

#include "corelib/CNode.h"
#include "corelib/ErrorTable.h"

int LocationStampingFlag = 0;
int CoordinateMode = 0;

namespace {
constexpr int kErrorSymbol = -2;
}  // namespace

void StampCoordinates(TokenValue& result, const TokenValue* first, const TokenValue* last, int n, int lhs) {
  if (n > 0) {
    result.start = first->start;
    result.end = last->end;
    CNode* node = result.Node();
    if (LocationStampingFlag != 0 && node != nullptr && lhs != kErrorSymbol) {
      if (CoordinateMode == 0) {
        node->Start = core::FileCoordinate(result.start.file, result.start.line - kNodeLineOffset,
                                           result.start.column);
        node->End = core::FileCoordinate(result.end.file, result.end.line - kNodeLineOffset, result.end.column);
      } else if (CoordinateMode == 1) {
        result.start = {node->Start.File(), node->Start.Column(), node->Start.Line() + kNodeLineOffset};
        result.end = {node->End.File(), node->End.Column(), node->End.Line() + kNodeLineOffset};
      }
    }
  }
  CoordinateMode = 0;
}

int KitAssertHook(const char* /*expression*/, const char* file, int line) {
  _CL_ASSERT(file, line, "parser core");
  return 0;
}
