#pragma once
#include <set>
#include <string>

// The private directory of one analysis run: the preprocessed texts and the dump files go there,
// and only the files written there by the run are ever removed.
class WorkDirectory {
 public:
  // Makes a fresh directory (mkdtemp) under `root`, or $TMPDIR, or /tmp; false when it cannot.
  bool Create(const std::string& root);
  bool Active() const { return !path_.empty(); }
  // The directory with a trailing '/', "" when none is active.
  std::string Prefix() const { return path_.empty() ? std::string() : path_ + "/"; }
  const std::string& Path() const { return path_; }

  // A new file name in the directory, unique within the run, derived from `stem` (path and
  // unsafe characters dropped); the caller writes the file and then calls Created.
  std::string NewName(const std::string& stem, const std::string& extension);
  void Created(const std::string& name) { created_.insert(name); }
  bool Owns(const std::string& name) const { return created_.count(name) != 0; }
  // Removes a file this run created; a name it did not create is left alone (false).
  bool Remove(const std::string& name);
  // Removes every file the run created and then the directory itself (only when empty).
  void Finish();

 private:
  std::string path_;
  std::set<std::string> created_;
  int counter_ = 0;
};

// The work directory of the run in progress.
WorkDirectory& RunWorkDirectory();
