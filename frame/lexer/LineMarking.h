#pragma once
#include <cstddef>

#include "corelib/FileCoordinate.h"
#include "corelib/FileTable.h"

// How a scanner marks the lines its tokens stand on in the line bits of FileTable. The frame
// calls the lexer's marker for a token whose lines it has not just marked; a lexer chooses it once
// (CCobolLexer::SetLineMarker).
using LineMarker = void (*)(core::FileCoordinate start, core::FileCoordinate end);

// The marking of the OSVS scanner: every line from `from`'s to `to`'s in `from`'s file (the file
// of `to` is not looked at); a token before the second line marks none. Line n (the scanner's
// counting) is bit LineBitBase + n - 2, the bit EmbedKit's marking sets for it.
void MarkTokenLines(core::FileCoordinate from, core::FileCoordinate to);

// What both markers above do for a token on one line n (the scanner's counting) from the second
// on: bit LineBitBase + n - 2 set, here in place when the words the file has hold it. False when
// they do not (or n is the first line): then the marker itself must be asked.
inline bool MarkLineInPlace(FileDescr& descr, int line) {
  if (line < 2) return false;
  const long long bit = static_cast<long long>(descr.LineBitBase) + line - 2;
  if (bit < 0) return false;
  const auto word = static_cast<std::size_t>(bit >> 5);
  if (word >= descr.LineBits.size()) return false;
  descr.LineBits[word] |= 1u << (bit & 31);
  return true;
}
