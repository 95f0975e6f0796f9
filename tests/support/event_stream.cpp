/*
 * Judges a form after each random event. applyNext, in the header, performs one event and ends by
 * calling afterEvent, which updates the record of boxes holding typed text. violations then
 * compares the form with that record, the captured colour and the flags of the last command, and
 * returns the text of each broken rule, so an empty list means that all held.
 */
#include "tintora_testing/event_stream.h"

#include <algorithm>

namespace tintora::testing {

namespace {

// Puts one zero before a text shorter than two characters: "7" becomes "07", while "255" stays as
// it is.
Text padded(Text text)
{
    return text.size() < 2 ? u"0" + text : text;
}

} // namespace

void EventStream::afterEvent(const std::array<int16_t, 3>& before, int userStepChannel)
{
    const auto all = form.channels();
    for (std::size_t c = 0; c < all.size(); ++c) {
        // A user's Change at an unchanged value still runs the channel's step, so comparing values
        // alone would miss it.
        if (all[c].bar.value() != before[c] || userStepChannel == static_cast<int>(c)) {
            typedSinceStep[c] = false;
            // Decimal boxes take indexes 0 to 2 and hexadecimal boxes 3 to 5, so channel 1 clears
            // entries 1 and 4.
            typedSinceStep[c + 3] = false;
        }
    }
}

std::vector<std::string> EventStream::violations() const
{
    std::vector<std::string> broken;
    const auto expect = [&](bool holds, const char* rule) {
        ++checks;
        if (!holds) {
            broken.emplace_back(rule);
        }
    };
    for (uint32_t i = 0; i < 4; ++i) {
        expect(bar(i).range().contains(bar(i).value()), "every bar inside its range");
    }
    const bool brightness = form.VScroll4.visible();
    expect(form.Label4.visible() == brightness, "the brightness number shows with the brightness bar");
    expect(form.VScroll1.visible() != brightness && form.VScroll2.visible() != brightness &&
               form.VScroll3.visible() != brightness,
           "the channel bars show exactly outside brightness mode");
    expect(form.Command1.caption() == (brightness ? u"Done" : u"Brightness"), "the button names the way out");

    const PackedColour colour = packColour(form.VScroll1.value(), form.VScroll2.value(), form.VScroll3.value());
    expect(form.Picture1.backColor() == colour, "the preview shows the bars' colour");
    expect(form.Label3.caption() == u"Color #" + decimalText(colour), "the colour number is the bars' colour");

    const auto all = form.channels();
    for (std::size_t c = 0; c < all.size(); ++c) {
        // Typed text may stand as it is until the channel's next step, so such a box is not
        // compared.
        if (!typedSinceStep[c]) {
            expect(all[c].decimalBox.text() == padded(decimalText(all[c].bar.value())),
                   "a decimal box holds its channel's padded decimal text");
        }
        if (!typedSinceStep[c + 3]) {
            expect(all[c].hexadecimalBox.text() == padded(hexadecimalText(all[c].bar.value())),
                   "a hexadecimal box holds its channel's padded hexadecimal text");
        }
    }

    if (brightness) {
        const FormVariables& v = form.variables();
        expect(v.baseRed == captured.red + v.lastOffset && v.baseGreen == captured.green + v.lastOffset &&
                   v.baseBlue == captured.blue + v.lastOffset,
               "running values are the captured colour plus the last applied offset");
        if (appliedStepLast) {
            expect(v.lastOffset == form.VScroll4.value(), "an applied step remembers the bar's value");
            // The running values are not clamped themselves: captured red 250 with offset 20 gives
            // a baseRed of 270, while the bar shows 255.
            const auto clamp = [](int16_t value) { return std::clamp<int16_t>(value, 0, 255); };
            expect(form.VScroll1.value() == clamp(v.baseRed) && form.VScroll2.value() == clamp(v.baseGreen) &&
                       form.VScroll3.value() == clamp(v.baseBlue),
                   "an applied step sets the bars from the clamped running values");
        }
    }
    if (copiedLast) {
        expect(desktopServices.clipboard == u"#" + form.Text4.text() + form.Text5.text() + form.Text6.text(),
               "Copy Hex puts the sign and the three hexadecimal boxes");
    }
    if (aboutLast) {
        // applyNext empties the messages before the click, so exactly one may be there.
        expect(desktopServices.messages.size() == 1 && desktopServices.messages.front() == aboutMessage(),
               "About shows its message once");
    }
    return broken;
}

} // namespace tintora::testing
