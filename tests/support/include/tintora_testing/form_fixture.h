#pragma once

#include "core/form1.h"
#include "tintora_testing/fake_desktop_services.h"

#include <gtest/gtest.h>

#include <memory>

namespace tintora::testing {

struct BarSnapshot {
    int16_t value;
    bool shown;

    friend bool operator==(const BarSnapshot&, const BarSnapshot&) = default;
};

// Everything a user can see or a handler can read, for checking that an
// action left the window as it was.
struct FormSnapshot {
    BarSnapshot red;
    BarSnapshot green;
    BarSnapshot blue;
    BarSnapshot brightness;
    Text redDecimal;
    Text greenDecimal;
    Text blueDecimal;
    Text redHexadecimal;
    Text greenHexadecimal;
    Text blueHexadecimal;
    Text rgbHeading;
    Text hexHeading;
    Text colourNumber;
    Text brightnessNumber;
    Text buttonCaption;
    bool brightnessNumberShown;
    PackedColour preview;
    FormVariables variables;

    friend bool operator==(const FormSnapshot&, const FormSnapshot&) = default;
};

inline FormSnapshot snapshotOf(const Form1& form)
{
    const auto bar = [](const ScrollBar& scrollBar) { return BarSnapshot{scrollBar.value(), scrollBar.visible()}; };
    return {
        bar(form.VScroll1), bar(form.VScroll2), bar(form.VScroll3), bar(form.VScroll4),
        form.Text1.text(), form.Text2.text(), form.Text3.text(),
        form.Text4.text(), form.Text5.text(), form.Text6.text(),
        form.Label1.caption(), form.Label2.caption(), form.Label3.caption(), form.Label4.caption(),
        form.Command1.caption(),
        form.Label4.visible(),
        form.Picture1.backColor(),
        form.variables(),
    };
}

// Sets the three channel bars, red first, as a pick or a brightness step does.
inline void setBars(Form1& form, int16_t red, int16_t green, int16_t blue)
{
    const auto [redBar, greenBar, blueBar] = form.channels();
    redBar.bar.setValue(red);
    greenBar.bar.setValue(green);
    blueBar.bar.setValue(blue);
}

inline Channels barsOf(const Form1& form)
{
    const auto [red, green, blue] = form.channels();
    return {red.bar.value(), green.bar.value(), blue.bar.value()};
}

// A window right after start-up, with a fake desktop.
class FormTest : public ::testing::Test {
protected:
    void setColour(int16_t red, int16_t green, int16_t blue) { setBars(*form, red, green, blue); }

    FakeDesktopServices desktopServices;
    std::unique_ptr<Form1> form = Form1::start(desktopServices);
};

} // namespace tintora::testing
