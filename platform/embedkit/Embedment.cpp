/*
 * Turns the text after an embedded language word into a CEmbeddedStatement node. Parse makes one
 * pass that drops directive lines, follows literals, collects host variables and looks for
 * END-EXEC, while a Walker keeps the position of the current character. Nodes are made only once
 * the end is found, so unfinished input registers nothing. Each host variable is then held as a
 * HostVarInfo and as a list element at the same index, a pairing that Copy relies on.
 */
#include "embedkit/Embedment.h"

#include <cctype>
#include <string>

#include "corelib/ErrorTable.h"

NodeRef* CEmbeddedStatement::AddHostVariable(const HostVarInfo& info) {
  infos_.push_back(info);
  auto* name = new CHostVariableName(info.Text);
  name->Start = info.Start;
  name->End = info.End;
  return hostVariables_->AddNext(name);
}

void CEmbeddedStatement::ForEachSubNode(const std::function<void(CNode*)>& visit) {
  visit(hostVariables_);
}

void CEmbeddedStatement::DumpFields(DumpSink& sink) const {
  sink.Field("language", language_.str());
  sink.Field("text", text_.str());
  sink.Child("hostVariables", hostVariables_);
}

CNode* CEmbeddedStatement::Copy(NodeCopier& copier) const {
  auto* c = new CEmbeddedStatement(language_, text_);
  static_cast<CNode&>(*c) = static_cast<const CNode&>(*this);
  copier.Remember(this, c);
  // AddHostVariable gives the copy its own info and a placeholder; the link then puts in a copy of
  // the node that stands there now, which may be an identifier from the second parse. A null
  // element keeps the placeholder.
  for (std::size_t i = 0; i < infos_.size(); ++i) {
    NodeRef* link = c->AddHostVariable(infos_[i]);
    CNode* original = hostVariables_->At(static_cast<int>(i));
    if (original) link->SetNode(copier.CopyChild(original));
  }
  return c;
}

CNode* CHostVariableName::Copy(NodeCopier& copier) const {
  CNode* c = new CHostVariableName(*this);
  copier.Remember(this, c);
  return c;
}

namespace {

bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool MatchesEndExec(const char* text, unsigned i, unsigned length) {
  static const char kEnd[] = "END-EXEC";
  const unsigned n = sizeof kEnd - 1;
  if (i + n > length) return false;
  // MY-END-EXEC is refused here for the hyphen before it, and END-EXECS below for the letter after
  // it.
  if (i > 0 && IsWordChar(text[i - 1])) return false;
  for (unsigned k = 0; k < n; ++k)
    if (std::toupper(static_cast<unsigned char>(text[i + k])) != kEnd[k]) return false;
  return i + n == length || !IsWordChar(text[i + n]);
}

// Walks the text as the scanner counts it.
struct Walker {
  int file, line, column, lineStart;
  void Step(char c) {
    if (c == '\n') {
      ++line;
      column = lineStart;
    } else {
      ++column;
    }
  }
  core::FileCoordinate Here() const { return core::FileCoordinate(file, line, column); }
};

}  // namespace

EmbedmentResult EmbedmentWrapper::Parse(const char* text, unsigned length, const core::FileCoordinate&,
                                        const core::FileCoordinate& wordEnd) {
  EmbedmentResult result;
  if (!text || length == 0 || wordEnd.IsDefault()) return result;
  Walker w{wordEnd.File(), wordEnd.Line(), wordEnd.Column() + 1, lineStartColumn_};

  std::deque<HostVarInfo> vars;
  std::string body;
  char quote = 0;
  bool lineStart = true;  // only blanks so far on this line
  bool directiveLine = false;
  for (unsigned i = 0; i < length; ++i) {
    const char c = text[i];
    if (lineStart && c == '{') directiveLine = true;
    if (c != ' ') lineStart = false;
    // This comes before the literal test, so a directive line is dropped even within an open
    // literal. It still moves the walker, or later positions would be too low.
    if (directiveLine) {
      if (c == '\n') {
        directiveLine = false;
        lineStart = true;
      }
      w.Step(c);
      continue;
    }
    // Inside a literal neither END-EXEC nor a colon counts. A doubled quote closes the literal and
    // opens it again.
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (MatchesEndExec(text, i, length)) {
      // w stands on the E, so seven steps reach the last C: from column 27 to column 34.
      for (int k = 0; k < 7; ++k) w.Step(text[i + static_cast<unsigned>(k)]);
      result.End = w.Here();
      break;
    } else if (c == ':' && i + 1 < length && IsWordChar(text[i + 1]) && text[i + 1] != '-') {
      unsigned j = i + 1;
      // A copy measures the name, since w must stay on the colon for the main loop, which still
      // walks the name and adds it to body.
      Walker at = w;
      at.Step(c);
      const core::FileCoordinate start = at.Here();
      while (j < length && (IsWordChar(text[j]) || (text[j] == '.' && j + 1 < length && IsWordChar(text[j + 1]))))
        ++j;
      while (j > i + 1 && text[j - 1] == '-') --j;
      // One step fewer than the name's length: WS-A starting at column 35 ends at 38.
      for (unsigned k = i + 1; k + 1 < j; ++k) at.Step(text[k]);
      vars.push_back(HostVarInfo{String(text + i + 1, static_cast<int>(j - i - 1)), start, at.Here()});
    }
    if (c == '\n') lineStart = true;
    body += c;
    w.Step(c);
  }
  if (result.End.IsDefault()) {
    if (ErrorTable)
      ErrorTable->Error(core::FileCoordinate(wordEnd.File(), wordEnd.Line() + 1, wordEnd.Column() + 1),
                        kEmbeddedWithoutEnd, GetEmbedmentType());
    return result;
  }
  // A statement written over several lines keeps its inner line ends, not those around it.
  const std::size_t first = body.find_first_not_of(" \t\n");
  body = first == std::string::npos ? std::string() : body.substr(first, body.find_last_not_of(" \t\n") - first + 1);
  auto* statement = new CEmbeddedStatement(GetEmbedmentType(), String(body));
  statement->Start = core::FileCoordinate(wordEnd.File(), wordEnd.Line(), wordEnd.Column() + 1);
  statement->End = result.End;
  for (const HostVarInfo& v : vars) {
    NodeRef* link = statement->AddHostVariable(v);
    RegisterHostVariable(link, &statement->HostVarInfos().back());
  }
  result.Body = statement;
  return result;
}
