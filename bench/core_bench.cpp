#include "core/form1.h"
#include "palette/palette_image.h"

#include <benchmark/benchmark.h>

namespace {

class SilentDesktopServices : public tintora::DesktopServices {
public:
    void clearClipboard() override {}
    void putClipboardText(tintora::TextView) override {}
    void showMessage(tintora::TextView) override {}
    void endProgram() override {}
};

void producePaletteImage(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(tintora::palette::makePaletteImage());
    }
}
BENCHMARK(producePaletteImage);

void startWindowModel(benchmark::State& state)
{
    SilentDesktopServices desktopServices;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tintora::Form1::start(desktopServices));
    }
}
BENCHMARK(startWindowModel);

// Alternates between white and red at (0, 0) and black at the divider, so
// every press changes all three channels or two and runs their refreshes.
void pickWithThreeRefreshes(benchmark::State& state)
{
    SilentDesktopServices desktopServices;
    auto form = tintora::Form1::start(desktopServices);
    bool white = false;
    for (auto _ : state) {
        white = !white;
        form->Picture2.userMouseDown({1, 0, white ? 180.0f : 175.0f, 0.0f});
    }
    auto caption = form->Label3.caption();
    benchmark::DoNotOptimize(caption);
}
BENCHMARK(pickWithThreeRefreshes);

// A brightness bar swinging between -100 and 100 over a mid grey: each
// step moves all three channels.
void brightnessStep(benchmark::State& state)
{
    SilentDesktopServices desktopServices;
    auto form = tintora::Form1::start(desktopServices);
    form->Picture2.userMouseDown({1, 0, 180.0f, 93.0f});
    form->Command1.userClick();
    form->VScroll4.userChange(1); // swallowed: arms the bar
    int16_t offset = 100;
    for (auto _ : state) {
        offset = static_cast<int16_t>(-offset);
        form->VScroll4.userChange(offset);
    }
    auto caption = form->Label3.caption();
    benchmark::DoNotOptimize(caption);
}
BENCHMARK(brightnessStep);

} // namespace
