#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "corelib/Containers.h"
#include "corelib/String.h"

class TagList;

// One tag of the settings tree: a name, child tags in document order, and a value list.
// In the JSON settings file an object is a tag with children, an array of strings a value list,
// and a string a one-value list.
class Tag {
 public:
  explicit Tag(std::string name = "") : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  String GetName() const { return String(name_); }

  // The child of that name (exact match), or an empty tag that has no children and no values, so
  // that a path of lookups through missing tags ends in an empty tag instead of failing.
  const Tag& operator[](const char* name) const;
  const Tag& operator[](const String& name) const { return (*this)[name.c_str()]; }
  const Tag* Find(const char* name) const;
  bool Has(const char* name) const { return Find(name) != nullptr; }
  bool HasTag(const String& name) const { return Has(name.c_str()); }

  const std::vector<std::unique_ptr<Tag>>& Children() const { return children_; }
  // The children in document order, walked with `TagList::GetNext`.
  TagList GetTags() const;

  // A fresh copy of the value list, never null; empty for a missing tag. Callers may keep or change
  // it without touching the tree.
  SmartPtr<std::vector<String>> GetValuesList() const;
  const std::vector<String>& Values() const { return values_; }

  Tag& AddChild(const std::string& name);
  void AddValue(const String& value) { values_.push_back(value); }
  void Clear() { children_.clear(); values_.clear(); }

 private:
  std::string name_;
  std::vector<std::unique_ptr<Tag>> children_;
  std::vector<String> values_;
};

// A cursor over the children of one tag. The tag must outlive the cursor.
class TagList {
 public:
  explicit TagList(const std::vector<std::unique_ptr<Tag>>& tags) : tags_(&tags) {}
  // The next child, or null after the last one.
  const Tag* GetNext() {
    return next_ < tags_->size() ? (*tags_)[next_++].get() : nullptr;
  }

 private:
  const std::vector<std::unique_ptr<Tag>>* tags_;
  std::size_t next_ = 0;
};

inline TagList Tag::GetTags() const { return TagList(children_); }

// The settings tree of the analysis; empty until a settings file is loaded.
extern Tag Legacy;

// Replaces `Legacy` by the tree of a JSON settings file. On failure `Legacy` is left empty and
// `error` says why (unreadable file, not JSON, a value that is neither object, array of strings
// nor string).
bool LoadSettingsFile(const std::string& path, std::string& error);
bool LoadSettingsText(const std::string& json, std::string& error);
