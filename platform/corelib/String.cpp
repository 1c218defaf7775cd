#include "corelib/String.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <new>
#include <stdexcept>

#include "corelib/Config.h"

namespace {

bool IsAsciiLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }

// Calls f(position, isDoubleByte) for every character of the text under the encoding mode.
template <class F>
void ForEachCharacter(std::string_view s, F f) {
  const int mode = cfg.EncodingMode;
  const std::size_t n = s.size();
  bool shifted = false;
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (mode == 1 && IsDBCSLeadingByte(c) && i + 1 < n) {
      f(i, true);
      i += 2;
    } else if (mode == 2 && c == static_cast<unsigned char>(String::kShiftOut)) {
      shifted = true;
      f(i, false);
      ++i;
    } else if (mode == 2 && c == static_cast<unsigned char>(String::kShiftIn)) {
      shifted = false;
      f(i, false);
      ++i;
    } else if (mode == 2 && shifted && i + 1 < n) {
      f(i, true);
      i += 2;
    } else {
      f(i, false);
      ++i;
    }
  }
}

// Whether some character of the text is a double-byte one under the encoding mode: without the
// byte that opens one (a leading byte, a shift-out) every byte is a character of its own.
bool MayHoldDoubleBytes(std::string_view s) {
  const int mode = cfg.EncodingMode;
  if (mode == 1) {
    for (char c : s)
      if (IsDBCSLeadingByte(static_cast<unsigned char>(c))) return true;
    return false;
  }
  if (mode == 2) return s.find(String::kShiftOut) != std::string_view::npos;
  return false;
}

template <class Map>
String MapLetters(std::string_view s, Map map) {
  std::string out(s);
  if (!MayHoldDoubleBytes(s)) {
    for (char& c : out) c = static_cast<char>(map(static_cast<unsigned char>(c)));
    return String(std::move(out));
  }
  ForEachCharacter(s, [&](std::size_t i, bool dbcs) {
    if (!dbcs) out[i] = static_cast<char>(map(static_cast<unsigned char>(s[i])));
  });
  return String(std::move(out));
}

}  // namespace

namespace {

char* TakeFromMalloc(std::size_t room) {
  auto* p = static_cast<char*>(std::malloc(room));
  if (!p) throw std::bad_alloc();
  return p;
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer sees every text as an allocation of its own, so that a use after free is caught.
char* TakeRoomOf(std::size_t room) { return TakeFromMalloc(room); }
void FreeRoomOf(char* p, std::size_t) { std::free(p); }
#else
// A tree holds a hundred thousand texts too long to be kept inside (data names, literals,
// comment lines), most of them a few dozen bytes, and an analysis makes and drops as many again
// on its way: rooms of up to kPooled bytes are carved from blocks in steps of kStep and a freed
// room waits on the list of its step for the next text of that size, instead of a round trip
// through malloc each. The size of a room is known again when it goes (the text's capacity), so
// a room carries no header. The blocks are never returned: the texts of the next analysis take
// the same rooms.
constexpr std::size_t kStep = 8;
constexpr std::size_t kPooled = 128;
constexpr std::size_t kTextBlockSize = 64 * 1024;

struct TextRooms {
  char* next = nullptr;
  char* end = nullptr;
  void* free[kPooled / kStep + 1] = {};  // by size in steps; linked through the room's first word
};
TextRooms rooms;

char* TakeRoomOf(std::size_t room) {
  if (room > kPooled) return TakeFromMalloc(room);
  const std::size_t steps = (room + kStep - 1) / kStep;
  if (void* p = rooms.free[steps]) {
    std::memcpy(&rooms.free[steps], p, sizeof(void*));
    return static_cast<char*>(p);
  }
  const std::size_t rounded = steps * kStep;
  if (static_cast<std::size_t>(rooms.end - rooms.next) < rounded) {
    // The tail of the old block (less than one room) is left unused.
    rooms.next = TakeFromMalloc(kTextBlockSize);
    rooms.end = rooms.next + kTextBlockSize;
  }
  char* p = rooms.next;
  rooms.next += rounded;
  return p;
}

void FreeRoomOf(char* p, std::size_t room) {
  if (room > kPooled) return std::free(p);
  const std::size_t steps = (room + kStep - 1) / kStep;
  std::memcpy(p, &rooms.free[steps], sizeof(void*));
  rooms.free[steps] = p;
}
#endif

// Room for n bytes and the NUL; a text of 2 GiB or more is refused as std::string refuses one
// past its limit.
char* TakeRoom(std::size_t n) {
  if (n >= 0x80000000u) throw std::length_error("String: text too long");
  return TakeRoomOf(n + 1);
}

}  // namespace

void String::ReleaseHeap() { FreeRoomOf(HeapData(), Capacity() + 1); }

namespace {

// Copies n bytes, n at least 16, without a call for the texts of up to 64 bytes that most heap
// texts are: two blocks of 16 or 32 bytes, from the start and to the end, overlapping.
void CopyLongText(char* to, const char* from, std::size_t n) {
  if (n <= 32) {
    char head[16], tail[16];
    std::memcpy(head, from, 16);
    std::memcpy(tail, from + n - 16, 16);
    std::memcpy(to, head, 16);
    std::memcpy(to + n - 16, tail, 16);
  } else if (n <= 64) {
    char head[32], tail[32];
    std::memcpy(head, from, 32);
    std::memcpy(tail, from + n - 32, 32);
    std::memcpy(to, head, 32);
    std::memcpy(to + n - 32, tail, 32);
  } else {
    std::memcpy(to, from, n);
  }
}

}  // namespace

void String::InitHeap(const char* p, std::size_t n) {
  char* room = TakeRoom(n);
  CopyLongText(room, p, n);
  SetHeap(room, n, n);
}

void String::Assign(const char* p, std::size_t n) {
  if (n <= kInline) {
    char kept[kInline];
    if (n) std::memcpy(kept, p, n);
    Release();
    if (n) std::memcpy(bytes_, kept, n);
    SetInline(n);
  } else if (OnHeap() && n <= Capacity()) {
    std::memmove(HeapData(), p, n);
    SetHeapSize(n);
  } else {
    char* room = TakeRoom(n);
    std::memcpy(room, p, n);
    Release();
    SetHeap(room, n, n);
  }
}

void String::Append(const char* p, std::size_t n) {
  const std::size_t size = Size();
  const std::size_t total = size + n;
  if (n == 0) return;
  if (total <= kInline) {
    std::memcpy(bytes_ + size, p, n);  // no overlap: the new bytes go past the text's end
    SetInline(total);
  } else if (OnHeap() && total <= Capacity()) {
    std::memcpy(HeapData() + size, p, n);
    SetHeapSize(total);
  } else {
    // Grows as std::string does, so that a text built piece by piece is copied a few times only.
    const std::size_t held = OnHeap() ? Capacity() : kInline;
    const std::size_t capacity = std::max(total, std::min<std::size_t>(2 * held, 0x7FFFFFFFu));
    char* room = TakeRoom(capacity);
    std::memcpy(room, data(), size);
    std::memcpy(room + size, p, n);  // p may lie in the old room, which goes only now
    Release();
    SetHeap(room, total, capacity);
  }
}

int String::len() const {
  if (cfg.EncodingMode == 0) return size();
  int count = 0;
  ForEachCharacter(view(), [&](std::size_t, bool) { ++count; });
  return count;
}

String String::Upper() const {
  return MapLetters(view(), [](unsigned char c) { return IsAsciiLower(c) ? c - 'a' + 'A' : c; });
}

String String::Lower() const {
  return MapLetters(view(), [](unsigned char c) { return IsAsciiUpper(c) ? c - 'A' + 'a' : c; });
}

String String::Substr(int start, int count) const {
  const int n = size();
  if (start < 0) start = 0;
  if (start >= n || count == 0) return String();
  if (count < 0 || count > n - start) count = n - start;
  return String(view().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count)));
}

