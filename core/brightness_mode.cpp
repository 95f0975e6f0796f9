#include "core/form1.h"

namespace tintora {

namespace {

// The running values and the step are the window's 16-bit variables, and so
// is their sum: it wraps past either end instead of widening.
int16_t wrappingAdd(int16_t a, int16_t b)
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
    m_variables.baseRed = VScroll1.value();
    m_variables.baseGreen = VScroll2.value();
    m_variables.baseBlue = VScroll3.value();
    VScroll1.setVisible(false);
    VScroll2.setVisible(false);
    VScroll3.setVisible(false);
    VScroll4.setVisible(true);
    Label4.setVisible(true);
    Command1.setCaption(kDoneCaption);
    m_variables.offsetArmed = kFlagFalse;
    // When the bar held another value, its nested Change is swallowed here and
    // arms the next one.
    VScroll4.setValue(0);
    m_variables.lastOffset = 0;
    Label4.setCaption(decimalText(VScroll4.value()));
}

void Form1::leaveBrightnessMode()
{
    VScroll4.setVisible(false);
    Label4.setVisible(false);
    VScroll1.setVisible(true);
    VScroll2.setVisible(true);
    VScroll3.setVisible(true);
    Command1.setCaption(kBrightnessCaption);
}

void Form1::brightnessStep()
{
    if (m_variables.offsetArmed != kFlagTrue) {
        m_variables.offsetArmed = kFlagTrue;
        return;
    }
    m_variables.offsetStep = static_cast<int16_t>(VScroll4.value() - m_variables.lastOffset);
    Label4.setCaption(decimalText(VScroll4.value()));
    m_variables.baseRed = wrappingAdd(m_variables.baseRed, m_variables.offsetStep);
    m_variables.baseGreen = wrappingAdd(m_variables.baseGreen, m_variables.offsetStep);
    m_variables.baseBlue = wrappingAdd(m_variables.baseBlue, m_variables.offsetStep);
    VScroll1.setValue(kChannelRange.held(m_variables.baseRed));
    VScroll2.setValue(kChannelRange.held(m_variables.baseGreen));
    VScroll3.setValue(kChannelRange.held(m_variables.baseBlue));
    m_variables.lastOffset = VScroll4.value();
}

} // namespace tintora
