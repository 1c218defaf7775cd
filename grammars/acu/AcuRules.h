#pragma once
#include "corelib/String.h"
#include "nodemodel/Nodes.h"

namespace acu {

// The picture a constant gives the item it alone declares (a level-78 constant, a COM event):
// 9(n) for a number of n digits, with S when signed and V9(m) for m decimals; X(n) for a text of
// n characters.
String BuildPicture(const CcobConst& constant);

}  // namespace acu
