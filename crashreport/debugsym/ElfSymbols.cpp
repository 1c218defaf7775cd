/*
 * Reads the symbols of an ELF image into a list sorted by address, and finds the entry that covers
 * a given address. ReadSymbolTable loads a file into memory and passes the bytes to
 * ParseSymbolTable, which takes the load address and build-id from the program headers and then
 * the symbols from the section headers. Offsets found in the image go through ReadRecord or FitsIn
 * before the bytes are used. Find works by binary search, so it needs the order that
 * ParseSymbolTable sets up last. Names are copied, so a table outlives the image it came from.
 */
#include "crashreport/debugsym/ElfSymbols.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace debugsym::elf {
namespace {

// Copies a record out of the image when it lies wholly inside it; the image has no alignment.
template <typename Record>
bool ReadRecord(std::string_view image, std::uint64_t offset, Record& record) {
  // The offset is compared first so that the subtraction cannot wrap; offset + sizeof(Record)
  // could wrap for an offset near 2^64.
  if (offset > image.size() || image.size() - offset < sizeof(Record)) return false;
  std::memcpy(&record, image.data() + offset, sizeof(Record));
  return true;
}

// With an image of 100 bytes, offset 96 and size 4 fit but size 5 does not; an empty range at
// offset 100 still fits.
bool FitsIn(std::string_view image, std::uint64_t offset, std::uint64_t size) {
  return offset <= image.size() && size <= image.size() - offset;
}

// Rounds up to a multiple of four: 4 stays 4, 5 becomes 8. Callers pass 32-bit note fields widened
// to 64 bits, so the addition cannot wrap.
std::uint64_t AlignNote(std::uint64_t size) { return (size + 3) & ~std::uint64_t{3}; }

void ReadSymbols(std::string_view image, const Elf64_Shdr& table, const Elf64_Shdr& strings,
                 std::vector<Symbol>& out) {
  if (table.sh_entsize != sizeof(Elf64_Sym) || !FitsIn(image, table.sh_offset, table.sh_size)) return;
  if (!FitsIn(image, strings.sh_offset, strings.sh_size)) return;
  std::string_view names = image.substr(strings.sh_offset, strings.sh_size);
  std::uint64_t count = table.sh_size / sizeof(Elf64_Sym);
  // Entry 0 of an ELF symbol table is the reserved null symbol.
  for (std::uint64_t i = 1; i < count; ++i) {
    Elf64_Sym symbol;
    if (!ReadRecord(image, table.sh_offset + i * sizeof(Elf64_Sym), symbol)) return;
    unsigned type = ELF64_ST_TYPE(symbol.st_info);
    if (type != STT_FUNC && type != STT_OBJECT && type != STT_GNU_IFUNC) continue;
    // Undefined symbols are imports with no address in this file. The st_name check also keeps
    // substr below from throwing.
    if (symbol.st_shndx == SHN_UNDEF || symbol.st_name >= names.size()) continue;
    std::string_view rest = names.substr(symbol.st_name);
    std::size_t end = rest.find('\0');
    // A name must be ended by a NUL inside the string table, so one that runs off its end is
    // skipped like an empty one.
    if (end == std::string_view::npos || end == 0) continue;
    out.push_back({symbol.st_value, symbol.st_size, std::string(rest.substr(0, end))});
  }
}

}  // namespace

const Symbol* SymbolTable::Find(std::uint64_t address) const {
  // Finds the first symbol above the address. All those before it start at or below the address,
  // so the offset computed in the loop cannot wrap.
  auto after = std::upper_bound(symbols.begin(), symbols.end(), address,
                                [](std::uint64_t a, const Symbol& s) { return a < s.value; });
  // Aliases and nested symbols sit just below; a few steps back are enough for real files.
  for (int steps = 0; after != symbols.begin() && steps < 64; ++steps) {
    --after;
    std::uint64_t offset = address - after->value;
    if (after->size == 0 ? offset == 0 : offset < after->size) return &*after;
  }
  return nullptr;
}

