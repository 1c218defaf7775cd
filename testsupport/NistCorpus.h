#pragma once
// Where the corpus tests find the NIST suite: DIR/nist for the directory DIR the build was
// configured with (-DCOBOL_CORPUS_DIR=DIR; by default ../shared/corpus beside the checkout when it
// is there), handed to every test through its environment. Without a corpus the tests that need
// it skip, saying so; the rest of the suite does not depend on it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace cobol_testing {

// The NIST suite, or an empty path when the build has no corpus.
inline std::filesystem::path NistCorpusDir() {
  const char* corpus = std::getenv("COBOL_CORPUS_DIR");
  if (corpus == nullptr || *corpus == '\0') return {};
  const std::filesystem::path nist = std::filesystem::path(corpus) / "nist";
  std::error_code ec;
  return std::filesystem::is_directory(nist, ec) ? nist : std::filesystem::path();
}

inline std::string NoNistCorpusReason() {
  const char* corpus = std::getenv("COBOL_CORPUS_DIR");
  return std::string("no NIST corpus (") +
         (corpus && *corpus ? "COBOL_CORPUS_DIR=" + std::string(corpus) + " has no nist/ directory"
                            : std::string("COBOL_CORPUS_DIR is empty")) +
         "): configure with -DCOBOL_CORPUS_DIR=DIR, DIR holding nist/";
}

// The checkout the tests were built from (its test programs, samples and fixtures).
inline std::filesystem::path SourceDir() {
  const char* source = std::getenv("COBOL_SOURCE_DIR");
  return source ? std::filesystem::path(source) : std::filesystem::path();
}

}  // namespace cobol_testing

// Skips the current test when the build has no NIST corpus.
#define SKIP_WITHOUT_NIST_CORPUS()                                                          \
  do {                                                                                      \
    if (::cobol_testing::NistCorpusDir().empty()) GTEST_SKIP() << ::cobol_testing::NoNistCorpusReason(); \
  } while (0)
