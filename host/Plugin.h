#pragma once
#include <string>
#include <string_view>

class CNode;
struct HostOptions;

// The three exports every dialect plug-in has, with C linkage.
using SyntaxAnalysisExport = CNode* (*)(void* first, const char* name);
using CopybookExpansionExport = CNode* (*)(CNode* tree, const char* first, const char* second);

struct PluginExports {
  SyntaxAnalysisExport CobolSyntaxAnalysis = nullptr;
  SyntaxAnalysisExport CobolCopyBookSyntaxAnalysis = nullptr;
  CopybookExpansionExport CopybookExpansion = nullptr;
};

// The directory plug-ins are loaded from: `option` made absolute when given, else the directory of
// the program's own libraries, ../lib beside the running executable.
std::string PluginDirectory(const std::string& option);
// The directory of the library file `library` (an absolute name), with "." and ".." taken out by
// the names alone: right for the names the loader gives, which start with a canonical directory.
// Empty for a name that is not absolute.
std::string DirectoryOfLibrary(std::string_view library);
// ../lib beside the program whose absolute, canonical file name is `executable`: its directory's
// parent (the root is its own) with "lib" added; "../lib" for a name that is not absolute.
std::string LibraryDirectoryBeside(const std::string& executable);

// Loads the plug-in at `path` (absolute, so that the loader never searches for it) and finds its
// exports. On failure nothing stays loaded and `error` holds the loader's reason. The plug-in is
// never unloaded: nodes and globals of the shared libraries may refer to its code until exit.
bool LoadPlugin(const std::string& path, PluginExports& exports, std::string& error);

// The file of the chosen dialect's plug-in in the directory PluginDirectory gives for --plugin-dir.
std::string DialectPluginPath(const HostOptions& options);

// LoadPlugin of that file; on failure `error` is the whole refusal, naming the dialect.
bool LoadDialectPlugin(const HostOptions& options, PluginExports& exports, std::string& error);
