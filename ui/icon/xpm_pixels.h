#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tintora::ui {

namespace xpm {

constexpr int32_t readNumber(std::string_view& text)
{
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    int32_t value = 0;
    bool any = false;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        value = value * 10 + (text.front() - '0');
        text.remove_prefix(1);
        any = true;
    }
    if (!any) {
        throw "an XPM header holds four numbers";
    }
    return value;
}

constexpr uint32_t hexDigit(char digit)
{
    if (digit >= '0' && digit <= '9') {
        return static_cast<uint32_t>(digit - '0');
    }
    if (digit >= 'A' && digit <= 'F') {
        return static_cast<uint32_t>(digit - 'A' + 10);
    }
    if (digit >= 'a' && digit <= 'f') {
        return static_cast<uint32_t>(digit - 'a' + 10);
    }
    throw "an XPM colour is #RRGGBB";
}

// "x c None" or "x c #RRGGBB" as 0xAARRGGBB.
constexpr uint32_t pixelOfColourLine(std::string_view line)
{
    const std::string_view value = line.substr(line.find(" c ") + 3);
    if (value == "None") {
        return 0;
    }
    if (value.size() != 7 || value.front() != '#') {
        throw "an XPM colour is None or #RRGGBB";
    }
    uint32_t rgb = 0;
    for (const char digit : value.substr(1)) {
        rgb = rgb * 16 + hexDigit(digit);
    }
    return 0xFF000000U | rgb;
}

} // namespace xpm

// The pixels of an XPM drawing with one character a pixel and colours
// "None" or "#RRGGBB", as 0xAARRGGBB row by row (QImage's ARGB32), read
// while the program is compiled: the drawing stays the one source, and
// start-up decodes nothing. A drawing of another size or form fails to
// compile.
template <int32_t Width, int32_t Height, std::size_t Lines>
consteval std::array<uint32_t, static_cast<std::size_t>(Width) * Height> xpmPixels(const char* const (&drawing)[Lines])
{
    std::string_view header = drawing[0];
    const int32_t width = xpm::readNumber(header);
    const int32_t height = xpm::readNumber(header);
    const int32_t colours = xpm::readNumber(header);
    if (width != Width || height != Height || xpm::readNumber(header) != 1 ||
        Lines != static_cast<std::size_t>(1 + colours + height)) {
        throw "the drawing is not of this size, or not one character a pixel";
    }
    std::array<uint32_t, 256> colourOfKey{};
    for (int32_t c = 1; c <= colours; ++c) {
        const std::string_view line = drawing[c];
        colourOfKey[static_cast<unsigned char>(line.front())] = xpm::pixelOfColourLine(line);
    }
    std::array<uint32_t, static_cast<std::size_t>(Width) * Height> pixels{};
    for (int32_t y = 0; y < Height; ++y) {
        const std::string_view row = drawing[1 + colours + y];
        if (row.size() != static_cast<std::size_t>(Width)) {
            throw "an XPM row is as wide as the drawing";
        }
        for (int32_t x = 0; x < Width; ++x) {
            pixels[static_cast<std::size_t>(y * Width + x)] = colourOfKey[static_cast<unsigned char>(row[static_cast<std::size_t>(x)])];
        }
    }
    return pixels;
}

} // namespace tintora::ui
