#include "ParseSupport.h"

namespace d85test {

CNode* captured = nullptr;

void Capture(CCobolParser& parser) {
  captured = parser.Dollar(1).Node();
  parser.DollarDollar().SetNode(nullptr);
}

}  // namespace d85test
