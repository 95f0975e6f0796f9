#pragma once

#include <functional>

#include <QWidget>

namespace tintora::ui {

// Follows a change of a shown fixed-size window's device pixel ratio while
// the program runs, from whatever source: the desktop's new DPI (XSETTINGS
// Xft/DPI), an output's new scale, a move to a screen of another scale. The
// window keeps its size in its own pixels, so its native window is sized
// again at the new ratio, and the whole window is drawn again at once, and
// once more when the native window has its new size. It decides nothing
// about what is drawn.
//
// Qt 6.4 sends a window nothing when the ratio of its screen changes (only
// the screen's logicalDotsPerInchChanged and geometryChanged), and leaves the
// native window at its old device size until the window system resizes it;
// Qt 6.6 sends QEvent::DevicePixelRatioChange. Every source is watched, and
// only a ratio other than the one last followed acts.
// `resizeNative` sizes the native window again at the new ratio; the
// window's own pixels are unchanged.
void followDevicePixelRatio(QWidget& window, std::function<void()> resizeNative);

} // namespace tintora::ui
