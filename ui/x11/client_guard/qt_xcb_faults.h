#pragma once

#include <QtGlobal>

// Qt's xcb platform believes what any other client of the X server sends
// it: a SelectionRequest's or a made-up event's time becomes its idea of
// the server's time (Qt 6.4.2: every later clipboard owner request is
// ignored by the server), an odd MULTIPLE list is copied past the end of
// its block (QXcbClipboard::handleSelectionRequest), a made-up
// ConfigureNotify sizes the window's backing store, a made-up FocusOut or
// XEmbed FOCUS_OUT takes the keyboard and made-up XKB events rebuild the
// keymap. The guard against all of it (X11ClientGuard, SelectionServer,
// ClipboardClaim) is built for the Qt versions measured to have the faults;
// a build given -DTINTORA_GUARD_QT_XCB=0 leaves it out, to measure them.
#ifndef TINTORA_GUARD_QT_XCB
#define TINTORA_GUARD_QT_XCB (QT_VERSION < QT_VERSION_CHECK(6, 9, 0))
#endif
