/*
 * Writes the output beside its target and renames it into place at the end. Open picks the target
 * and creates the temporary file, the caller writes to the stream, and Commit closes and renames.
 * Discard undoes an unfinished output and does nothing after a successful Commit, because
 * temporary_ is then empty.
 */
#include "OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "Signals.h"

namespace fs = std::filesystem;

bool OutputFile::Open(const std::string& path, std::string& error) {
  target_ = path;
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    exists_ = true;
    device_ = st.st_dev;
    inode_ = st.st_ino;
    if (S_ISDIR(st.st_mode)) {
      error = std::strerror(EISDIR);
      return false;
    }
    if (!S_ISREG(st.st_mode)) {
      // Renaming over a device node would replace the node, not write to the device.
      stream_.open(path, std::ios::binary | std::ios::out);
      if (!stream_) error = std::strerror(errno ? errno : EIO);
      return static_cast<bool>(stream_);
    }
    // Renaming onto a symbolic link would replace the link, so the target becomes the file it
    // leads to.
    std::error_code ec;
    const fs::path resolved = fs::canonical(path, ec);
    if (!ec) target_ = resolved.string();
  } else if (errno != ENOENT) {
    error = std::strerror(errno);
    return false;
  }

  const fs::path target(target_);
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // The same directory keeps the rename within one file system: "out/t.json" gives "out/.t.json."
  // and six characters chosen by mkostemp.
  std::string pattern = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  temporary_ = name.data();
  SetTemporaryOutput(temporary_);
  // The new file gets the old file's mode, or the mode a new file gets from the umask.
  mode_t mode = exists_ ? (st.st_mode & 07777) : 0;
  if (!exists_) {
    // The umask can be read only by setting it, so it is put back at once. A mask of 022 gives
    // mode 0644.
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  fchmod(fd, mode);
  close(fd);
  stream_.open(temporary_, std::ios::binary | std::ios::out | std::ios::trunc);
  if (!stream_) {
    error = std::strerror(errno ? errno : EIO);
    Discard();
    return false;
  }
  return true;
}

bool OutputFile::Replaces(const std::string& path) const {
  struct stat st {};
  return exists_ && stat(path.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_;
}

bool OutputFile::Commit(std::string& error) {
  // Cleared so that an old errno is not reported as the reason; EIO stands in when none is set.
  errno = 0;
  stream_.close();
  if (!stream_) {
    error = std::string("write error: ") + std::strerror(errno ? errno : EIO);
    Discard();
    return false;
  }
  if (temporary_.empty()) return true;
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    error = std::strerror(errno);
    Discard();
    return false;
  }
  SetTemporaryOutput("");
  // The name is gone after the rename, and clearing it keeps the destructor from unlinking it.
  temporary_.clear();
  return true;
}

void OutputFile::Discard() {
  if (stream_.is_open()) stream_.close();
  if (temporary_.empty()) return;
  SetTemporaryOutput("");
  unlink(temporary_.c_str());
  temporary_.clear();
}
