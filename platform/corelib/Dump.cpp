#include "corelib/Dump.h"

#include <cstdio>
#include <sstream>

namespace {

std::string Span(const CNode& n) {
  if (n.Start.IsDefault()) return "";
  char text[96];
  int used = std::snprintf(text, sizeof text, " @%d:%d.%d", n.Start.File(), n.Start.Line() + 1, n.Start.Column() + 1);
  if (!n.End.IsDefault() && used > 0 && used < static_cast<int>(sizeof text))
    std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used), "-%d.%d", n.End.Line() + 1, n.End.Column() + 1);
  return text;
}

void JsonPosition(std::ostream& out, const core::FileCoordinate& c) {
  if (c.IsDefault()) { out << "null"; return; }
  out << '[' << c.File() << ',' << c.Line() + 1 << ',' << c.Column() + 1 << ']';
}

}  // namespace

std::string JsonEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 0x20 || c >= 0x7F) {
          // Bytes outside printable ASCII (double-byte text, binary junk) stay readable and the
          // output stays valid JSON whatever the source encoding.
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

void TextDumpSink::Indent() { for (int i = 0; i < depth_; ++i) out_ << "  "; }

void TextDumpSink::BeginNode(const CNode& node) {
  Indent();
  if (pendingName_) out_ << pendingName_ << ": ";
  pendingName_ = nullptr;
  out_ << node.Name() << (positions_ ? Span(node) : "") << '\n';
  ++depth_;
}

void TextDumpSink::Field(const char* name, const std::string& value) {
  Indent();
  out_ << name << " = \"" << value << "\"\n";
}

void TextDumpSink::Field(const char* name, long long value) {
  Indent();
  out_ << name << " = " << value << '\n';
}

void TextDumpSink::Child(const char* name, const CNode* child) {
  if (!child) {
    if (name) { Indent(); out_ << name << ": null\n"; }
    return;
  }
  pendingName_ = name;
  child->Dump(*this);
}

void TextDumpSink::Reference(const char* name, const CNode* target) {
  Indent();
  out_ << name << " -> " << (target ? target->toString().str() : std::string("null")) << '\n';
}

void TextDumpSink::EndNode(const CNode&) { --depth_; }

void JsonDumpSink::Member(const char* name) {
  Level& l = levels_.back();
  if (!l.first) out_ << ',';
  l.first = false;
  out_ << '"' << JsonEscape(name) << "\":";
}

void JsonDumpSink::BeginNode(const CNode& node) {
  out_ << "{\"class\":\"" << node.Name() << "\",\"start\":";
  JsonPosition(out_, node.Start);
  out_ << ",\"end\":";
  JsonPosition(out_, node.End);
  levels_.push_back(Level{false, false});
}

void JsonDumpSink::Field(const char* name, const std::string& value) {
  Member(name);
  out_ << '"' << JsonEscape(value) << '"';
}

void JsonDumpSink::Field(const char* name, long long value) {
  Member(name);
  out_ << value;
}

void JsonDumpSink::Child(const char* name, const CNode* child) {
  if (name) {
    Member(name);
    if (child) child->Dump(*this); else out_ << "null";
    return;
  }
  Level& l = levels_.back();
  if (!l.inChildren) {
    Member("children");
    out_ << '[';
    l.inChildren = true;
    if (child) child->Dump(*this); else out_ << "null";
    levels_.back().first = false;
    return;
  }
  out_ << ',';
  if (child) child->Dump(*this); else out_ << "null";
}

void JsonDumpSink::Reference(const char* name, const CNode* target) {
  Member(name);
  if (target) out_ << '"' << JsonEscape(target->toString().str()) << '"'; else out_ << "null";
}

void JsonDumpSink::EndNode(const CNode&) {
  if (levels_.back().inChildren) out_ << ']';
  levels_.pop_back();
  out_ << '}';
}

std::string DumpText(const CNode* node, bool positions) {
  std::ostringstream out;
  TextDumpSink sink(out, positions);
  if (node) node->Dump(sink); else out << "null\n";
  return out.str();
}

std::string DumpJson(const CNode* node) {
  std::ostringstream out;
  JsonDumpSink sink(out);
  if (node) node->Dump(sink); else out << "null";
  return out.str();
}
