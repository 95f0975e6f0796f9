#include "ui/icon/program_icon.h"

#include "ui/icon/icon_pixels.h"

#include <QImage>
#include <QPixmap>

namespace tintora::ui {

QIcon programIcon()
{
    // Every pixel is opaque or transparent black, so the pixels are already
    // in the premultiplied form a pixmap keeps, and taking them converts
    // nothing.
    return QIcon(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(kIconPixels.data()), kIconSize, kIconSize,
                                           kIconSize * static_cast<int>(sizeof(uint32_t)),
                                           QImage::Format_ARGB32_Premultiplied)));
}

} // namespace tintora::ui
