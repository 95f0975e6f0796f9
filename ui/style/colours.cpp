#include "ui/style/colours.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tintora::ui {

namespace {

// The palette role that stands for each desktop colour; an index without a
// fitting role falls back to the window colour.
QPalette::ColorRole roleOfDesktopColour(DesktopColourIndex index)
{
    switch (index) {
    case DesktopColourIndex::Desktop:
    case DesktopColourIndex::Menu:
    case DesktopColourIndex::ActiveBorder:
    case DesktopColourIndex::InactiveBorder:
    case DesktopColourIndex::ApplicationWorkspace:
        return QPalette::Window;
    case DesktopColourIndex::WindowBackground:
        return QPalette::Base;
    case DesktopColourIndex::WindowFrame:
        return QPalette::Shadow;
    case DesktopColourIndex::MenuText:
    case DesktopColourIndex::WindowText:
        return QPalette::WindowText;
    case DesktopColourIndex::Highlight:
        return QPalette::Highlight;
    case DesktopColourIndex::HighlightedText:
        return QPalette::HighlightedText;
    case DesktopColourIndex::ButtonFace:
        return QPalette::Button;
    case DesktopColourIndex::ButtonShadow:
        return QPalette::Dark;
    case DesktopColourIndex::GreyText:
        return QPalette::PlaceholderText;
    case DesktopColourIndex::ButtonText:
        return QPalette::ButtonText;
    case DesktopColourIndex::ButtonHighlight:
        return QPalette::Light;
    case DesktopColourIndex::ToolTipText:
        return QPalette::ToolTipText;
    case DesktopColourIndex::ToolTipBackground:
        return QPalette::ToolTipBase;
    }
    return QPalette::Window;
}

} // namespace

QColor colourOf(PackedColour colour, const QPalette& scheme)
{
    if (isDesktopColour(colour)) {
        return scheme.color(QPalette::Active, roleOfDesktopColour(desktopColourIndex(colour)));
    }
    return QColor(screenWordOf(colour));
}

namespace {

// Each channel value in linear light, written at build time: a power at
// start-up would bring in the maths library's pages.
constexpr std::array<double, 256> kLinearLight = {
#include "linear_light_table.inc"
};

double relativeLuminance(const QColor& colour)
{
    const auto linear = [](int channel) { return kLinearLight[static_cast<std::size_t>(channel)]; };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

constexpr double kReadableContrast = 4.5;

// How far below the window colour's lightness (0 to 255) the two shadow
// shades of a sunken edge must stand for the edge to show; the classic grey
// scheme has its shades 80 and 120 below. A dark window leaves less room.
int neededShadowDepth(int windowLightness, int classicDepth)
{
    return std::min(classicDepth, windowLightness / 2);
}

} // namespace

double contrastRatio(const QColor& one, const QColor& other)
{
    const double first = relativeLuminance(one);
    const double second = relativeLuminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor readableTextColour(const QColor& schemeText, const QColor& background)
{
    if (contrastRatio(schemeText, background) >= kReadableContrast) {
        return schemeText;
    }
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

QPalette withVisibleBevel(QPalette scheme)
{
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor window = scheme.color(group, QPalette::Window);
        const int lightness = window.lightness();
        if (lightness - scheme.color(group, QPalette::Dark).lightness() >= neededShadowDepth(lightness, 40) &&
            lightness - scheme.color(group, QPalette::Shadow).lightness() >= neededShadowDepth(lightness, 80)) {
            continue;
        }
        const bool darkScheme = window.lightness() < 128;
        scheme.setColor(group, QPalette::Light, darkScheme ? window.lighter(180) : QColor(Qt::white));
        scheme.setColor(group, QPalette::Midlight, window.lighter(darkScheme ? 140 : 110));
        scheme.setColor(group, QPalette::Mid, window.darker(darkScheme ? 140 : 130));
        scheme.setColor(group, QPalette::Dark, window.darker(darkScheme ? 180 : 160));
        scheme.setColor(group, QPalette::Shadow, darkScheme ? QColor(Qt::black) : window.darker(250));
    }
    return scheme;
}

} // namespace tintora::ui
