#pragma once

#include <QWidget>

namespace tintora::ui {

// fixed_size_configure (ui/qt_faults/qt_faults.json): keeps a fixed-size
// window (its minimum and maximum sizes one size) at that size when the
// window system resizes it past them. Qt's platforms pass such a resize on
// as it comes: Qt's Wayland platform from 6.7 (qtwayland 36098d43, still in
// 6.8.2) takes the size that a compositor's configure asks for (sway's
// `resize set`), though the window sent its size as its minimum and
// maximum, where 6.4's held the window to them; the offscreen platform
// takes any size on both. The resize is undone in its own resize event,
// before the window paints at the wrong size.
void keepFixedSize(QWidget& window);

} // namespace tintora::ui
