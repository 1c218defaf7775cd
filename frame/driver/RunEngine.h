#pragma once
#include <memory>
#include <string>

// The engine objects of one analysis run, seen from the driver: the main scanner and parser over
// the preprocessed text, and the second pair that re-parses host variables. Each grammar makes
// them (the frame's CCobolLexer / CCobolParser over its own tables); tests make recording ones.
class RunEngine {
 public:
  virtual ~RunEngine() = default;

  // The kit command line with the argument vector {".\\", path}: opens the main input.
  virtual void OpenMainInput(const std::string& path) = 0;
  // Preprocesses an added copybook and opens it as a nested input under the copybook start
  // symbol; false when nothing was started (it preprocessed to nothing).
  virtual bool ParseAddedCopybook(const char* name) = 0;
  // Runs the main scanner until the parse started last is finished or its input is exhausted.
  virtual void RunToEnd() = 0;
  // Scanner reset, start state (0, goal), finished flag cleared, one run of the scanner.
  virtual void ParseMain(int goal) = 0;
  virtual void ClearMainSyntaxError() = 0;
  // The kit input operation "close" (argument 1) on the main input.
  virtual void CloseMainInput() = 0;

  // The second pair: the scanner's position (file, line, column as the scanner counts them),
  // then the parse of one host-variable text that leaves its item in `HostVariable`.
  virtual void PositionHostScanner(int file, int line, int column) = 0;
  virtual void ParseHostIdentifier(const char* text) = 0;
  virtual bool HostSyntaxError() const = 0;
  virtual void ClearHostSyntaxError() = 0;
};

// What a plug-in hands the driver: its grammar's name and start symbols, and the maker of the
// engine objects (null while the grammar has no tables).
struct DriverGrammar {
  const char* dialect = "";        // as messages name it
  int copybookEntry = 0;           // the start symbol of a copybook analysis
  std::unique_ptr<RunEngine> (*makeEngine)(int goal) = nullptr;
  // The grammar's name of a symbol, for syntax-error messages.
  const char* (*symbolName)(int symbol) = nullptr;
  // The dialect's sources carry compiler-command lines (`$` in the indicator area), which the
  // preprocessor reads rather than pass on as text.
  bool compilerCommands = false;
  // The dialect's sources carry the listing directives EJECT, SKIP1, SKIP2 and SKIP3 on lines of
  // their own, which the preprocessor passes on as comment lines.
  bool listingDirectives = false;
};
