#pragma once
// A dialect plug-in loaded as the host loads it, for the acceptance tests: analyses one program
// through the plug-in's export and counts its error-level diagnostics.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "PluginDir.h"
#include "corelib/CNode.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/DialectCoreCfg.h"

class AcceptancePlugin {
 public:
  using AnalysisExport = CNode* (*)(void*, const char*);

  explicit AcceptancePlugin(const std::string& file)
      : handle_(dlopen((LibDir() + file).c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (handle_) analyse_ = reinterpret_cast<AnalysisExport>(dlsym(handle_, "CobolSyntaxAnalysis"));
  }
  ~AcceptancePlugin() {
    DialectCoreCfg = DialectCoreConfiguration();
    if (handle_) dlclose(handle_);
  }
  AcceptancePlugin(const AcceptancePlugin&) = delete;
  AcceptancePlugin& operator=(const AcceptancePlugin&) = delete;
  bool loaded() const { return analyse_ != nullptr; }

  // The error-level diagnostics of one program (the first three written out) and whether it
  // gave a tree.
  int Errors(const std::filesystem::path& program, std::string& text, bool& tree) {
    ErrorTable->Clear();
    testing::internal::CaptureStdout();
    tree = analyse_(nullptr, program.c_str()) != nullptr;
    testing::internal::GetCapturedStdout();
    std::ostringstream out;
    int count = 0;
    for (const ErrorEntry& e : ErrorTable->Entries()) {
      if (e.severity < kSeverityError) continue;
      if (++count <= 3)
        out << "\n  " << e.position.Line() << ":" << e.position.Column() << ": " << CErrorTable::FormatMessage(e)
            << " [" << e.code << "]";
    }
    text = out.str();
    return count;
  }

 private:
  void* handle_;
  AnalysisExport analyse_ = nullptr;
};
