#pragma once
// Function and object symbols of an ELF file, for naming addresses that the dynamic symbol table
// does not cover (a plug-in exports three functions; everything else is hidden). The file is
// untrusted input: every offset and count is checked against its size, and a file that is not a
// well-formed 64-bit little-endian ELF object gives no table.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace debugsym {
namespace elf __attribute__((visibility("hidden"))) {

struct Symbol {
  std::uint64_t value = 0;  // link-time address
  std::uint64_t size = 0;
  std::string name;
};

struct SymbolTable {
  std::uint64_t lowestLoadAddress = 0;  // link-time address of the first loadable segment
  std::string buildId;                  // raw bytes of the GNU build-id note; empty without one
  std::vector<Symbol> symbols;          // by value

  // The symbol covering a link-time address (a zero-sized symbol covers its own address only).
  const Symbol* Find(std::uint64_t address) const;
};

// Files above this size are not read.
inline constexpr std::uint64_t kMaxElfFileSize = std::uint64_t{512} << 20;

std::optional<SymbolTable> ReadSymbolTable(const std::string& fileName);
std::optional<SymbolTable> ParseSymbolTable(std::string_view image);

// The descriptor of the first GNU build-id note in a run of ELF notes; empty without one.
std::string FindBuildId(std::string_view notes);

}  // namespace elf
}  // namespace debugsym
