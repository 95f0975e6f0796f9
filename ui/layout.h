#pragma once

#include "core/form1.h"
#include "core/picture_geometry.h"
#include "palette/packed_colour.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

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

// No colour of the control's own: the toolkit's colour for its kind.
inline constexpr std::optional<PackedColour> kStandardColour = std::nullopt;

inline constexpr PackedColour kLightRed = 0x008080FF;
inline constexpr PackedColour kLightGreen = 0x0080FF80;
inline constexpr PackedColour kLightBlue = 0x00FF8080;

// A control of the model, as a member of the window.
using ControlMember =
    std::variant<ScrollBar Form1::*, TextBox Form1::*, Label Form1::*, PictureBox Form1::*, CommandButton Form1::*>;

struct ControlLayout {
    // The control's name, which its widget carries as its object name.
    std::string_view name;
    ControlMember control;
    TwipRect place;
    // The text boxes' fixed tints; a control without one takes the toolkit's
    // colour for its kind, and the preview shows the model's colour.
    std::optional<PackedColour> background;
    TextAlignment alignment;
    FontKind font;
    // What a screen reader calls the control; empty where its caption serves.
    std::string_view accessibleName;
};

// Every control of the window, named once: the window builds one widget for
// each, and finds them, from this table. Front to back: where two controls
// overlap, the earlier lies on top.
#define TINTORA_CONTROL(member) #member, &Form1::member
inline constexpr std::array<ControlLayout, 17> kControlLayouts = {{
    {TINTORA_CONTROL(VScroll4), {4800, 480, 255, 2295}, kStandardColour, TextAlignment::None, FontKind::Window, "Brightness"},
    {TINTORA_CONTROL(Command1), {4320, 0, 1335, 375}, kStandardColour, TextAlignment::None, FontKind::Window, ""},
    {TINTORA_CONTROL(Picture2), {5760, 120, 2850, 2850}, kStandardColour, TextAlignment::None, FontKind::Small, "Palette"},
    {TINTORA_CONTROL(VScroll3), {3840, 360, 255, 2415}, kStandardColour, TextAlignment::None, FontKind::Window, "Blue"},
    {TINTORA_CONTROL(VScroll2), {3240, 360, 255, 2415}, kStandardColour, TextAlignment::None, FontKind::Window, "Green"},
    {TINTORA_CONTROL(VScroll1), {2640, 360, 255, 2415}, kStandardColour, TextAlignment::None, FontKind::Window, "Red"},
    {TINTORA_CONTROL(Text6), {3720, 2880, 495, 285}, kLightBlue, TextAlignment::Centre, FontKind::Small, "Blue, hexadecimal"},
    {TINTORA_CONTROL(Text5), {3120, 2880, 495, 285}, kLightGreen, TextAlignment::Centre, FontKind::Small, "Green, hexadecimal"},
    {TINTORA_CONTROL(Text4), {2520, 2880, 495, 285}, kLightRed, TextAlignment::Centre, FontKind::Small, "Red, hexadecimal"},
    {TINTORA_CONTROL(Text3), {3720, 0, 495, 285}, kLightBlue, TextAlignment::Centre, FontKind::Small, "Blue, decimal"},
    {TINTORA_CONTROL(Text2), {3120, 0, 495, 285}, kLightGreen, TextAlignment::Centre, FontKind::Small, "Green, decimal"},
    {TINTORA_CONTROL(Text1), {2520, 0, 495, 285}, kLightRed, TextAlignment::Centre, FontKind::Small, "Red, decimal"},
    {TINTORA_CONTROL(Picture1), {120, 240, 2295, 2655}, kStandardColour, TextAlignment::None, FontKind::Small, "Preview"},
    {TINTORA_CONTROL(Label4), {5160, 1440, 495, 255}, kStandardColour, TextAlignment::Centre, FontKind::Window, ""},
    {TINTORA_CONTROL(Label3), {6120, 3000, 2175, 255}, kStandardColour, TextAlignment::Left, FontKind::Window, ""},
    {TINTORA_CONTROL(Label2), {1680, 2880, 735, 255}, kStandardColour, TextAlignment::Right, FontKind::Window, ""},
    {TINTORA_CONTROL(Label1), {1680, 0, 735, 255}, kStandardColour, TextAlignment::Right, FontKind::Window, ""},
}};
#undef TINTORA_CONTROL

// Where a control stands in the table.
constexpr std::size_t indexOf(ControlMember control)
{
    for (std::size_t i = 0; i < kControlLayouts.size(); ++i) {
        if (kControlLayouts[i].control == control) {
            return i;
        }
    }
    throw "a control of the window without a layout";
}

constexpr const ControlLayout& layoutOf(ControlMember control)
{
    return kControlLayouts[indexOf(control)];
}

// A picture box's outer size is its model's inner area with an edge on
// every side.
consteval bool holdsInnerArea(ControlMember box, InnerArea inner)
{
    const QRect outer = toPixels(layoutOf(box).place);
    return outer.width() == inner.width + 2 * kPictureBoxEdge && outer.height() == inner.height + 2 * kPictureBoxEdge;
}
static_assert(holdsInnerArea(&Form1::Picture1, kPreviewInnerArea));
static_assert(holdsInnerArea(&Form1::Picture2, kPaletteInnerArea));

// The window's client area below the menu bar, and its background.
inline constexpr TwipRect kClientArea{420, 1755, 8730, 3300};
inline constexpr PackedColour kWindowBackground = desktopColour(DesktopColourIndex::ActiveBorder);

// Tab order; labels never take the focus and hidden controls are passed over.
inline constexpr std::array<ControlMember, 13> kTabOrder = {
    &Form1::Picture1, &Form1::Text1,    &Form1::Text2,    &Form1::Text3,    &Form1::Text4,
    &Form1::Text5,    &Form1::Text6,    &Form1::VScroll1, &Form1::VScroll2, &Form1::VScroll3,
    &Form1::Picture2, &Form1::Command1, &Form1::VScroll4,
};

// The menus, left to right, each with its one item.
struct MenuLayout {
    Menu Form1::*menu;
    MenuItem Form1::*item;
};
inline constexpr std::array<MenuLayout, 3> kMenus = {{
    {&Form1::onFile, &Form1::onExit},
    {&Form1::onEdit, &Form1::onCopyHex},
    {&Form1::onHelp, &Form1::onAbout},
}};

struct FontLook {
    double pointSize;
    bool bold;
};
inline constexpr FontLook kWindowFont{9.75, true};
inline constexpr FontLook kSmallFont{8.25, false};

} // namespace tintora::ui
