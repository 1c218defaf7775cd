#pragma once
// Test support for the programs' own tests: a fresh temporary folder per test, and a built
// program run in a child process with its exit status and what it wrote.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct ProgramResult {
  int status = -1;  // the exit status, or 128 + the signal that ended the program
  std::string out;
  std::string err;
};

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What a child is given besides its arguments: variables set in its environment, and a limit of
// its address space in bytes (0: none).
struct ChildSetup {
  std::vector<std::pair<std::string, std::string>> environment;
  rlim_t addressSpace = 0;
};

// Starts argv (argv[0] searched in PATH when it holds no slash) with standard input from /dev/null
// and standard output and error into the files named; returns its process id.
inline pid_t StartProgram(std::vector<std::string> argv, const std::filesystem::path& outFile,
                          const std::filesystem::path& errFile, const ChildSetup& setup = {}) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    for (const auto& [name, value] : setup.environment) setenv(name.c_str(), value.c_str(), 1);
    if (setup.addressSpace != 0) {
      const rlimit limit{setup.addressSpace, setup.addressSpace};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
    }
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  return pid;
}

// Waits for a program StartProgram started. Only a regular file is read back: a device such as
// /dev/full serves as an output that fails.
inline ProgramResult FinishProgram(pid_t pid, const std::filesystem::path& outFile,
                                   const std::filesystem::path& errFile) {
  ProgramResult r;
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  if (std::filesystem::is_regular_file(outFile)) r.out = ReadAll(outFile);
  r.err = ReadAll(errFile);
  return r;
}

inline ProgramResult RunProgram(std::vector<std::string> argv, const std::filesystem::path& outFile,
                                const std::filesystem::path& errFile, const ChildSetup& setup = {}) {
  return FinishProgram(StartProgram(std::move(argv), outFile, errFile, setup), outFile, errFile);
}

// A fixture whose tests each have a folder of their own, removed afterwards.
class TempDirTest : public ::testing::Test {
 protected:
  explicit TempDirTest(std::string prefix) : prefix_(std::move(prefix)) {}

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix_ + "-XXXXXX")).string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // Writes `text` to `name` below the folder, creating the folders between; returns the full path.
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path p = dir_ / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }

  // RunProgram with the output in the folder's stdout.txt, or in `outFile` when one is given.
  ProgramResult RunCaptured(std::vector<std::string> argv, const std::filesystem::path& outFile = {},
                            const ChildSetup& setup = {}) {
    return RunProgram(std::move(argv), outFile.empty() ? dir_ / "stdout.txt" : outFile, dir_ / "stderr.txt", setup);
  }

  std::filesystem::path dir_;

 private:
  std::string prefix_;
};
