#include "corelib/Containers.h"

#include <cstdlib>
#include <new>

void* StringEntry::freeSlots = nullptr;

void* StringEntry::TakeSlow(std::size_t size) {
  // A slot needs only the entry's own alignment: there is one entry per data name of the source.
  constexpr std::size_t kSlotSize = (sizeof(StringEntry) + alignof(StringEntry) - 1) & ~(alignof(StringEntry) - 1);
  constexpr std::size_t kSlotsPerBlock = 512;
  if (size != sizeof(StringEntry)) {
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
  }
  // Slots are carved from blocks that are never returned: the first slot of a new block is the
  // entry asked for, the others join the free ones.
  char* block = static_cast<char*>(std::malloc(kSlotSize * kSlotsPerBlock));
  if (!block) throw std::bad_alloc();
  for (std::size_t i = kSlotsPerBlock; i-- > 1;) {
    void* slot = block + i * kSlotSize;
    std::memcpy(slot, &freeSlots, sizeof(void*));
    freeSlots = slot;
  }
  return block;
}

void StringEntry::FreeSlow(void* p) { std::free(p); }

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer sees every entry as an allocation of its own, so that a use after free is caught.
void* StringEntry::operator new(std::size_t size) {
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}

void StringEntry::operator delete(void* p, std::size_t) { std::free(p); }
#endif
