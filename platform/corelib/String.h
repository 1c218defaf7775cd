#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The text type of every interface: bytes, with `len` counting characters under the run's encoding
// mode and `size` counting bytes.
class String {
 public:
  static constexpr char kShiftOut = 0x0E;
  static constexpr char kShiftIn = 0x0F;

  String() = default;
  String(const char* text) : text_(text ? text : "") {}  // NOLINT: built from C strings everywhere
  String(const char* text, int length) : text_(text ? std::string(text, length < 0 ? 0 : length) : std::string()) {}
  String(std::string text) : text_(std::move(text)) {}  // NOLINT
  String(std::string_view text) : text_(text) {}        // NOLINT

  // Characters under `cfg.EncodingMode`: 0 counts bytes; 1 counts a leading byte and its follower
  // as one; 2 counts each byte pair between shift-out and shift-in as one, and each shift code as one.
  int len() const;
  int size() const { return static_cast<int>(text_.size()); }
  bool empty() const { return text_.empty(); }

  const char* c_str() const { return text_.c_str(); }
  const char* data() const { return text_.data(); }
  operator const char*() const { return text_.c_str(); }  // NOLINT: for printf and C calls
  const std::string& str() const { return text_; }
  std::string_view view() const { return text_; }
  char operator[](int i) const { return text_[static_cast<std::size_t>(i)]; }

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
  bool Contains(std::string_view part) const { return text_.find(part) != std::string::npos; }

  // Shift codes: balanced when every shift-out is closed by a shift-in before the next one.
  bool CheckSOSIBalance() const;
  // Adds the missing shift-in at the end and drops stray shift-ins; with keepPairs false the
  // double-byte run is closed at its end.
  String& RepairSOSIBalance(bool keepPairs);
  bool HasShiftCodes() const { return text_.find(kShiftOut) != std::string::npos || text_.find(kShiftIn) != std::string::npos; }

  String& operator+=(const String& o) { text_ += o.text_; return *this; }
  String& operator+=(const char* o) { text_ += o ? o : ""; return *this; }
  friend String operator+(const String& a, const String& b) { return String(a.text_ + b.text_); }
  friend String operator+(const String& a, const char* b) { return String(a.text_ + (b ? b : "")); }

  friend bool operator==(const String& a, const String& b) { return a.text_ == b.text_; }
  friend bool operator==(const String& a, const char* b) { return a.text_ == (b ? b : ""); }
  friend bool operator<(const String& a, const String& b) { return a.text_ < b.text_; }

 private:
  std::string text_;
};

bool CheckSOSIBalance(const String& text);
// The decimal digits of a number, at least `width` of them (zero-padded).
String Whole(int value, int width = 0);
