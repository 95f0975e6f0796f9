// Writes the window's layout as shell variables for the end-to-end scripts,
// so that they find the boxes where the window puts them: each box as left,
// top, width and height in the client area's pixels.
#include "core/picture_geometry.h"
#include "ui/layout.h"

#include <cstdio>

namespace {

void printBox(const char* name, const tintora::ui::ControlLayout& layout)
{
    const QRect box = tintora::ui::toPixels(layout.place);
    std::printf("%s=(%d %d %d %d)\n", name, box.x(), box.y(), box.width(), box.height());
}

} // namespace

int main()
{
    const QRect client = tintora::ui::toPixels(tintora::ui::kClientArea);
    std::printf("# The window's layout, written by the build.\n");
    std::printf("client_width=%d\nclient_height=%d\n", client.width(), client.height());
    printBox("palette_box", tintora::ui::layoutOf(&tintora::Form1::Picture2));
    printBox("preview_box", tintora::ui::layoutOf(&tintora::Form1::Picture1));
    std::printf("edge_width=%d\n", tintora::kPictureBoxEdge);
    return 0;
}
