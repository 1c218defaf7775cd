#pragma once
#include <cstdint>
#include <vector>

#include "corelib/FileCoordinate.h"
#include "corelib/String.h"

// One source file of the analysis: the program, a copybook, or a preprocessed text.
struct FileDescr {
  String FileName;
  // Where the file's text was included: file, 1-based line and column of the COPY statement's
  // first and last character in the including file; default for the main source.
  core::FileCoordinate InclusionStart;
  core::FileCoordinate InclusionEnd;
  // One bit per line: set for lines that carry meaningful text, or lines covered by a copybook.
  std::vector<std::uint32_t> LineBits;
  int LineBitBase = 0;
  core::FileCoordinate LastPosition;
  int ProcedureNumber = 0;
  int ProcedureEnd = 0;
  String ProcedureName;

  // Sets bit b of LineBits, growing the array; a negative bit is refused.
  bool SetLineBit(long long bit);
  bool GetLineBit(long long bit) const;
};

class CFileTable {
 public:
  int size() const { return static_cast<int>(files_.size()); }
  bool Contains(long long index) const { return index >= 0 && index < size(); }
  FileDescr& operator[](int index) { return files_[static_cast<std::size_t>(index)]; }
  const FileDescr& operator[](int index) const { return files_[static_cast<std::size_t>(index)]; }
  // Registers a file and returns its index.
  int Add(const String& name);
  void Clear() { files_.clear(); }

 private:
  std::vector<FileDescr> files_;
};

extern CFileTable FileTable;
