#include "core/form1.h"

namespace tintora {

namespace {

// A drag picks strictly between the first and the last pixel, so the
// palette's outermost rows and columns are reached by a press alone.
bool strictlyInside(float position, int32_t pixels)
{
    return position > 0.0f && position < static_cast<float>(pixels - 1);
}

} // namespace

void Form1::paletteMouseDown(const MouseEvent& event)
{
    pick(event.x, event.y);
}

void Form1::paletteMouseMove(const MouseEvent& event)
{
    const InnerArea inner = Picture2.innerArea();
    if (!strictlyInside(event.x, inner.width)) {
        return;
    }
    if (!strictlyInside(event.y, inner.height)) {
        return;
    }
    // The left button alone: held with any other button, it does not pick.
    if (event.button != mouse::kLeftButton) {
        return;
    }
    pick(event.x, event.y);
}

void Form1::pick(float x, float y)
{
    const PackedColour colour = Picture2.point(x, y);
    // The palette box answers -1 only outside its inner area, which no press
    // or drag reaches; should it ever come, there is no colour to take.
    if (colour == kNoColour) {
        return;
    }
    const Channels channels = splitColour(colour);
    VScroll1.setValue(channels.red);
    VScroll2.setValue(channels.green);
    VScroll3.setValue(channels.blue);
}

} // namespace tintora
