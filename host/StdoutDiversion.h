#pragma once

// While it lives, whatever is written to standard output, through C stdio or std::cout, goes to
// the descriptor `target` instead (the plug-in's banner is printed there). Both streams are flushed
// at each switch, so that nothing written before lands after the diversion, or the reverse.
// An inactive object does nothing; so does one whose descriptors cannot be duplicated.
class StdoutDiversion {
 public:
  StdoutDiversion(bool active, int target);
  ~StdoutDiversion();
  StdoutDiversion(const StdoutDiversion&) = delete;
  StdoutDiversion& operator=(const StdoutDiversion&) = delete;

 private:
  int saved_ = -1;
};
