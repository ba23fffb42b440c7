#pragma once
// Right-to-left captions are stored in logical order and shown reversed: the order of their 16-bit
// text units is turned round. A character outside the 16-bit range (a surrogate pair) stays whole, so
// the result is always valid UTF-8; invalid bytes in the input come out as U+FFFD.
#include <string>

namespace qarvel {

std::string ReverseTextUnits(const std::string& utf8);

}  // namespace qarvel
