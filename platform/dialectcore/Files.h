#pragma once
#include <cstddef>
#include <string>

#include "corelib/FileCoordinate.h"
#include "corelib/String.h"

// The preprocessed texts of a run. Names handed out are relative to the project path
// (`cfg.GetProjectPath()`), which the entry points point at the run's work directory.
class CPreprocessor {
 public:
  // The preprocessed text of a source: preprocessed on the first call of the run, the same name
  // afterwards. "" when there is nothing to parse (no name, unreadable source); the reason is in
  // the error table.
  static String OutName(String name);
};

// Preprocesses a copybook that no COPY statement names (an added copybook): found as given or in
// the copybook directories. "" when it is not found or not readable (reported at `position`).
String RunPrep(String name, String options, String kind, core::FileCoordinate position);
// Where messages about an added copybook stand: it has no COPY statement, so no position.
core::FileCoordinate GetCopybookErrorConnection(String name);
// Removes a preprocessed text of this run; any other name (empty, foreign, removed already) is
// left alone.
void RemoveFile(String name);

// The preprocessed text of this run under its full path (project path + name), as often as it
// is asked for until it is removed; false for any other path (then read the file).
bool TakePreprocessedText(const std::string& path, std::string& text);
// The main input's text is handed over rather than copied, so that a run does not hold it twice:
// `text` takes it, and the input that holds it may give its memory back as it reads (the text
// is scanned once) and says when it closes (ReturnPreprocessedText); the text is not kept after.
// A TakePreprocessedText of the path, meanwhile or after, makes the same text again from its
// source (quietly: its diagnostics were reported when it was first made). One text is lent at a
// time: while one is, or after one was, `text` gets a copy and `lent` is false. False when the
// path has no text.
bool LendPreprocessedText(const std::string& path, std::string& text, bool& lent);
void ReturnPreprocessedText(const std::string& path);

// Forgets the texts of the previous run.
void ResetPreprocessedFiles();
