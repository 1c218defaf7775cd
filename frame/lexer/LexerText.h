#pragma once
#include "corelib/Config.h"
#include "corelib/String.h"

namespace lexer_text {

// Steps over a text one character at a time under the encoding mode of the run, as CoreLib's
// forward stream iterator does: in mode 1 a leading byte and its follower are one character, in
// mode 2 each byte pair between shift-out and shift-in.
class CharacterWalk {
 public:
  int Step(const char* p, const char* end) {
    const unsigned char c = static_cast<unsigned char>(*p);
    const int mode = cfg.EncodingMode;
    const bool pairFits = p + 1 < end && p[1] != '\n';
    if (mode == 1 && IsDBCSLeadingByte(c) && pairFits) return 2;
    if (mode == 2) {
      if (c == static_cast<unsigned char>(String::kShiftOut)) shifted_ = true;
      else if (c == static_cast<unsigned char>(String::kShiftIn)) shifted_ = false;
      else if (shifted_ && c != '\n' && pairFits) return 2;
    }
    return 1;
  }

 private:
  bool shifted_ = false;
};

}  // namespace lexer_text
