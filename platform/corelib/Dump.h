#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "corelib/CNode.h"

// Writes a tree as indented text: one line per node with its class and span, fields indented
// below it, children below their field name. A span is " @FILE:LINE.COLUMN-LINE.COLUMN" in
// message form (lines and byte columns from 1, the end the last byte of the node); the end is
// written "FILE:LINE.COLUMN" when it lies in another file than the start.
class TextDumpSink : public DumpSink {
 public:
  explicit TextDumpSink(std::ostream& out, bool positions = true) : out_(out), positions_(positions) {}
  void BeginNode(const CNode& node) override;
  void Field(const char* name, const std::string& value) override;
  void Field(const char* name, long long value) override;
  void Child(const char* name, const CNode* child) override;
  void Reference(const char* name, const CNode* target) override;
  void EndNode(const CNode& node) override;

 private:
  void Indent();
  std::ostream& out_;
  bool positions_;
  int depth_ = 0;
  const char* pendingName_ = nullptr;
};

// Writes a tree as JSON: {"class": ..., "start": [file, line, column], "end": [...], fields...,
// "children": [...]}, positions in message form as in the text; a named child becomes a member of
// that name.
class JsonDumpSink : public DumpSink {
 public:
  explicit JsonDumpSink(std::ostream& out) : out_(out) {}
  void BeginNode(const CNode& node) override;
  void Field(const char* name, const std::string& value) override;
  void Field(const char* name, long long value) override;
  void Child(const char* name, const CNode* child) override;
  void Reference(const char* name, const CNode* target) override;
  void EndNode(const CNode& node) override;

 private:
  void Member(const char* name);
  std::ostream& out_;
  struct Level { bool first = true; bool inChildren = false; };
  std::vector<Level> levels_;
};

// The dumps written straight to a stream; the caller checks the stream.
void DumpText(std::ostream& out, const CNode* node, bool positions = true);
void DumpJson(std::ostream& out, const CNode* node);
// The same as a string; std::bad_alloc when the string cannot hold the whole dump.
std::string DumpText(const CNode* node, bool positions = true);
std::string DumpJson(const CNode* node);
// The text as the body of a JSON string: well-formed UTF-8 is kept as it is; quote, backslash and
// control characters are escaped; a byte that is no part of well-formed UTF-8 is written \u00XX,
// the character of the same number.
std::string JsonEscape(const std::string& text);
