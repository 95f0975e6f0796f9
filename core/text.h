#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tintora {

// Every text of the window is a string of 16-bit characters, as a toolkit's
// text boxes hold it; everything the program itself writes is plain ASCII.
using Text = std::u16string;
using TextView = std::u16string_view;

// "0" for zero, a leading "-" for negatives, no other sign, space or grouping.
Text decimalText(int32_t value);

// Capital digits, no leading zeros, no prefix; "0" for zero. Only values from
// 0 up are written this way.
Text hexadecimalText(int32_t value);

// The number a text spells: an optional "-" and the decimal digits that
// follow it, up to the first other character. A text without digits gives 0.
int32_t numberSpelledBy(TextView text);

} // namespace tintora
