#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kit {

// One symbol: its text as first installed (length-counted, it may hold zero bytes) and its type,
// the token number the text scans as.
class SymbolEntry {
 public:
  SymbolEntry(std::string_view text, int type, int flags) : text_(text), type_(type), flags_(flags) {}
  const char* Text() const { return text_.c_str(); }
  int Length() const { return static_cast<int>(text_.size()); }
  std::string_view View() const { return text_; }
  int Type() const { return type_; }
  void SetType(int type) { type_ = type; }
  int Flags() const { return flags_; }
  void SetFlags(int flags) { flags_ = flags; }

 private:
  std::string text_;
  int type_;
  int flags_;
};

// The symbol table shared by the scanners of a run. Entries never move once installed: tokens
// keep pointers to them in their value words. When case is ignored, only ASCII letters fold, and
// never a byte of a double-byte character (a Shift-JIS trail byte may look like a letter).
class SymbolTable {
 public:
  explicit SymbolTable(bool ignoreCase = false);
  SymbolTable(const SymbolTable&) = delete;
  SymbolTable& operator=(const SymbolTable&) = delete;

  void SetIgnoreCase(bool on);
  bool IgnoresCase() const { return ignoreCase_; }

  // Installs the text with that type; an entry already there takes the new type.
  SymbolEntry* Install(const char* text, int length, int type, int flags = 0);
  // The entry of the text, installed with defaultType when absent.
  SymbolEntry* InstallIfAbsent(const char* text, int length, int defaultType);
  // The entry of the text, or null; nothing is installed.
  SymbolEntry* Lookup(const char* text, int length) const;
  std::size_t Size() const { return map_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    const SymbolTable* table;
    std::size_t operator()(std::string_view s) const;
  };
  struct Equal {
    using is_transparent = void;
    const SymbolTable* table;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  friend struct Hash;
  friend struct Equal;

  bool ignoreCase_;
  std::unordered_map<std::string, std::unique_ptr<SymbolEntry>, Hash, Equal> map_;
};

}  // namespace kit
