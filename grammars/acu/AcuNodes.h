#pragma once
#include "nodemodel/Nodes.h"

namespace acu {

// Kinds the ACU rules test by number and that no node class of the model names: the operand of
// a SET that makes it a pointer SET, and a mnemonic name (DISPLAY ... UPON).
inline int KindPointerOperand() { return CcobNode::iFamily + 115; }
inline int KindMnemonicName() { return CcobNode::iFamily + 131; }

}  // namespace acu
