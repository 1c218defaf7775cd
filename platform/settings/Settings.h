#pragma once
#include <memory>
#include <string>
#include <vector>

#include "corelib/Containers.h"
#include "corelib/String.h"

// One tag of the settings tree: a name, child tags in document order, and a value list.
// In the JSON settings file an object is a tag with children, an array of strings a value list,
// and a string a one-value list.
class Tag {
 public:
  explicit Tag(std::string name = "") : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  // The child of that name (exact match), or an empty tag that has no children and no values.
  const Tag& operator[](const char* name) const;
  const Tag* Find(const char* name) const;
  bool Has(const char* name) const { return Find(name) != nullptr; }
  const std::vector<std::unique_ptr<Tag>>& Children() const { return children_; }
  // A fresh copy of the value list; empty for a missing tag.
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

// The settings tree of the analysis; empty until a settings file is loaded.
extern Tag Legacy;

// Replaces `Legacy` by the tree of a JSON settings file. On failure `Legacy` is left empty and
// `error` says why (unreadable file, not JSON, a value that is neither object, array of strings
// nor string).
bool LoadSettingsFile(const std::string& path, std::string& error);
bool LoadSettingsText(const std::string& json, std::string& error);
