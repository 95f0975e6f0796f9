#pragma once

#include "ui/session/qt_platform_plugin.h"

#include <string_view>

namespace tintora::ui {

// The title_bar_guard (ui/qt_faults/qt_faults.json): leaves the title bars
// to a Wayland compositor that draws them, so that Qt 6.4's Wayland
// platform loads no OpenGL. Qt 6.4 (QTBUG-124284, fixed in Qt
// 6.8) sets up its EGL client buffer integration when the first window is
// shown only to ask it whether Qt may draw title bars
// (QWaylandDisplay::supportsWindowDecoration), which loads Mesa or the GPU's
// driver, although every widget of the window draws into shared memory.
// Where the compositor offers to draw title bars (xdg-decoration), Qt's own
// are never drawn, and turning them off (QT_WAYLAND_DISABLE_WINDOWDECORATION)
// answers the question before the integration is loaded. Where the compositor
// leaves title bars to the client (GNOME's, weston), Qt 6.4 draws them only
// with the integration loaded, so nothing is changed there.
//
// Only Qt's own variables are set, and none that the user has set.

// The settings of Qt's Wayland platform that this choice depends on, as the
// environment has them (empty where unset).
struct QtWaylandSettings {
    std::string_view titleBarsOff;      // QT_WAYLAND_DISABLE_WINDOWDECORATION
    std::string_view bufferIntegration; // QT_WAYLAND_CLIENT_BUFFER_INTEGRATION
    std::string_view shellIntegration;  // QT_WAYLAND_SHELL_INTEGRATION
    std::string_view socket;            // WAYLAND_SOCKET, a connection handed over, good for one connection
};

QtWaylandSettings qtWaylandSettings();

// Whether Qt's title bars are to be turned off: Qt is to run on Wayland
// with the default shell, the user has set none of Qt's Wayland settings,
// and the compositor draws title bars (asked only where the rest holds).
bool leaveTitleBarsToCompositor(const SessionEnvironment& session, std::string_view chosenPlatform,
                                const QtWaylandSettings& settings, bool (*compositorDrawsTitleBars)());

// Whether the compositor Qt will connect to offers to draw title bars, asked
// over a connection of its own that is closed again; false where
// libwayland-client or the compositor cannot be reached.
bool compositorDrawsTitleBars();

// Turns Qt's title bars off where leaveTitleBarsToCompositor says so; before
// QGuiApplication exists, and only with a Qt that has the fault.
void installTitleBarGuard(const SessionEnvironment& session, std::string_view chosenPlatform);

} // namespace tintora::ui
