#include "core/form1.h"

namespace tintora {

namespace {

void padToTwoCharacters(TextBox& box)
{
    if (box.text().size() < 2) {
        box.setText(u"0" + box.text());
    }
}

} // namespace

void Form1::channelStep(std::size_t channel)
{
    const auto [bar, decimalBox, hexadecimalBox] = channels()[channel];
    decimalBox.setText(decimalText(bar.value()));
    // The hexadecimal text is made from what the decimal box holds, which is
    // what was just written there.
    hexadecimalBox.setText(hexadecimalText(numberSpelledBy(decimalBox.text())));
    onColors();
}

void Form1::onColors()
{
    const auto [red, green, blue] = channels();
    Picture1.setBackColor(packColour(red.bar.value(), green.bar.value(), blue.bar.value()));
    Label3.setCaption(u"Color #" + decimalText(Picture1.backColor()));
    // The decimal boxes first, then the hexadecimal ones.
    for (const ChannelControls& channel : channels()) {
        padToTwoCharacters(channel.decimalBox);
    }
    for (const ChannelControls& channel : channels()) {
        padToTwoCharacters(channel.hexadecimalBox);
    }
}

} // namespace tintora
