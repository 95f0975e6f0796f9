/*
 * Converts between 32-bit integers and their decimal or hexadecimal spelling. The writers take
 * digits off the low end and put each one in front of those already found; the reader goes left to
 * right in 64 bits and clamps at the end.
 */
#include "core/text.h"

#include <cassert>

namespace tintora {

Text decimalText(int32_t value)
{
    // Widened so that the lowest 32-bit value has a positive counterpart.
    int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
    Text digits;
    // The test comes last so that zero still yields one digit.
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        digits.insert(digits.begin(), u'-');
    }
    return digits;
}

Text hexadecimalText(int32_t value)
{
    assert(value >= 0);
    constexpr TextView kDigits = u"0123456789ABCDEF";
    auto magnitude = static_cast<uint32_t>(value);
    Text digits;
    do {
        digits.insert(digits.begin(), kDigits[magnitude % 16]);
        magnitude /= 16;
    } while (magnitude != 0);
    return digits;
}

int32_t numberSpelledBy(TextView text)
{
    const bool negative = !text.empty() && text.front() == u'-';
    if (negative) {
        text.remove_prefix(1);
    }
    int64_t magnitude = 0;
    for (const char16_t character : text) {
        // Once past INT32_MAX the result is settled by the clamp, so stopping here keeps the
        // 64-bit magnitude from overflowing however long the text is.
        if (character < u'0' || character > u'9' || magnitude > INT32_MAX) {
            break;
        }
        magnitude = magnitude * 10 + (character - u'0');
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

} // namespace tintora
