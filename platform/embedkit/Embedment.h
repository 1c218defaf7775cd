#pragma once
#include <deque>

#include "corelib/CNode.h"
#include "corelib/FileCoordinate.h"
#include "corelib/String.h"
#include "embedkit/HostVariables.h"

// A statement of an embedded language (EXEC SQL ... END-EXEC and the like), kept with its text
// and its host variables. Positions are in node form (lines from 0).
class CEmbeddedStatement : public CNode {
 public:
  CEmbeddedStatement(const String& language, const String& text)
      : language_(language), text_(text), hostVariables_(new CSequence()) {}
  // A copy would share the list of host variables; Copy makes its own.
  CEmbeddedStatement(const CEmbeddedStatement&) = delete;
  CEmbeddedStatement& operator=(const CEmbeddedStatement&) = delete;

  const String& GetLanguage() const { return language_; }
  // The statement text between the language word and END-EXEC, directive lines left out.
  const String& GetText() const { return text_; }
  // One element per host variable, in text order: the node standing for it. The second parse
  // replaces each element by the identifier it reads (through the link registered for it).
  CSequence* GetHostVariables() { return hostVariables_; }
  std::deque<HostVarInfo>& HostVarInfos() { return infos_; }
  const std::deque<HostVarInfo>& HostVarInfos() const { return infos_; }
  // Appends a host variable; returns the link that refers to its node.
  NodeRef* AddHostVariable(const HostVarInfo& info);

  const char* Name() const override { return "EmbeddedStatement"; }
  void ForEachSubNode(const std::function<void(CNode*)>& visit) override;
  CNode* Copy(NodeCopier& copier) const override;

 protected:
  void DumpFields(DumpSink& sink) const override;

 private:
  String language_;
  String text_;
  // A node of its own, never a member held by value: every node is released by
  // NodeHeap::ReleaseAll as an allocation of its own.
  CSequence* hostVariables_;
  std::deque<HostVarInfo> infos_;  // a deque: registered infos keep their addresses
};

// The node that stands for a host variable until the second parse replaces it.
class CHostVariableName : public CNode {
 public:
  explicit CHostVariableName(const String& name) : name_(name) {}
  const String& GetName() const { return name_; }
  const char* Name() const override { return "HostVariableName"; }
  CNode* Copy(NodeCopier& copier) const override;

 protected:
  void DumpFields(DumpSink& sink) const override { sink.Field("name", name_.str()); }

 private:
  String name_;
};

struct EmbedmentResult {
  // Node form: the last character of END-EXEC; the default coordinate when none was found.
  core::FileCoordinate End;
  CEmbeddedStatement* Body = nullptr;  // null when nothing was parsed
};

enum : int { kEmbeddedWithoutEnd = 7070 };  // "embedded %1 statement without END-EXEC"

// Reads one embedded statement from the text that follows its language word.
class EmbedmentWrapper {
 public:
  explicit EmbedmentWrapper(const String& languageWord) : word_(languageWord) {}
  virtual ~EmbedmentWrapper() = default;

  // The language in upper case ("SQL", "CICS", ...).
  String GetEmbedmentType() const { return word_.Upper(); }
  // `text` is the input after the language word; `wordEnd` is the position of the word's last
  // character, so text[0] stands one column after it. Every character moves one column and a
  // line end moves to the next line at the line start column, the way the scanner walks past
  // the statement afterwards. Finds END-EXEC outside literals, collects the ":name" host
  // variables before it and registers each one.
  EmbedmentResult Parse(const char* text, unsigned length, const core::FileCoordinate& start,
                        const core::FileCoordinate& wordEnd);
  // The list that stands for the statement in the tree.
  CSequence* PostProcess(CNode* statement) { return new CSequence(statement); }

  void SetLineStartColumn(int column) { lineStartColumn_ = column; }

 protected:
  // Called for every host variable found, with the link that refers to its node.
  virtual void RegisterHostVariable(NodeRef* /*link*/, HostVarInfo* /*info*/) {}

 private:
  String word_;
  int lineStartColumn_ = 7;
};
