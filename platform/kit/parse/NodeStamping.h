#pragma once
#include "corelib/CNode.h"
#include "corelib/FileCoordinate.h"
#include "kit/TokenValue.h"
#include "kit/parse/LrParser.h"

namespace kit {

// The node stamping of the reduce step, in a header so that the engine runs it inline after each
// production's final action, where an indirect call would cost as much as the step itself.
// `result` already spans its n right-hand values ($1.start, $n.end). When n is above 0 and the
// stamping is enabled, a node in $$ is given that span in node form (lines lineOffset below), or
// with mode 1 gives its own span to $$; any other mode changes neither. The mode is 0 after every
// step.
inline void StampNode(TokenValue& result, int n, const NodeStamping& stamping) {
  // Most steps find no node or the stamping off, and no mode set: the cheap tests come first,
  // and the mode word is written only when an action has set it.
  int* const modeWord = stamping.mode;
  const int mode = *modeWord;
  CNode* node = result.Node();
  if (node != nullptr && n > 0 && *stamping.enabled != 0) {
    const int offset = stamping.lineOffset;
    if (mode == 0) {
      node->Start = core::FileCoordinate(result.start.file, result.start.line - offset, result.start.column);
      node->End = core::FileCoordinate(result.end.file, result.end.line - offset, result.end.column);
    } else if (mode == 1) {
      result.start = {node->Start.File(), node->Start.Column(), node->Start.Line() + offset};
      result.end = {node->End.File(), node->End.Column(), node->End.Line() + offset};
    }
  }
  if (mode != 0) *modeWord = 0;
}

}  // namespace kit
