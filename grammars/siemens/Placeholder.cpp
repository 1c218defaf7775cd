#include "kit/parse/LrParser.h"

namespace siemens_placeholder {

// The placeholder productions build no node; without this their result would still hold the
// first token's value, which the reduce step would take for a node.
void ResultHoldsNoNode(kit::LrParser& parser) { parser.ResultValue()->value = 0; }

}  // namespace siemens_placeholder
