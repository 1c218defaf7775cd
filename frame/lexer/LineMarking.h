#pragma once
#include "corelib/FileCoordinate.h"

// How a scanner marks the lines its tokens stand on in the line bits of FileTable. The frame
// calls the lexer's marker for a token whose lines it has not just marked; a lexer chooses it once
// (CCobolLexer::SetLineMarker).
using LineMarker = void (*)(core::FileCoordinate start, core::FileCoordinate end);

// The marking of the OSVS scanner: every line from `from`'s to `to`'s in `from`'s file (the file
// of `to` is not looked at); a token before the second line marks none. Line n (the scanner's
// counting) is bit LineBitBase + n - 2, the bit EmbedKit's marking sets for it.
void MarkTokenLines(core::FileCoordinate from, core::FileCoordinate to);
