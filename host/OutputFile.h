#pragma once
#include <sys/types.h>

#include <fstream>
#include <string>

// The file named by --output. The trees are written to a temporary file in the same directory,
// which replaces the file only when the run ends well (Commit): a run that fails, is refused or is
// interrupted leaves the old file as it was. An output that is a device or a FIFO (/dev/null,
// /dev/stdout) is written directly. A symbolic link is followed: the file it names is replaced.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { Discard(); }

  // Prepares the output; false with the reason when it cannot be written.
  bool Open(const std::string& path, std::string& error);
  std::ostream& Stream() { return stream_; }
  // Whether `path` names the file the output would replace (the same device and inode).
  bool Replaces(const std::string& path) const;
  // Puts the written text in place; false with the reason when writing or renaming failed.
  bool Commit(std::string& error);
  // Drops the temporary file; the old file stays.
  void Discard();

 private:
  std::string target_;     // the file replaced at the end
  std::string temporary_;  // "" when the output is written directly
  bool exists_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::ofstream stream_;
};
