/*
 * Reads JSON settings into the global tag tree `Legacy`. `LoadSettingsFile` vets the path, reads
 * the bytes and hands them to `LoadSettingsText`, where the SAX parser drives a `TreeBuilder` that
 * fills a local tree; that tree is moved into `Legacy` once the whole text has been accepted. Both
 * loaders clear `Legacy` first, so references and pointers from earlier lookups must not be kept
 * across a load.
 */
#include "settings/Settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include <nlohmann/json.hpp>

Tag Legacy("Legacy");

namespace {

// Built on first use and kept until exit, so a missed lookup can return a reference that a reload
// does not invalidate.
const Tag& EmptyTag() {
  static const Tag empty;
  return empty;
}

// Deeper trees are no settings anyone writes; the bound also keeps the recursive destruction of a
// hostile file's tree off the end of the stack.
constexpr std::size_t kMaxDepth = 64;
constexpr std::size_t kMaxFileBytes = 64u << 20;
constexpr std::size_t kMaxPathInMessage = 200;

// Builds the tag tree straight from the parser's events, so that children keep the order of the
// document and a value of the wrong kind is reported with its path.
class TreeBuilder {
 public:
  using json = nlohmann::json;

  explicit TreeBuilder(Tag& root) : root_(root) {}
  const std::string& Error() const { return error_; }

  bool start_object(std::size_t) {
    if (frames_.empty()) {
      frames_.push_back(Frame{&root_, false, {}});
      return true;
    }
    if (frames_.back().inArray) return Fail("a value list may hold only strings", Path(""));
    return Open(false);
  }
  bool key(std::string& name) {
    if (!frames_.back().names.insert(name).second)
      return Fail("the settings tag is given twice", Path(name));
    // The name arrives one event before its value and waits here until `string` or `Open` creates
    // the tag.
    pendingKey_ = name;
    return true;
  }
  bool end_object() { frames_.pop_back(); return true; }
  bool start_array(std::size_t) {
    if (frames_.empty()) return Fail("the settings file must hold a JSON object", "");
    if (frames_.back().inArray) return Fail("a value list may hold only strings", Path(""));
    return Open(true);
  }
  bool end_array() { frames_.pop_back(); return true; }
  bool string(std::string& value) {
    if (frames_.empty()) return Fail("the settings file must hold a JSON object", "");
    Frame& f = frames_.back();
    // In a list the open frame is the array's own tag, so the string is appended there. As an
    // object's member it gets a new tag: `"Keywords": "FIND"` becomes `Keywords` with one value.
    if (f.inArray)
      f.tag->AddValue(String(value));
    else
      f.tag->AddChild(pendingKey_).AddValue(String(value));
    return true;
  }
  bool null() { return WrongKind(); }
  bool boolean(bool) { return WrongKind(); }
  bool number_integer(json::number_integer_t) { return WrongKind(); }
  bool number_unsigned(json::number_unsigned_t) { return WrongKind(); }
  bool number_float(json::number_float_t, const std::string&) { return WrongKind(); }
  bool binary(json::binary_t&) { return WrongKind(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    // The library's text reads "[json.exception.parse_error.101] parse error at line 1, column 2: ...";
    // its position part is what the reader of the settings file needs.
    std::string text = ex.what();
    const std::string marker = "parse error ";
    const auto at = text.find(marker);
    if (at != std::string::npos) text = text.substr(at + marker.size());
    return Fail("the settings file is not valid JSON: " + text, "");
  }

 private:
  struct Frame {
    // Not owned. It stays valid while siblings are added, because `Tag` holds children through
    // `unique_ptr` and a growing vector moves the pointers, not the tags.
    Tag* tag;
    bool inArray;
    std::unordered_set<std::string> names;  // keys seen in this object, to refuse duplicates
  };

  bool Open(bool array) {
    // The root's frame counts too: with 64 frames open the next object or array is refused, before
    // a tag is added for it.
    if (frames_.size() >= kMaxDepth)
      return Fail("the settings are nested deeper than " + std::to_string(kMaxDepth) + " levels", Path(pendingKey_));
    Tag& child = frames_.back().tag->AddChild(pendingKey_);
    frames_.push_back(Frame{&child, array, {}});
    return true;
  }
  bool WrongKind() {
    if (frames_.empty()) return Fail("the settings file must hold a JSON object", "");
    if (frames_.back().inArray) return Fail("a value list may hold only strings", Path(""));
    return Fail("a settings value must be an object, an array of strings or a string", Path(pendingKey_));
  }
  // The slash-joined names from below the root to the current place.
  std::string Path(const std::string& last) const {
    std::string path;
    // Starts at 1 to leave out the root's name, giving `Cobol/Siemens/Level` for a bad `Level`.
    // For an element of the list `a/b`, `last` is empty and the trailing slash is cut below.
    for (std::size_t i = 1; i < frames_.size(); ++i) path += frames_[i].tag->Name() + "/";
    path += last;
    if (!path.empty() && path.back() == '/') path.pop_back();
    if (path.size() > kMaxPathInMessage) path = path.substr(0, kMaxPathInMessage) + "...";
    return path;
  }
  // The false result goes back through the event method to the parser, which stops there.
  bool Fail(const std::string& what, const std::string& path) {
    error_ = path.empty() ? what : what + " (at \"" + path + "\")";
    return false;
  }

  Tag& root_;
  std::vector<Frame> frames_;
  std::string pendingKey_;
  std::string error_;
};

}  // namespace

const Tag* Tag::Find(const char* name) const {
  if (!name) return nullptr;
  for (const auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

const Tag& Tag::operator[](const char* name) const {
  const Tag* found = Find(name);
  return found ? *found : EmptyTag();
}

SmartPtr<std::vector<String>> Tag::GetValuesList() const {
  return std::make_shared<std::vector<String>>(values_);
}

// Does not look for an existing child of that name; `TreeBuilder::key` refuses duplicates before
// this is reached.
Tag& Tag::AddChild(const std::string& name) {
  children_.push_back(std::make_unique<Tag>(name));
  return *children_.back();
}

bool LoadSettingsText(const std::string& json, std::string& error) {
  Legacy.Clear();
  Tag tree("Legacy");
  TreeBuilder builder(tree);
  const bool ok = nlohmann::json::sax_parse(json, &builder);
  if (!ok) {
    error = builder.Error().empty() ? "the settings file is not valid JSON" : builder.Error();
    return false;
  }
  Legacy = std::move(tree);
  return true;
}

bool LoadSettingsFile(const std::string& path, std::string& error) {
  // Needed here as well, since the early returns below do not get as far as `LoadSettingsText`.
  Legacy.Clear();
  // Checked before opening: opening a FIFO or a device for reading can block for ever.
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    error = std::string("cannot open the settings file: ") + std::strerror(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error = "the settings file is a directory";
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "the settings file is not a regular file";
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) {
    error = "the settings file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::string("cannot open the settings file: ") + std::strerror(errno);
    return false;
  }
  std::ostringstream text;
  // An empty file yields an empty string, which the parser then refuses as invalid JSON.
  text << in.rdbuf();
  if (in.bad()) {
    error = "cannot read the settings file";
    return false;
  }
  return LoadSettingsText(text.str(), error);
}
