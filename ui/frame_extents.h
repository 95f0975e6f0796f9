#pragma once

#include <optional>

#include <QMargins>

class QWindow;

namespace tintora::ui {

// The frame that an X11 window manager will draw around the window, in the
// screen's device pixels, asked for before the window is first mapped, so
// that the window can be placed with its frame from the start instead of
// jumping once the frame appears. Nothing where no window manager runs, where
// it cannot tell the frame in advance, or where the window system is not X11.
std::optional<QMargins> frameExtentsBeforeMapping(QWindow& window);

} // namespace tintora::ui
