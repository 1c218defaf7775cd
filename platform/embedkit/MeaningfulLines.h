#pragma once
#include "corelib/FileCoordinate.h"

// Marks the lines from start to end (scanner coordinates, lines as the scanner counts them) as
// lines that carry meaningful text, in the LineBits of the file's FileTable entry: source line L
// (1-based) is bit LineBitBase + L - 1. Coordinates whose file is not in FileTable, or whose
// lines run backwards, mark nothing.
void MarkMeaningfulLines(core::FileCoordinate start, core::FileCoordinate end);
