#pragma once
// The node classes of the model: CcobNode and every class of the tables.
#include "nodemodel/NodeBase.h"
#include "nodemodel/NodeClasses.h"
