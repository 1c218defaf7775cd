// NodeModel's configuration object for builds without NodeModel: the host and the test plug-in
// need one shared copy of it.
#include "nodemodel/NodeModelCfg.h"

NodeModelConfiguration NodeModelCfg;

bool IsUnisys() { return NodeModelCfg.Family.StartsWith("Unisys"); }
bool IsUnisysASCII() { return NodeModelCfg.Family == "UnisysASCII"; }
bool IsUnisysMCP() { return NodeModelCfg.Family == "UnisysMCP"; }
