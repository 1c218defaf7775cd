#include "nodemodel/NodeModelCfg.h"

NodeModelConfiguration NodeModelCfg;

// "Unisys" names the family as a whole; its two members carry it as their prefix.
bool IsUnisys() { return NodeModelCfg.Family.StartsWith("Unisys"); }
bool IsUnisysASCII() { return NodeModelCfg.Family == "UnisysASCII"; }
bool IsUnisysMCP() { return NodeModelCfg.Family == "UnisysMCP"; }
