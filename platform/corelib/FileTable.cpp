#include "corelib/FileTable.h"

CFileTable FileTable;

namespace {
// A line bit past this is a position no real source has; refusing it keeps a bad coordinate from
// allocating gigabytes.
constexpr long long kMaxLineBit = 1LL << 26;
}  // namespace

bool FileDescr::SetLineBit(long long bit) {
  if (bit < 0 || bit >= kMaxLineBit) return false;
  const auto word = static_cast<std::size_t>(bit / 32);
  if (word >= LineBits.size()) LineBits.resize(word + 1, 0);
  LineBits[word] |= 1u << (bit % 32);
  return true;
}

bool FileDescr::GetLineBit(long long bit) const {
  if (bit < 0) return false;
  const auto word = static_cast<std::size_t>(bit / 32);
  return word < LineBits.size() && (LineBits[word] >> (bit % 32) & 1u) != 0;
}

int CFileTable::Add(const String& name) {
  files_.emplace_back();
  files_.back().FileName = name;
  return size() - 1;
}
