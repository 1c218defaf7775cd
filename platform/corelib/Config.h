#pragma once
#include <string>

#include "corelib/String.h"

// Settings of the whole analysis that the host fills before it calls a plug-in.
struct CoreLibConfiguration {
  String ProjectPath;        // prefix of every preprocessed file name (joined with no separator)
  int LinesToParse = 0;      // lines of the current source, for the banner
  int EncodingMode = 0;      // 0 single-byte, 1 double-byte by leading byte, 2 double-byte by SO/SI
  bool RelaxedParsing = false;
  bool ProgressDisplay = false;
  bool Debug = false;        // CoreLib debugging: checked casts skip their checks, extra traces
  String CurrencySign = String("$");
  bool EbcdicAlphabet = false;

  const String& GetProjectPath() const { return ProjectPath; }
};

extern CoreLibConfiguration cfg;

bool DoDebug();

// The code page of the run: 0 (ASCII), 932 (Shift-JIS), or another value.
struct LocaleInfo {
  static int GetCodePage();
  static void SetCodePage(int codePage);
};

// True when the byte starts a double-byte character in the run's code page.
bool IsDBCSLeadingByte(unsigned char byte);
