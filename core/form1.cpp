#include "core/form1.h"

#include "palette/palette_image.h"

namespace tintora {

namespace {

constexpr int16_t kChannelLargeStep = 10;
constexpr BarRange kBrightnessRange{-255, 255};
constexpr int16_t kBrightnessLargeStep = 20;

// The palette box's own background: the desktop's button face colour. The
// picture covers it everywhere, so it never shows.
constexpr PackedColour kPaletteBackground = desktopColour(DesktopColourIndex::ButtonFace);

// The palette box shows the palette image's full width and all its rows but
// the last, which no press or drag reaches.
static_assert(kPaletteInnerArea.width == palette::kPaletteWidth);
static_assert(kPaletteInnerArea.height == palette::kPaletteHeight - 1);

} // namespace

Form1::Form1(DesktopServices& desktopServices)
    : VScroll1(kChannelRange, kChannelLargeStep, [this] { channelStep(0); }, [this] { channelStep(0); }),
      VScroll2(kChannelRange, kChannelLargeStep, [this] { channelStep(1); }, [this] { channelStep(1); }),
      VScroll3(kChannelRange, kChannelLargeStep, [this] { channelStep(2); }, [this] { channelStep(2); }),
      VScroll4(kBrightnessRange, kBrightnessLargeStep, [this] { brightnessStep(); }, [this] { brightnessStep(); }),
      Text1(u"00"), Text2(u"00"), Text3(u"00"), Text4(u"00"), Text5(u"00"), Text6(u"00"),
      Label1(u"RGB"), Label2(u"HEX"), Label3(u"Color #0"), Label4(u"0"),
      Picture1(kPreviewInnerArea, 0),
      Picture2(kPaletteInnerArea, kPaletteBackground, palette::makePaletteImage(),
               [this](const MouseEvent& event) { paletteMouseDown(event); },
               [this](const MouseEvent& event) { paletteMouseMove(event); }),
      Command1(Text(kBrightnessCaption), [this] { switchBrightnessMode(); }),
      onFile{u"File"}, onExit(u"Exit", "", [this] { exitProgram(); }),
      onEdit{u"Edit"}, onCopyHex(u"Copy Hex", "Ctrl+C", [this] { copyHex(); }),
      onHelp{u"Help"}, onAbout(u"About", "", [this] { showAbout(); }),
      m_desktopServices(desktopServices)
{
}

std::unique_ptr<Form1> Form1::start(DesktopServices& desktopServices)
{
    auto form = std::make_unique<Form1>(desktopServices);
    form->load();
    return form;
}

void Form1::load()
{
    VScroll4.setVisible(false);
    Label4.setVisible(false);
    m_variables.offsetArmed = kFlagFalse;
    VScroll4.setValue(0); // holds 0 since creation, so no Change runs
    m_variables.lastOffset = 0;
    m_variables.offsetStep = 0;
    Label4.setCaption(decimalText(VScroll4.value()));
}

} // namespace tintora
