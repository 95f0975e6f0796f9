#pragma once

#include <cstddef>

namespace tintora::ui {

// The frame_callback_guard (ui/qt_faults/qt_faults.json). Qt 6.4.2's
// Wayland platform can free a window's frame callback twice, and
// libwayland then aborts the program (wl_proxy_unref: "Assertion
// 'proxy->refcount > 0' failed"), most often as a menu closes. The thread
// that reads frame events frees the callback in its handler of the
// callback's "done" event and only then clears QWaylandWindow's
// mFrameCallback; hiding the window (QWaylandWindow::reset) reads
// mFrameCallback and frees it on the GUI thread, and neither takes a lock.
// Qt 6.4.3 mends it (qtwayland 551a788f, "Fix frame sync related to
// unprotected multithread access").
//
// The guard stands between Qt and libwayland: the program exports its own
// wl_proxy_add_listener and wl_proxy_destroy, which hand every call on to
// libwayland's except those on Qt's frame callbacks. The free that Qt's
// handler asks for is held back, and made by the window's thread when
// hiding the window asks for it too, or at that thread's next call into
// the guard once the handler has returned; a free by the window's thread
// while the handler runs is made at once, and the handler's own is then
// dropped. A callback the window thread has freed before its handler ran
// is never handed to Qt's handler, as libwayland would have done had it
// seen the free in time.

// Guards Qt's frame callbacks where the program runs on Qt's Wayland
// platform; does nothing elsewhere. Call it once on the GUI thread, after
// the QApplication is made and before a window is shown, and only with a Qt
// that has the fault.
void installFrameCallbackGuard();

// Guards the frame callbacks whose listener is `listener` (Qt's, or a
// test's), taking the calling thread as the one that hides windows.
void guardFrameCallbacksOf(const void* listener);

// How many callbacks the guard holds: those waiting for their "done" event,
// and those whose free it has held back.
std::size_t guardedFrameCallbacks();

} // namespace tintora::ui
