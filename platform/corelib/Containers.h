#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "corelib/String.h"

// Shared ownership of the lists DialectCore hands out (declaration lists, value lists): the last
// owner releases the object.
template <class T>
using SmartPtr = std::shared_ptr<T>;

// One entry of a string list.
class StringEntry {
 public:
  explicit StringEntry(const String& text) : text_(text) {}
  explicit StringEntry(String&& text) : text_(std::move(text)) {}
  explicit StringEntry(std::string_view text) : text_(text) {}
  String GetValue() const { return text_; }
  const String& Text() const { return text_; }
  // The text moved out, the entry left empty: for an entry that goes right after.
  String TakeText() { return std::move(text_); }
  StringEntry* next = nullptr;

  // Entries come and go by the hundred thousand in an analysis (every data name written in the
  // source is one): freed entries are kept for the next ones instead of going back to malloc.
  // Inline, so that taking and giving back an entry is a step along the list of free slots.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size);

 private:
  // The slots no entry holds, linked through their first word.
  static void* freeSlots;
  // An allocation that the free slots cannot answer: the next slot never used of the newest block
  // (or of a new one), or malloc for a class derived from StringEntry, which would not fit a slot.
  static void* TakeSlow(std::size_t size);
  static void FreeSlow(void* p);

  String text_;
};

#if !defined(__SANITIZE_ADDRESS__)
inline void* StringEntry::operator new(std::size_t size) {
  void* slot = freeSlots;
  if (size != sizeof(StringEntry) || slot == nullptr) return TakeSlow(size);
  std::memcpy(&freeSlots, slot, sizeof(void*));
  return slot;
}

inline void StringEntry::operator delete(void* p, std::size_t size) {
  if (p == nullptr) return;
  if (size != sizeof(StringEntry)) return FreeSlow(p);
  std::memcpy(p, &freeSlots, sizeof(void*));
  freeSlots = p;
}
#endif

// A singly linked list of strings; `Add` prepends, so entry 0 is the one added last.
template <class Entry, class T>
class ArrayOf {
 public:
  ArrayOf() = default;
  ArrayOf(const ArrayOf& other) { CopyFrom(other); }
  ArrayOf& operator=(const ArrayOf& other) {
    if (this != &other) { Free(); CopyFrom(other); }
    return *this;
  }
  ~ArrayOf() { Free(); }

  Entry* Add(const T& text) { return Link(new Entry(text)); }
  Entry* Add(T&& text) { return Link(new Entry(std::move(text))); }
  // An entry made in place from its bytes: no text is made first and moved in.
  Entry* AddText(std::string_view text) { return Link(new Entry(text)); }
  int GetSize() const {
    int n = 0;
    for (Entry* e = head_; e; e = e->next) ++n;
    return n;
  }
  // Past the end the check is reported and an empty value comes back: the chain is never walked
  // beyond its last entry.
  T operator[](int i) const {
    if (i < 0 || i >= GetSize()) {
      if (!DoDebug()) _CL_ASSERT("DataStructures\\Array", 38, "i<GetSize()");
      return T();
    }
    Entry* e = head_;
    while (i-- > 0) e = e->next;
    return e->GetValue();
  }
  Entry* Head() const { return head_; }

 private:
  Entry* Link(Entry* e) {
    e->next = head_;
    head_ = e;
    ++count_;
    return e;
  }
  void Free() {
    while (head_) {
      Entry* n = head_->next;
      delete head_;
      head_ = n;
    }
    count_ = 0;
  }
  void CopyFrom(const ArrayOf& other) {
    std::vector<T> items;
    for (Entry* e = other.head_; e; e = e->next) items.push_back(e->GetValue());
    for (auto it = items.rbegin(); it != items.rend(); ++it) Add(*it);
  }

  Entry* head_ = nullptr;
  int count_ = 0;
};

// A hash map keyed by pointers: buckets in rows of 256, each bucket a chain. Iteration visits the
// rows in order and each bucket's chain from its head.
template <class K, class V>
class LHMap {
 public:
  static constexpr int kRowSize = 256;

