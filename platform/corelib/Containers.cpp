#include "corelib/Containers.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer sees every entry as an allocation of its own, so that a use after free is caught.
void* StringEntry::operator new(std::size_t size) {
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}

void StringEntry::operator delete(void* p, std::size_t) { std::free(p); }
#else
namespace {

// Entries are carved from blocks that are never returned; a freed entry goes onto a free list
// that the next allocation takes from.
struct FreeEntry {
  FreeEntry* next;
};

// A slot needs only the entry's own alignment: there is one entry per data name of the source.
constexpr std::size_t kSlotSize = (sizeof(StringEntry) + alignof(StringEntry) - 1) & ~(alignof(StringEntry) - 1);
constexpr std::size_t kSlotsPerBlock = 512;

FreeEntry* freeEntries = nullptr;

void AddBlock() {
  char* block = static_cast<char*>(std::malloc(kSlotSize * kSlotsPerBlock));
  if (!block) throw std::bad_alloc();
  for (std::size_t i = kSlotsPerBlock; i-- > 0;) {
    auto* slot = reinterpret_cast<FreeEntry*>(block + i * kSlotSize);
    slot->next = freeEntries;
    freeEntries = slot;
  }
}

}  // namespace

void* StringEntry::operator new(std::size_t size) {
  // A class derived from StringEntry would not fit a slot.
  if (size != sizeof(StringEntry)) {
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
  }
  if (freeEntries == nullptr) AddBlock();
  FreeEntry* slot = freeEntries;
  freeEntries = slot->next;
  return slot;
}

void StringEntry::operator delete(void* p, std::size_t size) {
  if (p == nullptr) return;
  if (size != sizeof(StringEntry)) {
    std::free(p);
    return;
  }
  auto* slot = static_cast<FreeEntry*>(p);
  slot->next = freeEntries;
  freeEntries = slot;
}
#endif
