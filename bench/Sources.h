#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Source {
  std::string path;
  std::uint64_t lines = 0;  // as on disk: newlines, plus a last line without one
};

// The sources named on the command line, each directory replaced by the COBOL sources below it
// in name order. False with `error` set when a name does not exist or a directory cannot be read;
// a directory without sources is an error too, since a benchmark of nothing says nothing.
bool CollectSources(const std::vector<std::string>& names, std::vector<Source>& sources, std::string& error);

// True for the names a directory contributes: .cbl, .cob, .cobol and .sub in any letter case.
bool IsSourceName(const std::string& fileName);

// 0 for a file that cannot be read: the analysis reports it, the count need not.
std::uint64_t CountLines(const std::string& path);