String& String::Cut(int start, int count) {
  const int n = size();
  if (start < 0) start = 0;
  if (start >= n || count == 0) {
    Assign(data(), 0);
    return *this;
  }
  if (count < 0 || count > n - start) count = n - start;
  Assign(data() + start, static_cast<std::size_t>(count));
  return *this;
}

String String::Trunc() const {
  const std::string_view text = view();
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return String();
  const auto last = text.find_last_not_of(" \t");
  return String(text.substr(first, last - first + 1));
}

bool String::isSame(const char* other) const {
  const std::string_view text = view();
  if (!other) return text.empty();
  std::size_t i = 0;
  for (; i < text.size() && other[i]; ++i) {
    unsigned char a = static_cast<unsigned char>(text[i]);
    unsigned char b = static_cast<unsigned char>(other[i]);
    if (IsAsciiLower(a)) a = static_cast<unsigned char>(a - 'a' + 'A');
    if (IsAsciiLower(b)) b = static_cast<unsigned char>(b - 'a' + 'A');
    if (a != b) return false;
  }
  return i == text.size() && other[i] == '\0';
}

bool String::toInt(int& target, int base) const {
  const std::string t = Trunc().str();
  if (t.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(t.c_str(), &end, base);
  if (errno != 0 || end == t.c_str() || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
  target = static_cast<int>(v);
  return true;
}

int String::Find(char c, int from) const {
  if (from < 0) from = 0;
  const auto p = view().find(c, static_cast<std::size_t>(from));
  return p == std::string_view::npos ? -1 : static_cast<int>(p);
}

int String::FindLast(char c) const {
  const auto p = view().rfind(c);
  return p == std::string_view::npos ? -1 : static_cast<int>(p);
}

bool String::CheckSOSIBalance() const {
  // Most texts hold no shift code at all.
  const std::string_view text = view();
  if (std::memchr(text.data(), kShiftOut, text.size()) == nullptr &&
      std::memchr(text.data(), kShiftIn, text.size()) == nullptr)
    return true;
  bool shifted = false;
  for (char c : text) {
    if (c == kShiftOut) {
      if (shifted) return false;
      shifted = true;
    } else if (c == kShiftIn) {
      if (!shifted) return false;
      shifted = false;
    }
  }
  return !shifted;
}

String& String::RepairSOSIBalance(bool keepPairs) {
  std::string out;
  out.reserve(Size() + 1);
  bool shifted = false;
  for (char c : view()) {
    if (c == kShiftOut) {
      if (shifted && !keepPairs) continue;  // a second shift-out inside a run is dropped
      if (shifted) out.push_back(kShiftIn);
      shifted = true;
    } else if (c == kShiftIn) {
      if (!shifted) continue;  // a shift-in with nothing to close
      shifted = false;
    }
    out.push_back(c);
  }
  if (shifted) {
    // A literal ends with its closing quote: keep it last.
    if (!out.empty() && (out.back() == '"' || out.back() == '\'')) {
      out.insert(out.end() - 1, kShiftIn);
    } else {
      out.push_back(kShiftIn);
    }
  }
  Assign(out.data(), out.size());
  return *this;
}

bool CheckSOSIBalance(const String& text) { return text.CheckSOSIBalance(); }

String Whole(int value, int width) {
  std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
  while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
  if (value < 0) digits.insert(digits.begin(), '-');
  return String(std::move(digits));
}
