#pragma once

#include <cstdint>

namespace tintora {

// A colour as one 32-bit number: red + 256 * green + 65536 * blue, each
// channel 0 to 255. With the top bit set it names instead a colour of the
// desktop's scheme, by the index in its lowest byte. -1 stands for no colour
// at all. The palette image's pixels, the model's colours and the layout's
// colours are all of this one kind.
using PackedColour = int32_t;

inline constexpr PackedColour kNoColour = -1;

constexpr PackedColour packColour(int32_t red, int32_t green, int32_t blue)
{
    return red + 256 * green + 65536 * blue;
}

// The channels of a colour of its own, 0 to 255 each.
constexpr int32_t redOf(PackedColour colour)
{
    return static_cast<int32_t>(static_cast<uint32_t>(colour) & 0xFFU);
}
constexpr int32_t greenOf(PackedColour colour)
{
    return static_cast<int32_t>((static_cast<uint32_t>(colour) >> 8U) & 0xFFU);
}
constexpr int32_t blueOf(PackedColour colour)
{
    return static_cast<int32_t>((static_cast<uint32_t>(colour) >> 16U) & 0xFFU);
}

// A colour of its own as the 32-bit word 0xFFRRGGBB that screen images
// keep (an opaque pixel), and back.
constexpr uint32_t screenWordOf(PackedColour colour)
{
    return 0xFF000000U | (static_cast<uint32_t>(redOf(colour)) << 16U) |
           (static_cast<uint32_t>(greenOf(colour)) << 8U) | static_cast<uint32_t>(blueOf(colour));
}
constexpr PackedColour packedColourOf(uint32_t screenWord)
{
    return packColour(static_cast<int32_t>((screenWord >> 16U) & 0xFFU), static_cast<int32_t>((screenWord >> 8U) & 0xFFU),
                      static_cast<int32_t>(screenWord & 0xFFU));
}

inline constexpr uint32_t kDesktopColourBit = 0x80000000U;

// The indexes of the desktop scheme's colours that the program gives a name.
enum class DesktopColourIndex : int32_t {
    Desktop = 1,
    Menu = 4,
    WindowBackground = 5,
    WindowFrame = 6,
    MenuText = 7,
    WindowText = 8,
    ActiveBorder = 10,
    InactiveBorder = 11,
    ApplicationWorkspace = 12,
    Highlight = 13,
    HighlightedText = 14,
    ButtonFace = 15,
    ButtonShadow = 16,
    GreyText = 17,
    ButtonText = 18,
    ButtonHighlight = 20,
    ToolTipText = 23,
    ToolTipBackground = 24,
};

// The desktop scheme's colour with the given index.
constexpr PackedColour desktopColour(DesktopColourIndex index)
{
    return static_cast<PackedColour>(kDesktopColourBit | static_cast<uint32_t>(index));
}
constexpr bool isDesktopColour(PackedColour colour)
{
    return (static_cast<uint32_t>(colour) & kDesktopColourBit) != 0;
}
// Any index in the lowest byte, named above or not.
constexpr DesktopColourIndex desktopColourIndex(PackedColour colour)
{
    return static_cast<DesktopColourIndex>(redOf(colour));
}

} // namespace tintora
