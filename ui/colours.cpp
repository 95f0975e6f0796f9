#include "ui/colours.h"

namespace tintora::ui {

namespace {

// The classic desktop colour indexes and the palette role that stands for
// each; an index without a fitting role falls back to the window colour.
QPalette::ColorRole roleOfSystemColour(int index)
{
    switch (index) {
    case 1:  // desktop
    case 4:  // menu
    case 10: // active window border
    case 11: // inactive window border
    case 12: // application workspace
        return QPalette::Window;
    case 5: // window background
        return QPalette::Base;
    case 6: // window frame
        return QPalette::Shadow;
    case 7: // menu text
    case 8: // window text
        return QPalette::WindowText;
    case 13: // highlight
        return QPalette::Highlight;
    case 14: // highlighted text
        return QPalette::HighlightedText;
    case 15: // button face
        return QPalette::Button;
    case 16: // button shadow
        return QPalette::Dark;
    case 17: // grey text
        return QPalette::PlaceholderText;
    case 18: // button text
        return QPalette::ButtonText;
    case 20: // button highlight
        return QPalette::Light;
    case 23: // tool tip text
        return QPalette::ToolTipText;
    case 24: // tool tip background
        return QPalette::ToolTipBase;
    default:
        return QPalette::Window;
    }
}

} // namespace

QColor colourOf(PackedColour colour, const QPalette& scheme)
{
    const auto bits = static_cast<uint32_t>(colour);
    if ((bits & 0x80000000U) != 0) {
        return scheme.color(QPalette::Active, roleOfSystemColour(static_cast<int>(bits & 0xFFU)));
    }
    return QColor(static_cast<int>(bits & 0xFFU), static_cast<int>((bits >> 8) & 0xFFU),
                  static_cast<int>((bits >> 16) & 0xFFU));
}

} // namespace tintora::ui
