#pragma once

#include "core/channels.h"
#include "core/picture_geometry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <QRect>

namespace tintora::ui {

// Places and sizes are kept in twips, as the window was designed; the
// reference screen has 15 twips to a pixel.
inline constexpr int32_t kTwipsPerPixel = 15;

struct TwipRect {
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
};

constexpr QRect toPixels(TwipRect twips)
{
    return {twips.left / kTwipsPerPixel, twips.top / kTwipsPerPixel, twips.width / kTwipsPerPixel,
            twips.height / kTwipsPerPixel};
}

// Which of the layout's two fonts a control takes.
enum class FontKind { Window, Small };
// How a control's text stands in it; None for a control that draws no text or
// always centres it (a push button).
enum class TextAlignment { None, Left, Centre, Right };

inline constexpr int32_t kActiveBorderIndex = 10;
// No colour of the control's own: the toolkit's colour for its kind.
inline constexpr std::optional<PackedColour> kStandardColour = std::nullopt;

inline constexpr PackedColour kLightRed = 0x008080FF;
inline constexpr PackedColour kLightGreen = 0x0080FF80;
inline constexpr PackedColour kLightBlue = 0x00FF8080;

struct ControlLayout {
    std::string_view name;
    TwipRect place;
    // The text boxes' fixed tints; a control without one takes the toolkit's
    // colour for its kind, and the preview shows the model's colour.
    std::optional<PackedColour> background;
    TextAlignment alignment;
    FontKind font;
    // What a screen reader calls the control; empty where its caption serves.
    std::string_view accessibleName;
};

// Front to back: where two controls overlap, the earlier lies on top.
inline constexpr std::array<ControlLayout, 17> kControlLayouts = {{
    {"VScroll4", {4800, 480, 255, 2295}, kStandardColour, TextAlignment::None, FontKind::Window, "Brightness"},
    {"Command1", {4320, 0, 1335, 375}, kStandardColour, TextAlignment::None, FontKind::Window, ""},
    {"Picture2", {5760, 120, 2850, 2850}, kStandardColour, TextAlignment::None, FontKind::Small, "Palette"},
    {"VScroll3", {3840, 360, 255, 2415}, kStandardColour, TextAlignment::None, FontKind::Window, "Blue"},
    {"VScroll2", {3240, 360, 255, 2415}, kStandardColour, TextAlignment::None, FontKind::Window, "Green"},
    {"VScroll1", {2640, 360, 255, 2415}, kStandardColour, TextAlignment::None, FontKind::Window, "Red"},
    {"Text6", {3720, 2880, 495, 285}, kLightBlue, TextAlignment::Centre, FontKind::Small, "Blue, hexadecimal"},
    {"Text5", {3120, 2880, 495, 285}, kLightGreen, TextAlignment::Centre, FontKind::Small, "Green, hexadecimal"},
    {"Text4", {2520, 2880, 495, 285}, kLightRed, TextAlignment::Centre, FontKind::Small, "Red, hexadecimal"},
    {"Text3", {3720, 0, 495, 285}, kLightBlue, TextAlignment::Centre, FontKind::Small, "Blue, decimal"},
    {"Text2", {3120, 0, 495, 285}, kLightGreen, TextAlignment::Centre, FontKind::Small, "Green, decimal"},
    {"Text1", {2520, 0, 495, 285}, kLightRed, TextAlignment::Centre, FontKind::Small, "Red, decimal"},
    {"Picture1", {120, 240, 2295, 2655}, kStandardColour, TextAlignment::None, FontKind::Small, "Preview"},
    {"Label4", {5160, 1440, 495, 255}, kStandardColour, TextAlignment::Centre, FontKind::Window, ""},
    {"Label3", {6120, 3000, 2175, 255}, kStandardColour, TextAlignment::Left, FontKind::Window, ""},
    {"Label2", {1680, 2880, 735, 255}, kStandardColour, TextAlignment::Right, FontKind::Window, ""},
    {"Label1", {1680, 0, 735, 255}, kStandardColour, TextAlignment::Right, FontKind::Window, ""},
}};

consteval const ControlLayout& layoutOf(std::string_view name)
{
    for (const ControlLayout& layout : kControlLayouts) {
        if (layout.name == name) {
            return layout;
        }
    }
    throw "no layout for that control"; // a misspelt name fails to compile
}

// A picture box's outer size is its model's inner area with an edge on
// every side.
consteval bool holdsInnerArea(std::string_view box, InnerArea inner)
{
    const QRect outer = toPixels(layoutOf(box).place);
    return outer.width() == inner.width + 2 * kPictureBoxEdge && outer.height() == inner.height + 2 * kPictureBoxEdge;
}
static_assert(holdsInnerArea("Picture1", kPreviewInnerArea));
static_assert(holdsInnerArea("Picture2", kPaletteInnerArea));

// The window's client area below the menu bar, and its background.
inline constexpr TwipRect kClientArea{420, 1755, 8730, 3300};
inline constexpr PackedColour kWindowBackground = desktopColour(kActiveBorderIndex);

// Tab order; labels never take the focus and hidden controls are passed over.
inline constexpr std::array<std::string_view, 13> kTabOrder = {
    "Picture1", "Text1", "Text2", "Text3", "Text4", "Text5", "Text6",
    "VScroll1", "VScroll2", "VScroll3", "Picture2", "Command1", "VScroll4",
};

struct FontLook {
    double pointSize;
    bool bold;
};
inline constexpr FontLook kWindowFont{9.75, true};
inline constexpr FontLook kSmallFont{8.25, false};

} // namespace tintora::ui
