// The ELF symbol reader on real modules, hand-made tables and damaged files.
#include "CrashTestSupport.h"

#include "crashreport/debugsym/ElfSymbols.h"

#include <elf.h>

#include <cstring>
#include <iterator>

namespace {

using namespace crashtest;
using debugsym::elf::FindBuildId;
using debugsym::elf::ParseSymbolTable;
using debugsym::elf::ReadSymbolTable;
using debugsym::elf::Symbol;
using debugsym::elf::SymbolTable;

std::string FileContents(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The pointer leads into the table and is valid only while that table lives unchanged.
const Symbol* Named(const SymbolTable& table, const char* name) {
  for (const Symbol& symbol : table.symbols)
    if (symbol.name == name) return &symbol;
  return nullptr;
}

TEST(ElfSymbols, RealModuleGivesHiddenAndExportedFunctionsAndItsBuildId) {
  std::optional<SymbolTable> table = ReadSymbolTable(CRASH_PROBE_A);
  ASSERT_TRUE(table);
  const Symbol* hidden = Named(*table, "CrashProbeHiddenWork");
  ASSERT_NE(hidden, nullptr);
  EXPECT_GT(hidden->size, 0u);
  // The last byte of the function must still resolve to it; the pointers are compared, so an alias
  // with the same range would not pass.
  EXPECT_EQ(table->Find(hidden->value + hidden->size - 1), hidden);
  EXPECT_NE(Named(*table, "CrashProbeMarker"), nullptr);
  EXPECT_TRUE(std::is_sorted(table->symbols.begin(), table->symbols.end(),
                             [](const Symbol& a, const Symbol& b) { return a.value < b.value; }));
  EXPECT_FALSE(table->buildId.empty()) << "the toolchain writes a GNU build-id";
}

TEST(ElfSymbols, FindReturnsOnlyTheSymbolCoveringTheAddress) {
  SymbolTable table;
  // Filled in by hand in ascending order, as Find requires. The inner symbol covers 0x310 to
  // 0x31F, wholly within the outer one at 0x300 to 0x3FF.
  table.symbols = {{0x100, 0x10, "first"}, {0x200, 0, "label"}, {0x300, 0x100, "outer"}, {0x310, 0x10, "inner"}};
  // 0x10F is the last byte of "first" and 0x110 is one past it. 0x315 meets "inner" first on the
  // way back; 0x330 lies 0x20 past the start of "inner", beyond its size of 0x10, so the search
  // steps on to "outer". 0x201 misses the zero-sized label and lies beyond "first" too.
  const std::pair<std::uint64_t, const char*> cases[] = {  // nullptr: no symbol
      {0x50, nullptr},    {0x100, "first"}, {0x10F, "first"},  {0x110, nullptr}, {0x200, "label"},
      {0x201, nullptr},   {0x315, "inner"}, {0x330, "outer"},  {0x3FF, "outer"}, {0x400, nullptr},
  };
  for (auto [address, name] : cases) {
    SCOPED_TRACE(address);
    const Symbol* found = table.Find(address);
    EXPECT_EQ(found != nullptr ? found->name : "(none)", name != nullptr ? name : "(none)");
  }
  EXPECT_EQ(SymbolTable{}.Find(0x100), nullptr);
}

// Lays out one note as header, name and descriptor, the last two padded to four bytes while the
// header keeps their unpadded sizes. The 12-byte header is itself a multiple of four, so padding
// the whole string aligns each part: a 4-byte name and 3-byte descriptor give 19 bytes, padded to
// 20.
std::string Note(std::uint32_t type, std::string_view name, std::string_view descriptor) {
  Elf64_Nhdr header{static_cast<Elf64_Word>(name.size()), static_cast<Elf64_Word>(descriptor.size()), type};
  std::string note(reinterpret_cast<const char*>(&header), sizeof header);
  note += name;
  note.resize((note.size() + 3) & ~std::size_t{3}, '\0');
  note += descriptor;
  note.resize((note.size() + 3) & ~std::size_t{3}, '\0');
  return note;
}

TEST(ElfSymbols, BuildIdIsTheGnuNoteAndDamagedNotesGiveNone) {
  std::string gnu("GNU\0", 4);
  // The first note has the right name but another type, the second the right type but another
  // name. The view made from the "Go" literal stops at its first NUL, so that name has size 2.
  // Only the third note qualifies.
  std::string notes = Note(NT_GNU_ABI_TAG, gnu, std::string(16, '\1')) + Note(NT_GNU_BUILD_ID, "Go\0\0", "xx") +
                      Note(NT_GNU_BUILD_ID, gnu, "\x12\x34\x56");
  EXPECT_EQ(FindBuildId(notes), "\x12\x34\x56");
  EXPECT_EQ(FindBuildId(""), "");
  // The last note takes 20 bytes, so cutting 8 leaves just its header, and its name no longer
  // fits.
  EXPECT_EQ(FindBuildId(notes.substr(0, notes.size() - 8)), "");
  std::string huge = Note(NT_GNU_BUILD_ID, gnu, "ab");
  // The descriptor size now claims almost 4 GiB, which must fail the range check rather than wrap
  // to something small when added to the offset.
  reinterpret_cast<Elf64_Nhdr*>(huge.data())->n_descsz = 0xFFFFFFF0u;
  EXPECT_EQ(FindBuildId(huge), "");
}

TEST(ElfSymbols, FilesThatAreNotElfObjectsGiveNoTable) {
  ScratchDirectory scratch;
  // The literal is split after \x7f because the E would otherwise be read as another hex digit.
  // The 33 bytes written start with the ELF magic but are too short for a 64-byte file header.
  std::ofstream(scratch / "junk.so") << "\x7f" "ELF but then nothing of the rest";
  std::ofstream(scratch / "empty.so");
  // The directory and /dev/null can be opened but are not regular files; the missing file fails at
  // open, and the empty one at the size check.
  for (const fs::path& path : {scratch / "junk.so", scratch / "empty.so", scratch / "missing.so", scratch / "ok",
                               fs::path("/dev/null")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(ReadSymbolTable(path.string()));
  }
  std::string module = FileContents(CRASH_PROBE_A);
  ASSERT_GT(module.size(), sizeof(Elf64_Ehdr));
  // Only one identification byte differs from a module that parses, so the refusal comes from that
  // byte alone.
  std::string otherClass = module;
  otherClass[EI_CLASS] = ELFCLASS32;
  EXPECT_FALSE(ParseSymbolTable(otherClass));
  std::string otherOrder = module;
  otherOrder[EI_DATA] = ELFDATA2MSB;
  EXPECT_FALSE(ParseSymbolTable(otherOrder));
}

TEST(ElfSymbols, DamagedHeadersGiveNoSymbolsInsteadOfReadingOutside) {
  std::string module = FileContents(CRASH_PROBE_A);
  Elf64_Ehdr header;
  std::memcpy(&header, module.data(), sizeof header);

  // Each call starts from a fresh copy of the intact module, so changes do not add up.
  auto withHeader = [&](auto change) {
    std::string copy = module;
    Elf64_Ehdr changed = header;
    change(changed);
    std::memcpy(copy.data(), &changed, sizeof changed);
    return ParseSymbolTable(copy);
  };
  // Bad program headers refuse the whole file, whereas the bad section headers below still give a
  // table, only without symbols.
  EXPECT_FALSE(withHeader([](Elf64_Ehdr& h) { h.e_phoff = ~std::uint64_t{0} - 8; }));
  std::optional<SymbolTable> table = withHeader([](Elf64_Ehdr& h) { h.e_shoff = ~std::uint64_t{0} - 8; });
  ASSERT_TRUE(table);
  EXPECT_TRUE(table->symbols.empty());
  // 65535 headers of 64 bytes would take 4194240 bytes from e_shoff on, more than the probe module
  // is expected to hold.
  table = withHeader([](Elf64_Ehdr& h) { h.e_shnum = 0xFFFF; });
  ASSERT_TRUE(table);
  EXPECT_TRUE(table->symbols.empty());

  // Every section header pointing its data far outside the file.
  std::string sections = module;
  for (unsigned i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr section;
    std::memcpy(&section, sections.data() + header.e_shoff + i * sizeof section, sizeof section);
    section.sh_offset = ~std::uint64_t{0} - 64;
    // Even sections get a link beyond any possible section count, so they fail the link check. Odd
    // ones keep theirs, which lets a symbol table among them get as far as the range check on its
    // data.
    section.sh_link = i % 2 == 0 ? 0xFFFFu : section.sh_link;
    std::memcpy(sections.data() + header.e_shoff + i * sizeof section, &section, sizeof section);
  }
  table = ParseSymbolTable(sections);
  ASSERT_TRUE(table);
  EXPECT_TRUE(table->symbols.empty());

  // Cut short anywhere, or with bytes of its tables overwritten, the file still parses safely.
  for (std::size_t length = 0; length < module.size(); length += 61) ParseSymbolTable(std::string_view(module).substr(0, length));
  // The bytes overwritten lie in the file header and the program and section header tables.
  const std::pair<std::uint64_t, std::uint64_t> tables[] = {
      {0, sizeof header},
      {header.e_phoff, std::uint64_t{header.e_phnum} * sizeof(Elf64_Phdr)},
      {header.e_shoff, std::uint64_t{header.e_shnum} * sizeof(Elf64_Shdr)},
  };
  // A fixed seed makes every run damage the same bytes, so a failure can be repeated. The 32-bit
  // unsigned arithmetic wraps by definition.
  std::uint32_t state = 12345;
  auto next = [&] { return state = state * 1103515245u + 12345u; };
  for (int round = 0; round < 600; ++round) {
    std::string damaged = module;
    for (int flip = 0; flip < 4; ++flip) {
      auto [start, size] = tables[next() % 3];
      // The value comes from the top byte because the low bits of such a generator repeat after
      // short periods. The remainder needs a non-empty table, so the module must have section
      // headers.
      damaged[start + next() % size] = static_cast<char>(next() >> 24);
    }
    // The result is not checked, since damaged bytes may or may not leave a usable table; the call
    // only has to return without crashing.
    ParseSymbolTable(damaged);
  }
}

}  // namespace
