#pragma once

#include "core/command_button.h"
#include "core/label.h"
#include "core/menu.h"
#include "core/picture_box.h"
#include "core/desktop_services.h"
#include "core/program_identity.h"
#include "core/scroll_bar.h"
#include "core/text_box.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace tintora {

// Truth values of the window's 16-bit flag variables.
inline constexpr int16_t kFlagTrue = -1;
inline constexpr int16_t kFlagFalse = 0;

// The window's own variables, in their declared order. Only brightness mode
// uses them after start-up.
struct FormVariables {
    int16_t offsetStep = 0;  // step of the last applied brightness notification
    int16_t lastOffset = 0;  // brightness value as of that notification
    int16_t baseRed = 0;     // running channel values in brightness mode, never clamped
    int16_t baseGreen = 0;
    int16_t baseBlue = 0;
    int16_t offsetArmed = kFlagFalse; // false: the next brightness notification is swallowed

    friend bool operator==(const FormVariables&, const FormVariables&) = default;
};

// One colour channel's controls: its bar and its two text boxes.
template <typename Bar, typename Box>
struct ChannelOf {
    Bar& bar;
    Box& decimalBox;
    Box& hexadecimalBox;
};
using ChannelControls = ChannelOf<ScrollBar, TextBox>;
using ConstChannelControls = ChannelOf<const ScrollBar, const TextBox>;

// The colour picker's window as a model: its controls, its variables and the
// handler of every event it serves. It runs without a screen; a caller (the
// screen binding, or a test) raises the user's events on the controls and
// watches them through their observers.
class Form1 {
public:
    explicit Form1(DesktopServices& desktopServices);
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // Creates the window and runs its Load step, as the program does at start-up.
    static std::unique_ptr<Form1> start(DesktopServices& desktopServices);

    // The window's Load step; runs once, before the window is first shown.
    void load();

    TextView caption() const { return kProgramCaption; }
    const FormVariables& variables() const { return m_variables; }
    // Brightness mode lasts exactly while the brightness bar is shown.
    bool inBrightnessMode() const { return VScroll4.visible(); }

    // Red, green and blue, in that order.
    std::array<ChannelControls, 3> channels() { return channelsOf(*this); }
    std::array<ConstChannelControls, 3> channels() const { return channelsOf(*this); }

    ScrollBar VScroll1; // red
    ScrollBar VScroll2; // green
    ScrollBar VScroll3; // blue
    ScrollBar VScroll4; // brightness
    TextBox Text1;      // red, decimal
    TextBox Text2;      // green, decimal
    TextBox Text3;      // blue, decimal
    TextBox Text4;      // red, hexadecimal
    TextBox Text5;      // green, hexadecimal
    TextBox Text6;      // blue, hexadecimal
    Label Label1;       // "RGB"
    Label Label2;       // "HEX"
    Label Label3;       // colour number
    Label Label4;       // brightness number
    PictureBox Picture1; // preview
    PictureBox Picture2; // palette
    CommandButton Command1; // brightness mode switch
    Menu onFile;
    MenuItem onExit;
    Menu onEdit;
    MenuItem onCopyHex;
    Menu onHelp;
    MenuItem onAbout;

private:
    template <typename Form>
    static std::array<std::conditional_t<std::is_const_v<Form>, ConstChannelControls, ChannelControls>, 3>
    channelsOf(Form& form)
    {
        return {{{form.VScroll1, form.Text1, form.Text4},
                 {form.VScroll2, form.Text2, form.Text5},
                 {form.VScroll3, form.Text3, form.Text6}}};
    }

    // Colour refresh.
    void channelStep(std::size_t channel);
    void onColors();

    // Palette picking.
    void paletteMouseDown(const MouseEvent& event);
    void paletteMouseMove(const MouseEvent& event);
    void pick(float x, float y);

    // Brightness mode.
    void switchBrightnessMode();
    void enterBrightnessMode();
    void leaveBrightnessMode();
    void brightnessStep();

    // Menu commands.
    void copyHex();
    void showAbout();
    void exitProgram();

    // The channel bars' range, to which brightness mode also holds the
    // running values it shows.
    static constexpr BarRange kChannelRange{0, 255};
    // Command1's caption outside brightness mode and in it.
    static constexpr TextView kBrightnessCaption = u"Brightness";
    static constexpr TextView kDoneCaption = u"Done";

    DesktopServices& m_desktopServices;
    FormVariables m_variables;
};

} // namespace tintora
