#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

// One input of a scanner: its whole text in one buffer, and the place where scanning stands in it.
// Inputs chain: a nested input (a copybook, a host-variable text) names the input it was opened
// inside, and the scanner returns there when the nested one is closed.
class Input {
 public:
  enum class Kind { File, String };

  explicit Input(Kind kind, Input* enclosing = nullptr) : kind_(kind), enclosing_(enclosing) {}
  virtual ~Input() = default;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  Kind GetKind() const { return kind_; }
  Input* Enclosing() const { return enclosing_; }
  bool IsOpen() const { return open_; }

  // The buffer is writable: scanner actions may recode a token's bytes in place (only a word's
  // '_' to '-'). A NUL byte always follows the last byte of the text.
  char* Begin() { return text_.data(); }
  char* End() { return text_.data() + text_.size(); }
  std::size_t Size() const { return text_.size(); }
  // Offset of the next unread byte as of the last time the scanner left this input, moved in it
  // on request, or rewound it; the scanner reads it when the input becomes current again.
  std::size_t position = 0;

  // A text read once and partly given back (ReleaseBefore) cannot be read again: rewound, it is
  // empty.
  void Rewind() {
    position = 0;
    if (released_ != 0) DropText();
  }
  void Close() {
    DropText();
    open_ = false;
  }

  // An input read once from start to end may give the memory of the text behind the scanner
  // back to the system while it reads on: a large program's text is then not held whole while
  // its tree is built. Off until asked for; a text that may be read again must not ask.
  void ReleaseAsRead() { releaseAsRead_ = true; }
  bool ReleasesAsRead() const { return releaseAsRead_; }
  // The scanner stands at `offset` and reads nothing before it again: the whole pages of the
  // text before it, bar a margin, are given back once there are enough of them to be worth a
  // call. Those bytes are gone (they read as zero). Returns the offset at which the next call
  // can give back more; kNoRelease when this input gives nothing back.
  static constexpr std::size_t kNoRelease = static_cast<std::size_t>(-1);
  std::size_t ReleaseBefore(std::size_t offset);
 protected:
  void SetText(std::string text) {
    text_ = std::move(text);
    position = 0;
    released_ = 0;
    open_ = true;
  }

 private:
  void DropText() {
    text_.clear();
    text_.shrink_to_fit();
    position = 0;
    released_ = 0;
  }

  Kind kind_;
  Input* enclosing_;
  std::string text_;
  std::size_t released_ = 0;  // the text before this offset has been given back
  bool releaseAsRead_ = false;
  bool open_ = false;
};

// A file read whole when it is opened.
class FileInput : public Input {
 public:
  explicit FileInput(Input* enclosing = nullptr) : Input(Kind::File, enclosing) {}
  // Mode 0 reads the file as bytes. False (and nothing open) when the file cannot be read; the
  // reason is in LastError().
  bool Open(const std::string& name, int mode = 0);
  // Opens the file's text that the caller holds already (written by it just before), as Open
  // would read it.
  void OpenText(const std::string& name, std::string text) {
    name_ = name;
    error_.clear();
    SetText(std::move(text));
  }
  const std::string& Name() const { return name_; }
  const std::string& LastError() const { return error_; }

 private:
  std::string name_;
  std::string error_;
};

// A text given by the caller (a host-variable name).
class StringInput : public Input {
 public:
  explicit StringInput(Input* enclosing = nullptr) : Input(Kind::String, enclosing) {}
  explicit StringInput(std::string_view text, Input* enclosing = nullptr) : Input(Kind::String, enclosing) {
    SetText(std::string(text));
  }
  void SetString(const char* text, int length) { SetText(std::string(text ? text : "", text && length > 0 ? static_cast<std::size_t>(length) : 0)); }
};

}  // namespace kit
