/*
 * Holds the scanner's current file and line in one shared context and derives the declaration
 * namespace from them.
 */
#include "dialectcore/CopyContext.h"

#include "corelib/FileTable.h"

namespace {
CCopyContext TheContext;
}

CCopyContext* ProgramCopyContext = &TheContext;

void CCopyContext::Process(int file, int line) {
  file_ = file;
  line_ = line;
  active_ = file != 0;
}

void CCopyContext::Inactivate() {
  active_ = false;
  file_ = 0;
  line_ = 0;
}

TNamespace CCopyContext::Namespace() const {
  // Process also marks a negative file as active; the sign test stops it becoming a huge unsigned
  // index.
  return active_ && file_ > 0 ? GetContextByFile(static_cast<unsigned>(file_)) : 0;
}

void CCopyContext::Reset() { Inactivate(); }

TNamespace GetContextByFile(unsigned file) {
  if (file == 0 || !FileTable.Contains(file)) return 0;
  return FileTable[static_cast<int>(file)].InclusionStart.IsDefault() ? 0 : file;
}
