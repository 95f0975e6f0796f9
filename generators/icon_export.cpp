// Writes the program's icon drawing, the same one the window carries, as a
// 32 x 32 PNG for the desktop's icon theme. Runs at build time and needs no
// display.
//
// Usage: tintora_icon_export PNG_FILE
#include "ui/icon/icon_pixels.h"

#include <cstdio>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>

using tintora::ui::kIconPixels;
using tintora::ui::kIconSize;

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PNG_FILE\n", argv[0]);
        return 2;
    }
    const QImage icon(reinterpret_cast<const uchar*>(kIconPixels.data()), kIconSize, kIconSize,
                      kIconSize * static_cast<int>(sizeof(uint32_t)), QImage::Format_ARGB32);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (icon.isNull() || !icon.save(&buffer, "PNG")) {
        std::fprintf(stderr, "cannot encode the icon\n");
        return 1;
    }
    QFile pngFile(QString::fromLocal8Bit(argv[1]));
    if (!pngFile.open(QIODevice::WriteOnly) || pngFile.write(png) != png.size()) {
        std::fprintf(stderr, "cannot write the icon file\n");
        return 1;
    }
    return 0;
}
