#pragma once
#include "corelib/Containers.h"
#include "dialectcore/DeclarationState.h"

// Where the scanner reads: the copy context follows the "connection:" directives, so that the
// declarations read from a copybook can be told apart (and renamed) from the program's own.
class CCopyContext {
 public:
  // The scanner moved to `line` of `file`.
  void Process(int file, int line);
  // The text of an added copybook is done: later text belongs to no copybook until the next
  // directive says otherwise.
  void Inactivate();
  bool IsActive() const { return active_; }
  int File() const { return file_; }
  int Line() const { return line_; }
  // The namespace of the text being read.
  TNamespace Namespace() const;
  void Reset();

  // The declaration side of COPY ... REPLACING. The preprocessor applies REPLACING to the text,
  // so a declaration arrives under its final name and level. Inline: every data description
  // entry asks.
  void ActivateDeclaration(ddStructInfo* info) { (void)info; }
  bool IsModifiedLevel() const { return false; }
  bool KeepDeclaration(const ddStructInfo* info) const { return info != nullptr; }
  String ChangeName(const String& name) const { return name; }
  void ChangeNames(ArrayOf<StringEntry, String>& names) const { (void)names; }

 private:
  bool active_ = false;
  int file_ = 0;
  int line_ = 0;
};

extern CCopyContext* ProgramCopyContext;

// The namespace of a file: 0 for the main source and for indexes the file table does not hold,
// otherwise the file's own index (each inclusion of a copybook has one).
TNamespace GetContextByFile(unsigned file);
