#pragma once
#include <deque>

#include "corelib/CNode.h"
#include "corelib/String.h"

// The namespace of a declaration: 0 for the program's own text, otherwise the copy context
// (COPY ... REPLACING) whose file the declaration was read from.
using TNamespace = unsigned;

// The clauses of the data description entry being read, filled clause by clause.
class ddStructInfo {
 public:
  // Set by every "connection:" directive: the namespace of the file being read.
  static TNamespace Namespace;

  int Level = 0;
  String Name;
  String Picture;
  CNode* Renames = nullptr;
  CSequence* Values = nullptr;
  CNode* Occurs = nullptr;
  unsigned char BlankWhenZero = 0;
  unsigned Scope = 0;  // 4 GLOBAL, 8 EXTERNAL
  String Usage;
  unsigned char Justified = 0;
  unsigned char Synchronized = 0;
  unsigned char SyncLeft = 0;
  unsigned char SyncRight = 0;
  int SignPosition = 0;
  unsigned char SignSeparate = 0;
  NodeRef* Redefines = nullptr;
  unsigned char Dynamic = 0;
  // ACU: the constants that the level-78 names of the PICTURE string stood for (Picture holds
  // the string with those names replaced); USAGE HANDLE with a name; the IDENTIFIED BY operand;
  // EXTERNAL-FORM.
  CSequence* PictureConstants = nullptr;
  unsigned char HandleNamed = 0;
  NodeRef* IdentifiedBy = nullptr;
  unsigned char ExternalForm = 0;
};

// The data description entries of the current section in the order read; Result nests them by
// level: an entry belongs to the nearest earlier open entry of a lower level; 01, 66 and 77 are
// top-level entries, and an 88 entry belongs to the entry just before it.
class StackOfDeclarations {
 public:
  // `declared`: the node is a CcobDeclare typed by the entry's own clauses (a condition at level
  // 88, an item or a renaming otherwise), so that the hook need not test its classes.
  void Push(CNode* declaration, int level, bool declared = false) { entries_.push_back({declaration, level, declared}); }
  bool IsEmpty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }
  // The top-level entries as a new list; each entry's subordinates are handed to the hook
  // `AttachSubordinates` (the declaration classes own their sub-lists).
  CSequence* Result() const;

  struct Entry {
    CNode* declaration;
    int level;
    bool declared;
  };
  const std::deque<Entry>& Entries() const { return entries_; }

 private:
  // A section may hold tens of thousands of entries: in chunks, the stack never holds a second
  // copy of them while it grows, nor room for as many again.
  std::deque<Entry> entries_;
};

// How a subordinate entry joins its parent; NodeModel's declaration class installs it. Without
// it the subordinates stay out of the nested list.
using AttachSubordinateFn = void (*)(const StackOfDeclarations::Entry& parent, const StackOfDeclarations::Entry& child);
void SetAttachSubordinate(AttachSubordinateFn fn);
