#pragma once
#include "frame/driver/DialectState.h"
#include "frame/parser/CCobolParser.h"
#include "grammars/acu/AcuState.h"

class CcobScreenOptions;

namespace acu {

// The parser of the ACU plug-in: the frame's parser with the screen options under construction,
// which only the ACU actions use (they belong to the tree; the parser frees nothing), and the
// state of the analysis.
class AcuParser : public CCobolParser, public UsesDialectState<AcuState> {
 public:
  using CCobolParser::CCobolParser;

  CcobScreenOptions* CurrentScreenOptions = nullptr;
};

}  // namespace acu
