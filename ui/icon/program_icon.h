#pragma once

#include <QIcon>

namespace tintora::ui {

// The 32 x 32 drawing that the window and the program file carry.
QIcon programIcon();

} // namespace tintora::ui
