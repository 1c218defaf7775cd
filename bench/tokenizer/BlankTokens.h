#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

// The floor the analysis is measured against: the least work a tokenizer can do on the same bytes.
// A token is a run of bytes other than blanks, tabs, form feeds, carriage returns and newlines.
// The tokens are kept as views into the text, so that each token is made, not only counted.
void SplitOnBlanks(std::string_view text, std::vector<std::string_view>& tokens);