  struct Entry {
    K key;
    V value;
    Entry* next;
  };

  LHMap() { Reset(); }
  LHMap(const LHMap&) = delete;
  LHMap& operator=(const LHMap&) = delete;
  ~LHMap() { FreeAll(); }

  void Insert(K key, V value) {
    if (Entry* e = FindEntry(key)) { e->value = value; return; }
    if (count_ >= limit_) Grow();
    Entry*& head = Bucket(key);
    head = new Entry{key, value, head};
    ++count_;
  }
  V* Find(K key) {
    Entry* e = FindEntry(key);
    return e ? &e->value : nullptr;
  }
  bool Remove(K key) {
    Entry** link = &Bucket(key);
    for (Entry* e = *link; e; link = &e->next, e = e->next) {
      if (e->key != key) continue;
      *link = e->next;
      delete e;
      --count_;
      return true;
    }
    return false;
  }
  // Frees every entry and row and leaves one row of empty buckets. The first row is kept: the
  // run state clears its maps before every program, and a fresh row would be a large allocation.
  void Clear() {
    FreeEntries();
    rows_.resize(1);
    SetOneRow();
  }

  template <class F>
  void ForEach(F f) {
    for (auto& row : rows_)
      for (Entry* head : *row)
        for (Entry* e = head; e; e = e->next) f(e->key, e->value);
  }

  int Count() const { return count_; }
  int BucketCount() const { return buckets_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  unsigned Mask() const { return mask_; }
  unsigned Mask2() const { return mask2_; }
  int Limit() const { return limit_; }

 private:
  using Row = std::vector<Entry*>;

  void AllocateRow(int i) {
    if (static_cast<int>(rows_.size()) <= i) rows_.resize(static_cast<std::size_t>(i) + 1);
    rows_[static_cast<std::size_t>(i)] = std::make_unique<Row>(kRowSize, nullptr);
  }
  void Reset() {
    rows_.clear();
    AllocateRow(0);
    SetOneRow();
  }
  void SetOneRow() {
    buckets_ = kRowSize;
    mask_ = 255;
    mask2_ = 511;
    limit_ = 1280;
    count_ = 0;
  }
  // Every bucket is left empty.
  void FreeEntries() {
    for (auto& row : rows_)
      for (Entry*& head : *row)
        while (head) { Entry* n = head->next; delete head; head = n; }
    count_ = 0;
  }
  void FreeAll() {
    FreeEntries();
    rows_.clear();
  }
  static unsigned Hash(K key) {
    const auto v = reinterpret_cast<std::uintptr_t>(key);
    return static_cast<unsigned>((v >> 4) ^ (v >> 13));
  }
  Entry*& Bucket(K key) {
    const unsigned b = Hash(key) & mask_;
    return (*rows_[b / kRowSize])[b % kRowSize];
  }
  Entry* FindEntry(K key) {
    for (Entry* e = Bucket(key); e; e = e->next)
      if (e->key == key) return e;
    return nullptr;
  }
  void Grow() {
    std::vector<Entry*> all;
    for (auto& row : rows_)
      for (Entry*& head : *row)
        for (Entry* e = head; e;) { Entry* n = e->next; all.push_back(e); e = n; head = nullptr; }
    const int oldRows = RowCount();
    for (int i = oldRows; i < oldRows * 2; ++i) AllocateRow(i);
    buckets_ *= 2;
    mask_ = mask2_;
    mask2_ = mask2_ * 2 + 1;
    limit_ *= 2;
    for (Entry* e : all) {
      Entry*& head = Bucket(e->key);
      e->next = head;
      head = e;
    }
  }

  std::vector<std::unique_ptr<Row>> rows_;
  int buckets_ = 0;
  unsigned mask_ = 0;
  unsigned mask2_ = 0;
  int limit_ = 0;
  int count_ = 0;
};
