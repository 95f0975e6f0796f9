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

void Form1::channelStep(const ScrollBar& bar, TextBox& decimalBox, TextBox& hexadecimalBox)
{
    decimalBox.setText(decimalText(bar.value()));
    // The hexadecimal text is made from what the decimal box holds, which is
    // what was just written there.
    hexadecimalBox.setText(hexadecimalText(numberSpelledBy(decimalBox.text())));
    onColors();
}

void Form1::onColors()
{
    const int32_t red = VScroll1.value();
    const int32_t green = VScroll2.value();
    const int32_t blue = VScroll3.value();
    Picture1.setBackColor(packColour(red, green, blue));
    Label3.setCaption(u"Color #" + decimalText(Picture1.backColor()));
    for (TextBox* box : {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6}) {
        padToTwoCharacters(*box);
    }
}

} // namespace tintora
