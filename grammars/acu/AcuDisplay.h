#pragma once

namespace acu {

class AcuParser;

// The word the parser holds as its lookahead, read again under the property-word state as it now
// stands. A statement that opens or closes a property-word context (AcuServices.h) does so in an
// action that may run after the next word was scanned: the word after a control head is scanned
// before the head is reduced, the word after the control before its end. Called right after the
// context changed; it does nothing when no word is held (the action ran right after a shift,
// before the next word was scanned) or when the word reads the same.
void ReadHeldWordAgain(AcuParser& parser);

}  // namespace acu