std::string FindBuildId(std::string_view notes) {
  std::uint64_t offset = 0;
  while (true) {
    Elf64_Nhdr header;
    // This is also the normal way out: each pass moves on by at least one header, so the loop ends
    // when no whole header is left.
    if (!ReadRecord(notes, offset, header)) return {};
    std::uint64_t nameAt = offset + sizeof header;
    std::uint64_t descAt = nameAt + AlignNote(header.n_namesz);
    // The name must fit with its padding because the descriptor starts after it; the descriptor is
    // checked unpadded, so a last note may lack its trailing padding.
    if (!FitsIn(notes, nameAt, AlignNote(header.n_namesz)) || !FitsIn(notes, descAt, header.n_descsz)) return {};
    // The name size counts the terminating NUL, hence 4, and the explicit length makes the
    // comparison include it.
    if (header.n_type == NT_GNU_BUILD_ID && header.n_namesz == 4 &&
        notes.substr(nameAt, 4) == std::string_view("GNU\0", 4))
      return std::string(notes.substr(descAt, header.n_descsz));
    offset = descAt + AlignNote(header.n_descsz);
  }
}

std::optional<SymbolTable> ParseSymbolTable(std::string_view image) {
  Elf64_Ehdr header;
  if (!ReadRecord(image, 0, header)) return std::nullopt;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_ident[EI_DATA] != ELFDATA2LSB)
    return std::nullopt;

  SymbolTable table;
  bool haveLoad = false;
  if (header.e_phentsize == sizeof(Elf64_Phdr))
    for (unsigned i = 0; i < header.e_phnum; ++i) {
      Elf64_Phdr segment;
      if (!ReadRecord(image, header.e_phoff + std::uint64_t{i} * sizeof segment, segment)) return std::nullopt;
      // As the loader computes the module base: segments that occupy memory.
      if (segment.p_type == PT_LOAD && segment.p_memsz != 0 && (!haveLoad || segment.p_vaddr < table.lowestLoadAddress)) {
        table.lowestLoadAddress = segment.p_vaddr;
        haveLoad = true;
      }
      if (segment.p_type == PT_NOTE && table.buildId.empty() && FitsIn(image, segment.p_offset, segment.p_filesz))
        table.buildId = FindBuildId(image.substr(segment.p_offset, segment.p_filesz));
    }
  // Without a loadable segment there is no base to which run-time addresses could be related.
  if (!haveLoad) return std::nullopt;

  // From here on, unusable section headers cost only the symbols; the load address and build-id
  // are still returned.
  if (header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shnum == 0 ||
      !FitsIn(image, header.e_shoff, std::uint64_t{header.e_shnum} * sizeof(Elf64_Shdr)))
    return table;
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  for (unsigned i = 0; i < header.e_shnum; ++i)
    if (!ReadRecord(image, header.e_shoff + std::uint64_t{i} * sizeof(Elf64_Shdr), sections[i])) return table;
  // The full table when the file has one, else the dynamic one a stripped file keeps.
  for (std::uint32_t wanted : {SHT_SYMTAB, SHT_DYNSYM}) {
    for (const Elf64_Shdr& section : sections)
      if (section.sh_type == wanted && section.sh_link < sections.size() &&
          sections[section.sh_link].sh_type == SHT_STRTAB)
        ReadSymbols(image, section, sections[section.sh_link], table.symbols);
    if (!table.symbols.empty()) break;
  }
  // Stable, so symbols with equal addresses keep their file order. Find walks backwards and so
  // returns the last of them that covers the address.
  std::stable_sort(table.symbols.begin(), table.symbols.end(),
                   [](const Symbol& a, const Symbol& b) { return a.value < b.value; });
  return table;
}

// Read, not mapped: a file truncated by someone else while it is parsed must not end the
// process with SIGBUS.
std::optional<SymbolTable> ReadSymbolTable(const std::string& fileName) {
  // O_NONBLOCK keeps the open from waiting on a FIFO without a writer, and O_NOCTTY keeps a
  // terminal from becoming the controlling one. What kind of file it is gets checked only after
  // opening, on the descriptor itself.
  int descriptor = open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (descriptor < 0) return std::nullopt;
  struct stat status {};
  std::string image;
  bool complete = false;
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
      static_cast<std::uint64_t>(status.st_size) <= kMaxElfFileSize) {
    image.resize(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < image.size()) {
      ssize_t got = read(descriptor, image.data() + done, image.size() - done);
      if (got < 0 && errno == EINTR) continue;
      // Zero means the file has become shorter than fstat reported; the partial image is then
      // dropped.
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    complete = done == image.size();
  }
  close(descriptor);
  if (!complete) return std::nullopt;
  return ParseSymbolTable(image);
}

}  // namespace debugsym::elf
