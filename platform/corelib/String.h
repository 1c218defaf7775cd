#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "corelib/WordLoads.h"

// The text type of every interface: bytes, with `len` counting characters under the run's encoding
// mode and `size` counting bytes.
class String {
 public:
  static constexpr char kShiftOut = 0x0E;
  static constexpr char kShiftIn = 0x0F;

  String() { Clear(); }
  String(const char* text) { Init(text, text ? std::strlen(text) : 0); }  // NOLINT: built from C strings everywhere
  String(const char* text, int length) { Init(text, text && length > 0 ? static_cast<std::size_t>(length) : 0); }
  String(const std::string& text) { Init(text.data(), text.size()); }  // NOLINT
  String(std::string_view text) { Init(text.data(), text.size()); }    // NOLINT
  String(const String& other) {
    if (other.OnHeap()) {
      InitHeap(other.HeapData(), other.Size());
    } else {
      std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    }
  }
  String(String&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.Clear();
  }
  String& operator=(const String& other) {
    if (this != &other) Assign(other.data(), other.Size());
    return *this;
  }
  String& operator=(String&& other) noexcept {
    if (this != &other) {
      Release();
      std::memcpy(bytes_, other.bytes_, sizeof bytes_);
      other.Clear();
    }
    return *this;
  }
  ~String() { Release(); }

  // The byte of a String whose top bit (kOnHeapMark) says that its text is on the heap: the
  // release of a tree reads it for several texts at once (NodeHeap::ReleaseAll).
  static constexpr std::size_t kFormByte = 15;
  static constexpr char kOnHeapMark = static_cast<char>(0x80);

  // Characters under `cfg.EncodingMode`: 0 counts bytes; 1 counts a leading byte and its follower
  // as one; 2 counts each byte pair between shift-out and shift-in as one, and each shift code as one.
  int len() const;
  int size() const { return static_cast<int>(Size()); }
  bool empty() const { return Size() == 0; }

  const char* c_str() const { return data(); }
  const char* data() const { return OnHeap() ? HeapData() : reinterpret_cast<const char*>(bytes_); }
  operator const char*() const { return data(); }  // NOLINT: for printf and C calls
  std::string str() const { return std::string(data(), Size()); }
  std::string_view view() const { return std::string_view(data(), Size()); }
  char operator[](int i) const { return data()[i]; }

  // ASCII letters only; the bytes of a double-byte character are never touched.
  String Upper() const;
  String Lower() const;
  // Bytes from start, count bytes (clipped to the text).
  String Substr(int start, int count = -1) const;
  // The same bytes as Substr, kept in place: no new text is made.
  String& Cut(int start, int count = -1);
  // Without leading and trailing blanks.
  String Trunc() const;
  // Case-blind equality of ASCII letters.
  bool isSame(const char* other) const;
  bool isSame(const String& other) const { return isSame(other.c_str()); }
  // Reads the whole text as a number in base; false (target unchanged) when it is not one.
  bool toInt(int& target, int base = 10) const;

  bool StartsWith(std::string_view prefix) const { return view().substr(0, prefix.size()) == prefix; }
  int Find(char c, int from = 0) const;
  int FindLast(char c) const;
  bool Contains(std::string_view part) const { return view().find(part) != std::string_view::npos; }

  // Shift codes: balanced when every shift-out is closed by a shift-in before the next one.
  bool CheckSOSIBalance() const;
  // Adds the missing shift-in at the end and drops stray shift-ins; with keepPairs false the
  // double-byte run is closed at its end.
  String& RepairSOSIBalance(bool keepPairs);
  bool HasShiftCodes() const {
    return view().find(kShiftOut) != std::string_view::npos || view().find(kShiftIn) != std::string_view::npos;
  }

  String& operator+=(const String& o) { Append(o.data(), o.Size()); return *this; }
  String& operator+=(const char* o) { if (o) Append(o, std::strlen(o)); return *this; }
  friend String operator+(const String& a, const String& b) { String r(a); r += b; return r; }
  friend String operator+(const String& a, const char* b) { String r(a); r += b; return r; }

  friend bool operator==(const String& a, const String& b) { return a.view() == b.view(); }
  friend bool operator==(const String& a, const char* b) { return a.view() == std::string_view(b ? b : ""); }
  friend bool operator<(const String& a, const String& b) { return a.view() < b.view(); }

 private:
  // Two words: a tree holds several texts a line (names, literals, pictures), and most are
  // short. A text of up to kInline bytes is held inside, its last byte counting the bytes left
  // unused, so that a text of kInline bytes ends in the NUL that byte then is. A longer text is on
  // the heap: its address, its size and its capacity, whose top bit (that of the last byte)
  // marks the form. Every text ends in a NUL.
  static constexpr std::size_t kInline = 15;
  static constexpr std::uint32_t kOnHeap = 0x80000000u;
  static_assert(std::endian::native == std::endian::little, "the form mark is the last byte's top bit");

  static_assert(kFormByte == kInline);
  bool OnHeap() const { return (bytes_[kInline] & 0x80) != 0; }
  std::size_t Size() const { return OnHeap() ? Word(8) : kInline - bytes_[kInline]; }
  std::size_t Capacity() const { return Word(12) & ~kOnHeap; }
  char* HeapData() const {
    char* p;
    std::memcpy(&p, bytes_, sizeof p);
    return p;
  }
  std::uint32_t Word(int at) const {
    std::uint32_t w;
    std::memcpy(&w, bytes_ + at, sizeof w);
    return w;
  }
  void Clear() {
    bytes_[0] = 0;
    bytes_[kInline] = kInline;
  }
  // Makes the text of a String being constructed.
  void Init(const char* p, std::size_t n) {
    if (n > kInline) return InitHeap(p, n);
    core::CopyShortText(reinterpret_cast<char*>(bytes_), p, n);
    SetInline(n);
  }
  void InitHeap(const char* p, std::size_t n);
  void Release() {
    if (OnHeap()) ReleaseHeap();
  }
  // Gives the room of a text on the heap back; its size is the capacity and the NUL.
  void ReleaseHeap();
  void SetInline(std::size_t n) {
    bytes_[n] = 0;
    bytes_[kInline] = static_cast<unsigned char>(kInline - n);
  }
  // Here rather than in String.cpp: the compiler never inlines an exported function of a shared
  // library into the library's own callers, and every text put on the heap sets these.
  void SetHeap(char* p, std::size_t n, std::size_t capacity) {
    std::memcpy(bytes_, &p, sizeof p);
    SetHeapSize(n);
    const auto word = static_cast<std::uint32_t>(capacity) | kOnHeap;
    std::memcpy(bytes_ + 12, &word, sizeof word);
  }
  void SetHeapSize(std::size_t n) {
    const auto size = static_cast<std::uint32_t>(n);
    std::memcpy(bytes_ + 8, &size, sizeof size);
    HeapData()[n] = '\0';
  }
  // The bytes may lie inside this text.
  void Assign(const char* p, std::size_t n);
  void Append(const char* p, std::size_t n);

  alignas(8) unsigned char bytes_[16];
};

static_assert(sizeof(String) == 16);

bool CheckSOSIBalance(const String& text);
// The decimal digits of a number, at least `width` of them (zero-padded).
String Whole(int value, int width = 0);
