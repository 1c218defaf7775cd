#pragma once

class CcobExtension;

// An extension statement that a rule has taken: the node it stands for gets the statement's
// source span when it has none of its own.
void FinalizeExtension(CcobExtension* extension);
