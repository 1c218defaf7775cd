#include "corelib/Dump.h"

#include <cstdio>
#include <new>
#include <sstream>

#include "corelib/Utf8.h"

namespace {

// " @F:L.C-L.C", lines and columns from 1, the end inclusive; the end names its file only when it
// lies in another file than the start (a span that ends in a copybook).
std::string Span(const CNode& n) {
  if (n.Start.IsDefault()) return "";
  std::string text = " @" + std::to_string(n.Start.File()) + ':' + std::to_string(n.Start.Line() + 1) + '.' +
                     std::to_string(n.Start.Column() + 1);
  if (!n.End.IsDefault()) {
    text += '-';
    if (n.End.File() != n.Start.File()) text += std::to_string(n.End.File()) + ':';
    text += std::to_string(n.End.Line() + 1) + '.' + std::to_string(n.End.Column() + 1);
  }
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
  for (std::size_t at = 0; at < text.size();) {
    const auto c = static_cast<unsigned char>(text[at]);
    char32_t ignored = 0;
    const std::size_t n = c < 0x80 ? 1 : Utf8SequenceLength(text, at, ignored);
    if (n > 1) {
      out.append(text, at, n);
      at += n;
      continue;
    }
    ++at;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 0x20 || c >= 0x80) {
          // A control character, or a byte that is no part of well-formed UTF-8 (double-byte
          // text, Latin-1, binary junk): written as the character of the same number, so that
          // the output is valid JSON whatever the source's encoding.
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

void DumpText(std::ostream& out, const CNode* node, bool positions) {
  TextDumpSink sink(out, positions);
  if (node) node->Dump(sink); else out << "null\n";
}

void DumpJson(std::ostream& out, const CNode* node) {
  JsonDumpSink sink(out);
  if (node) node->Dump(sink); else out << "null";
}

namespace {
// A string stream that cannot grow sets its failure bit and keeps what it had: a dump cut short
// must not pass for the whole tree.
std::string Completed(const std::ostringstream& out) {
  if (!out) throw std::bad_alloc();
  return out.str();
}
}  // namespace

std::string DumpText(const CNode* node, bool positions) {
  std::ostringstream out;
  DumpText(out, node, positions);
  return Completed(out);
}

std::string DumpJson(const CNode* node) {
  std::ostringstream out;
  DumpJson(out, node);
  return Completed(out);
}
