#pragma once
#include <string>

// The private directory of the analysis runs of one process: the project path of each run, under
// which the preprocessed texts are named (they are held in memory) and the dump files are written.
// No file in it is ever removed. Runs follow one another in the same directory (making and
// removing a directory for every source costs more than a small source's analysis); a run that
// leaves a file behind for the host (a dump) keeps the directory to itself, and the next run gets
// a fresh one.
//
// The directory is made only when a file is to be written into it (MakeForWriting): most runs
// write nothing, and the texts named under it never touch the disk. Until then its name is
// chosen and held in memory only: random, so that nobody can make it first on purpose; should
// the name be taken all the same, nothing is written there and the next run gets a fresh one.
class WorkDirectory {
 public:
  WorkDirectory() = default;
  WorkDirectory(const WorkDirectory&) = delete;
  WorkDirectory& operator=(const WorkDirectory&) = delete;
  ~WorkDirectory() { Finish(); }

  // Chooses a fresh directory under `root`, or $TMPDIR, or /tmp, once that place is an existing
  // directory this process may make directories in; false when it is not, with `reason` (when
  // given) naming the place and the system's reason.
  bool Create(const std::string& root, std::string* reason = nullptr);
  // The directory for the next run: the current one when it was chosen under the same root,
  // holds nothing kept and, once made, still exists; a fresh one otherwise.
  bool Open(const std::string& root, std::string* reason = nullptr);
  bool Active() const { return !path_.empty(); }
  // Whether the directory is on the disk: made by MakeForWriting and not yet removed.
  bool Made() const { return made_; }
  // The directory with a trailing '/', "" when none is active.
  std::string Prefix() const { return path_.empty() ? std::string() : path_ + "/"; }
  const std::string& Path() const { return path_; }

  // Makes the active directory (mode 0700) unless it is made already; false when there is no
  // active directory or it cannot be made, with `reason` (when given) saying why.
  bool MakeForWriting(std::string* reason = nullptr);
  // A new file name in the directory, unique within the directory's life, derived from `stem`
  // (path and unsafe characters dropped).
  std::string NewName(const std::string& stem, const std::string& extension);
  // A file written here is to outlive the run: the directory is left to it at the end of the run.
  void Keep() { kept_ = true; }
  // The end of a run: the directory stays for the next run, unless a file was kept, which leaves
  // the directory in place and inactive.
  void EndRun();
  // Removes the directory (only when made and empty) and forgets it.
  void Finish();

 private:
  std::string root_;
  std::string path_;
  int counter_ = 0;
  bool kept_ = false;
  bool made_ = false;
  // Its name was taken by someone else: it is never made, and the next run chooses anew.
  bool spoiled_ = false;
};

// The work directory of the run in progress.
WorkDirectory& RunWorkDirectory();

// For a host before its first analysis: opens the run directory under `root` as a run would, so
// that an unusable temporary directory is reported once, before any source, not once per source.
bool PrepareWorkDirectory(const std::string& root, std::string& reason);

// For a signal handler that ends the process: removes the run directory when it is made and
// empty, as the end of the process would. Async-signal-safe (one rmdir of a path kept ready for
// it).
void RemoveWorkDirectoryInSignalHandler() noexcept;
