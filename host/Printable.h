#pragma once
#include <string>
#include <string_view>

// The text with control bytes written as escapes (\n, \t, \xNN), so that a message built from
// source text or a file name stays one line and cannot steer the terminal. Bytes from 0x80 up are
// kept: they are UTF-8 or double-byte text.
std::string Printable(std::string_view text);
