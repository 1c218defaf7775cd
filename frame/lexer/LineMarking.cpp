/*
 * Sets one line bit for each line a token covers; nothing is marked when its file is not in
 * FileTable.
 */
#include "frame/lexer/LineMarking.h"

#include "corelib/FileTable.h"

void MarkTokenLines(core::FileCoordinate from, core::FileCoordinate to) {
  if (from.Line() < 2 || !FileTable.Contains(from.File())) return;
  FileDescr& descr = FileTable[from.File()];
  for (int line = from.Line(); line <= to.Line(); ++line)
    descr.SetLineBit(static_cast<long long>(descr.LineBitBase) + line - 2);
}
