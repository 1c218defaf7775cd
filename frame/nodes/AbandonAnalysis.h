#pragma once

// The thrown int that abandons the analysis of one source after a checked cast met a node of the
// wrong class: the cast never hands such a pointer on. The analysis driver catches thrown ints
// (-37 is the driver's own path for a failed parse and stays apart); the tree keeps what was built.
constexpr int kAbandonAnalysis = -38;
