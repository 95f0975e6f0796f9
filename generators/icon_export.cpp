// Writes the program's icon drawing, the same one the window carries, as a
// 32 x 32 PNG for the desktop's icon theme and as an ICO for the Windows
// version resource. Runs at build time and needs no display.
//
// Usage: tintora_icon_export PNG_FILE ICO_FILE
#include "ui/icon/icon_pixels.h"

#include <cstdio>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>

namespace {

using tintora::ui::kIconPixels;
using tintora::ui::kIconSize;

// An ICO holding one PNG image: a 6-byte header and one 16-byte entry.
QByteArray icoHolding(const QByteArray& png, int width, int height)
{
    QByteArray ico;
    const auto put16 = [&ico](int value) {
        ico.append(static_cast<char>(value & 0xFF));
        ico.append(static_cast<char>((value >> 8) & 0xFF));
    };
    const auto put32 = [&](qsizetype value) {
        put16(static_cast<int>(value & 0xFFFF));
        put16(static_cast<int>((value >> 16) & 0xFFFF));
    };
    put16(0); // reserved
    put16(1); // an icon
    put16(1); // one image
    ico.append(static_cast<char>(width));
    ico.append(static_cast<char>(height));
    ico.append('\0'); // no palette: the PNG carries its own colours
    ico.append('\0');
    put16(1);  // colour planes
    put16(32); // bits per pixel
    put32(png.size());
    put32(22); // the image follows the header and the entry
    ico.append(png);
    return ico;
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PNG_FILE ICO_FILE\n", argv[0]);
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
    QFile icoFile(QString::fromLocal8Bit(argv[2]));
    if (!pngFile.open(QIODevice::WriteOnly) || pngFile.write(png) != png.size() ||
        !icoFile.open(QIODevice::WriteOnly) || icoFile.write(icoHolding(png, icon.width(), icon.height())) < 0) {
        std::fprintf(stderr, "cannot write the icon files\n");
        return 1;
    }
    return 0;
}
