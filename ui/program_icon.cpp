#include "ui/program_icon.h"

#include <QPixmap>

namespace tintora::ui {

namespace {
#include "ui/tintora_icon.xpm"
} // namespace

QIcon programIcon()
{
    return QIcon(QPixmap(tintora_icon_xpm));
}

} // namespace tintora::ui
