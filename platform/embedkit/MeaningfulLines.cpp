#include "embedkit/MeaningfulLines.h"

#include "corelib/FileTable.h"

void MarkMeaningfulLines(core::FileCoordinate start, core::FileCoordinate end) {
  if (start.IsDefault() || end.IsDefault()) return;
  const int file = start.File();
  if (!FileTable.Contains(file)) return;
  int first = start.Line();
  // A token that ends in another file (a copybook boundary) marks its first line only.
  int last = end.File() == file ? end.Line() : first;
  if (first < 0 || last < first) return;
  FileDescr& descr = FileTable[file];
  // The positions come in the scanner's counting, one line ahead of the source's 1-based lines;
  // source line L is bit LineBitBase + L - 1, the bit the copybook marking sets for it too.
  std::vector<std::uint32_t>& bits = descr.LineBits;
  for (int line = first; line <= last; ++line) {
    const long long bit = static_cast<long long>(descr.LineBitBase) + (line - 1) - 1;
    // A bit inside the words there are is set here; SetLineBit grows them or refuses the bit.
    const auto word = static_cast<std::size_t>(bit / 32);
    if (bit >= 0 && word < bits.size()) {
      bits[word] |= 1u << (bit % 32);
    } else {
      descr.SetLineBit(bit);
    }
  }
}
