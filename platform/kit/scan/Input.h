#pragma once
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
  // '_' to '-': a lent preprocessed text is given back on that ground). A NUL byte always
  // follows the last byte of the text.
  char* Begin() { return text_.data(); }
  char* End() { return text_.data() + text_.size(); }
  std::size_t Size() const { return text_.size(); }
  // Offset of the next unread byte as of the last time the scanner left this input, moved in it
  // on request, or rewound it; the scanner reads it when the input becomes current again.
  std::size_t position = 0;

  void Rewind() { position = 0; }
  void Close() {
    text_.clear();
    text_.shrink_to_fit();
    position = 0;
    open_ = false;
  }
  // Closes the input and hands its text, as the scanner left it, to the caller.
  std::string TakeText() {
    std::string text = std::move(text_);
    Close();
    return text;
  }

 protected:
  void SetText(std::string text) {
    text_ = std::move(text);
    position = 0;
    open_ = true;
  }

 private:
  Kind kind_;
  Input* enclosing_;
  std::string text_;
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
