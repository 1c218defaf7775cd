/*
 * Replaces the parser in driver tests: calls are noted in a shared event list in the order they
 * arrive, and the two parse calls hand over to callbacks a test supplies. The engine keeps no
 * state of its own; it works through the global Script pointer. Script must therefore point at a
 * live EngineScript from the first call until the engine is destroyed, since even the destructor
 * writes through it.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "dialectcore/Files.h"
#include "frame/driver/RunEngine.h"

// A run engine that records what the driver asks of it and plays a script for each parse.
struct EngineScript {
  std::vector<std::string> events;
  int made = 0;
  int destroyed = 0;
  std::function<void(int goal)> onMain;
  std::function<void(const char* text)> onHost;
  // Raised by a test's onHost to fail a parse; it stays set until ClearHostSyntaxError is called.
  bool hostError = false;
};

extern EngineScript* Script;

class FakeEngine : public RunEngine {
 public:
  ~FakeEngine() override { ++Script->destroyed; }
  void OpenMainInput(const std::string& path) override { Script->events.push_back("open " + path); }
  bool ParseAddedCopybook(const char* name) override {
    // As the parser does: the copybook is preprocessed, and nothing starts when that gives nothing.
    const String out = RunPrep(name, "", "COPYBOOK", GetCopybookErrorConnection(name));
    Script->events.push_back(std::string("added ") + name + (out.empty() ? " (nothing)" : ""));
    return !out.empty();
  }
  void RunToEnd() override { Script->events.push_back("run"); }
  void ParseMain(int goal) override {
    Script->events.push_back("main " + std::to_string(goal));
    // Calling an empty std::function throws, so an unset callback is skipped.
    if (Script->onMain) Script->onMain(goal);
  }
  void ClearMainSyntaxError() override { Script->events.push_back("clear"); }
  void CloseMainInput() override { Script->events.push_back("close"); }
  void PositionHostScanner(int file, int line, int column) override {
    Script->events.push_back("host at " + std::to_string(file) + "," + std::to_string(line) + "," +
                             std::to_string(column));
  }
  void ParseHostIdentifier(const char* text) override {
    if (Script->onHost) Script->onHost(text);
  }
  bool HostSyntaxError() const override { return Script->hostError; }
  void ClearHostSyntaxError() override { Script->hostError = false; }
};
