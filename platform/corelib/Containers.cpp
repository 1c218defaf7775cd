#include "corelib/Containers.h"

#include <cstdlib>
#include <new>

void* StringEntry::freeSlots = nullptr;

namespace {
// The slots of the newest block that no entry has held yet, handed out in address order. They
// join the free list one at a time, as they are taken: threading a whole block at once would
// touch all its pages before the entries need them.
char* unusedSlots = nullptr;
char* unusedEnd = nullptr;
}  // namespace

void* StringEntry::TakeSlow(std::size_t size) {
  // A slot needs only the entry's own alignment: there is one entry per data name of the source.
  constexpr std::size_t kSlotSize = (sizeof(StringEntry) + alignof(StringEntry) - 1) & ~(alignof(StringEntry) - 1);
  constexpr std::size_t kSlotsPerBlock = 512;
  if (size != sizeof(StringEntry)) {
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
  }
  // Slots are carved from blocks that are never returned: the first slot of a new block is the
  // entry asked for, the others follow it in order once the free ones are used up.
  if (unusedSlots == unusedEnd) {
    char* block = static_cast<char*>(std::malloc(kSlotSize * kSlotsPerBlock));
    if (!block) throw std::bad_alloc();
    unusedSlots = block;
    unusedEnd = block + kSlotSize * kSlotsPerBlock;
  }
  void* slot = unusedSlots;
  unusedSlots += kSlotSize;
  return slot;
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
