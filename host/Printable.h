#pragma once
#include <string>
#include <string_view>

// The text with control characters written as escapes (\n, \t, \xNN), so that a message built from
// source text or a file name stays one line and cannot steer the terminal. The C1 controls count as
// control characters: the code points U+0080-U+009F (each of their bytes escaped) and the bytes
// 0x80-0x9F that are no part of well-formed UTF-8. Other bytes from 0x80 up are kept: they are
// UTF-8, Latin-1 or double-byte text.
std::string Printable(std::string_view text);
// The same, appended to `out`.
void AppendPrintable(std::string& out, std::string_view text);
