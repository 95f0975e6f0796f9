#pragma once

namespace tintora::ui {

// The wayland_exit_guard (ui/qt_faults/qt_faults.json): lets Qt's Wayland
// event thread take the read prepared for it before Qt's
// Wayland platform is torn down, so that the teardown cannot hang. Qt 6.4's
// QWaylandDisplay (its EventThread) has the main thread prepare a read
// (wl_display_prepare_read) for the event thread each time the event loop
// wakes, and the event thread then polls the connection and reads. Where the
// program quits before the event thread has woken to poll, which a busy
// machine makes likely, QWaylandDisplay's destructor stops the thread before
// it reads, and it leaves without reading or cancelling the read: libwayland
// then waits for that reader for ever, so the thread that reads the frame
// events blocks in wl_display_read_events as soon as the compositor sends
// anything, and the destructor's join of that thread never returns.
//
// A round trip on Qt's connection, once the event loop has ended, makes the
// main thread one more reader: libwayland lets it go on only after every
// prepared reader has read, the event thread too, and with the event loop
// ended nothing prepares another read for it. Does nothing off Wayland.
//
// Seen with Qt 6.4.2 (2 of 150 exits on a busy machine) and still in 6.8.2
// (3 of 60 exits with the program on one busy CPU; 0 of 90 with the round
// trip). Call it once the event loop has ended.
void runWaylandExitGuard();

} // namespace tintora::ui
