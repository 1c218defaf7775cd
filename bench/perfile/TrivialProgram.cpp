// The yardstick of bench/per-file.sh: the least a dynamically linked C++ program does when it is
// started (the loader, libstdc++ and its stream set-up, one line written). cobol-syntax started
// the same way is timed against it.
#include <iostream>

int main() {
  std::cout << "trivial\n";
  return 0;
}
