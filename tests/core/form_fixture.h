#pragma once

#include "core/form1.h"
#include "tests/core/fake_platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tintora::testing {

// Everything a user can see or a handler can read, for checking that an
// action left the window as it was.
struct FormSnapshot {
    std::vector<int16_t> barValues;
    std::vector<bool> barsShown;
    std::vector<Text> boxTexts;
    std::vector<Text> captions;
    bool brightnessNumberShown;
    PackedColour preview;
    FormVariables variables;

    friend bool operator==(const FormSnapshot&, const FormSnapshot&) = default;
};

inline FormSnapshot snapshotOf(const Form1& form)
{
    return {
        {form.VScroll1.value(), form.VScroll2.value(), form.VScroll3.value(), form.VScroll4.value()},
        {form.VScroll1.visible(), form.VScroll2.visible(), form.VScroll3.visible(), form.VScroll4.visible()},
        {form.Text1.text(), form.Text2.text(), form.Text3.text(), form.Text4.text(), form.Text5.text(),
         form.Text6.text()},
        {form.Label1.caption(), form.Label2.caption(), form.Label3.caption(), form.Label4.caption(),
         form.Command1.caption()},
        form.Label4.visible(),
        form.Picture1.backColor(),
        form.variables(),
    };
}

// Sets the three channel bars, red first, as a pick or a brightness step does.
inline void setBars(Form1& form, int16_t red, int16_t green, int16_t blue)
{
    form.VScroll1.setValue(red);
    form.VScroll2.setValue(green);
    form.VScroll3.setValue(blue);
}

inline Channels barsOf(const Form1& form)
{
    return {form.VScroll1.value(), form.VScroll2.value(), form.VScroll3.value()};
}

// A window right after start-up, with a fake desktop.
class FormTest : public ::testing::Test {
protected:
    void setColour(int16_t red, int16_t green, int16_t blue) { setBars(*form, red, green, blue); }

    FakePlatform platform;
    std::unique_ptr<Form1> form = Form1::start(platform);
};

} // namespace tintora::testing
