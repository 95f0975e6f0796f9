#include "core/form1.h"

#include <algorithm>

namespace tintora {

namespace {

int16_t heldToChannel(int16_t running)
{
    return std::clamp<int16_t>(running, 0, 255);
}

int16_t plus(int16_t a, int16_t b)
{
    return static_cast<int16_t>(a + b);
}

} // namespace

void Form1::switchBrightnessMode()
{
    if (!VScroll4.visible()) {
        enterBrightnessMode();
    } else {
        leaveBrightnessMode();
    }
}

void Form1::enterBrightnessMode()
{
    vars.baseRed = VScroll1.value();
    vars.baseGreen = VScroll2.value();
    vars.baseBlue = VScroll3.value();
    VScroll1.setVisible(false);
    VScroll2.setVisible(false);
    VScroll3.setVisible(false);
    VScroll4.setVisible(true);
    Label4.setVisible(true);
    Command1.setCaption(u"Done");
    vars.offsetArmed = kFlagFalse;
    // When the bar held another value, its nested Change is swallowed here and
    // arms the next one.
    VScroll4.setValue(0);
    vars.lastOffset = 0;
    Label4.setCaption(decimalText(VScroll4.value()));
}

void Form1::leaveBrightnessMode()
{
    VScroll4.setVisible(false);
    Label4.setVisible(false);
    VScroll1.setVisible(true);
    VScroll2.setVisible(true);
    VScroll3.setVisible(true);
    Command1.setCaption(u"Brightness");
}

void Form1::brightnessStep()
{
    if (vars.offsetArmed != kFlagTrue) {
        vars.offsetArmed = kFlagTrue;
        return;
    }
    vars.offsetStep = static_cast<int16_t>(VScroll4.value() - vars.lastOffset);
    Label4.setCaption(decimalText(VScroll4.value()));
    vars.baseRed = plus(vars.baseRed, vars.offsetStep);
    vars.baseGreen = plus(vars.baseGreen, vars.offsetStep);
    vars.baseBlue = plus(vars.baseBlue, vars.offsetStep);
    VScroll1.setValue(heldToChannel(vars.baseRed));
    VScroll2.setValue(heldToChannel(vars.baseGreen));
    VScroll3.setValue(heldToChannel(vars.baseBlue));
    vars.lastOffset = VScroll4.value();
}

} // namespace tintora
