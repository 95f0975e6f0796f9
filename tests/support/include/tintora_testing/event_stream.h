#pragma once

#include "core/about_message.h"
#include "core/form1.h"
#include "tintora_testing/fake_desktop_services.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tintora::testing {

// What the user could do to the window, drawn from a source of numbers: a
// seeded generator for the randomized test, the fuzzer's bytes for the
// fuzz target. A source offers `uint32_t below(uint32_t bound)`.
//
// Beside the window, the stream keeps what the checks need to know of the
// past: which boxes were typed into since their channel last ran its step,
// the colour captured on entering brightness mode, and what the last
// command should have produced.
class EventStream {
public:
    explicit EventStream(Form1& form, FakeDesktopServices& desktopServices)
        : form(form), desktopServices(desktopServices)
    {
    }

    template <typename Source>
    std::string applyNext(Source& source);

    // Every rule that must hold between two events; each broken one is named.
    std::vector<std::string> violations() const;
    std::size_t checksMade() const { return checks; }

private:
    ScrollBar& bar(uint32_t index) const
    {
        ScrollBar* bars[] = {&form.VScroll1, &form.VScroll2, &form.VScroll3, &form.VScroll4};
        return *bars[index];
    }
    TextBox& box(uint32_t index) const
    {
        TextBox* boxes[] = {&form.Text1, &form.Text2, &form.Text3, &form.Text4, &form.Text5, &form.Text6};
        return *boxes[index];
    }

    template <typename Source>
    static int16_t barValue(const ScrollBar& bar, Source& source);
    template <typename Source>
    static float position(Source& source);
    template <typename Source>
    static Text typedText(Source& source);

    void afterEvent(const std::array<int16_t, 3>& before, int userStepChannel);

    Form1& form;
    FakeDesktopServices& desktopServices;
    std::array<bool, 6> typedSinceStep{};  // Text1..Text6
    Channels captured{0, 0, 0};
    bool appliedStepLast = false;
    bool copiedLast = false;
    bool aboutLast = false;
    mutable std::size_t checks = 0;
};

template <typename Source>
int16_t EventStream::barValue(const ScrollBar& bar, Source& source)
{
    const BarRange range = bar.range();
    switch (source.below(4)) {
    case 0:
        return range.minimum;
    case 1:
        return range.maximum;
    case 2: // a small or a large step from where it stands
    {
        const int32_t steps[] = {-bar.largeStep(), -1, 0, 1, bar.largeStep()};
        const int32_t value = bar.value() + steps[source.below(5)];
        return static_cast<int16_t>(std::clamp<int32_t>(value, range.minimum, range.maximum));
    }
    default:
        return static_cast<int16_t>(range.minimum +
                                    static_cast<int32_t>(source.below(static_cast<uint32_t>(range.maximum - range.minimum + 1))));
    }
}

template <typename Source>
float EventStream::position(Source& source)
{
    switch (source.below(5)) {
    case 0: // the edges, where a drag stops picking
    {
        const float edges[] = {-1.0f, 0.0f, 1.0f, 184.0f, 185.0f, 186.0f};
        return edges[source.below(6)];
    }
    case 1: // far outside
        return static_cast<float>(source.below(4000)) - 2000.0f;
    case 2: // between two whole pixels, as on a scaled screen
        return static_cast<float>(source.below(188)) - 1.0f + 0.5f;
    default:
        return static_cast<float>(source.below(186));
    }
}

template <typename Source>
Text EventStream::typedText(Source& source)
{
    switch (source.below(6)) {
    case 0:
        return u"";
    case 1:
        return Text(1, static_cast<char16_t>(u'0' + source.below(75)));
    case 2: // a very long text
        return Text(2000 + source.below(3000), u'9');
    case 3:
        return u"\u00e9\u4e2d\U0001F3A8"; // accented, CJK, and a character beyond 16 bits
    case 4:
        return Text{u'\0', u'\t', u'\r', u'\n', u'\x7f'};
    default: {
        Text text;
        for (uint32_t i = source.below(5); i > 0; --i) {
            text += static_cast<char16_t>(source.below(0x10000));
        }
        return text;
    }
    }
}

template <typename Source>
std::string EventStream::applyNext(Source& source)
{
    const std::array<int16_t, 3> before = {form.VScroll1.value(), form.VScroll2.value(), form.VScroll3.value()};
    const bool armed = form.variables().offsetArmed == kFlagTrue;
    int userStepChannel = -1;
    std::string what;
    appliedStepLast = false;
    copiedLast = false;
    aboutLast = false;

    switch (source.below(9)) {
    case 0: { // a click or a key on a bar
        const uint32_t index = source.below(4);
        ScrollBar& target = bar(index);
        const int16_t value = barValue(target, source);
        what = "change bar " + std::to_string(index + 1) + " to " + std::to_string(value);
        const bool reached = target.visible();
        target.userChange(value);
        if (reached && index < 3) {
            userStepChannel = static_cast<int>(index);
        }
        appliedStepLast = reached && index == 3 && armed;
        break;
    }
    case 1: { // a thumb drag: a few Scroll steps, then Change at the last one
        const uint32_t index = source.below(4);
        ScrollBar& target = bar(index);
        const bool reached = target.visible();
        what = "drag bar " + std::to_string(index + 1);
        for (uint32_t steps = 1 + source.below(4); steps > 0; --steps) {
            const int16_t value = barValue(target, source);
            what += " " + std::to_string(value);
            target.userScroll(value);
        }
        const bool armedNow = form.variables().offsetArmed == kFlagTrue;
        target.userChange(target.value());
        if (reached && index < 3) {
            userStepChannel = static_cast<int>(index);
        }
        appliedStepLast = reached && index == 3 && armedNow;
        break;
    }
    case 2:
    case 3: { // a press or a move over the palette
        const bool press = source.below(2) == 0;
        const auto button = static_cast<int16_t>(source.below(8));
        const auto shift = static_cast<int16_t>(source.below(8));
        const float x = position(source);
        const float y = position(source);
        what = std::string(press ? "press" : "move") + " button " + std::to_string(button) + " at " +
               std::to_string(x) + ", " + std::to_string(y);
        if (press) {
            form.Picture2.userMouseDown({button, shift, x, y});
        } else {
            form.Picture2.userMouseMove({button, shift, x, y});
        }
        break;
    }
    case 4: // the Brightness / Done button
        what = "click the button";
        if (!form.inBrightnessMode()) {
            captured = {form.VScroll1.value(), form.VScroll2.value(), form.VScroll3.value()};
        }
        form.Command1.userClick();
        break;
    case 5:
    case 6: { // typing into a box
        const uint32_t index = source.below(6);
        const Text typed = typedText(source);
        what = "type " + std::to_string(typed.size()) + " characters into box " + std::to_string(index + 1);
        box(index).userType(typed);
        typedSinceStep[index] = true;
        break;
    }
    case 7:
        what = "copy hex";
        form.onCopyHex.userClick();
        copiedLast = true;
        break;
    default:
        what = "about";
        desktopServices.messages.clear();
        form.onAbout.userClick();
        aboutLast = true;
        break;
    }
    afterEvent(before, userStepChannel);
    return what;
}

} // namespace tintora::testing
