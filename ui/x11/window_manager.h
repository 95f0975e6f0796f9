#pragma once

#include "ui/x11/window_centring.h"

#include <array>
#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace tintora::ui {

// The X11 window manager that will frame the window, as far as placing the
// window needs it: the names the frame is watched and moved by, and the
// manager's rule for where a window it was asked to move stands.
struct FramingManager {
    xcb_connection_t* connection = nullptr;
    uint32_t extentsAtom = 0;    // _NET_FRAME_EXTENTS
    uint32_t moveResizeAtom = 0; // _NET_MOVERESIZE_WINDOW, or none where the manager lacks it
    // _GTK_FRAME_EXTENTS, by which mutter 48's frames client names the
    // invisible borders of its frame window.
    uint32_t invisibleBordersAtom = 0;
    PlacementRule rule = PlacementRule::Exact;
};

// Asks the X server whether a window manager runs, and which, while the
// window is being built: the names' numbers are asked as soon as the query
// is made and the root's properties on the way (askWindowManager), so that
// the server's answers are in by the time the window is placed. It waits
// for no window manager: only the X server answers these questions. Nothing
// where the window system is not X11.
class WindowManagerQuery {
public:
    WindowManagerQuery();
    ~WindowManagerQuery();
    WindowManagerQuery(const WindowManagerQuery&) = delete;
    WindowManagerQuery& operator=(const WindowManagerQuery&) = delete;

    // Reads the names' numbers and asks the root window for the window
    // manager's check window and the requests it supports.
    void askWindowManager();
    // The window manager that runs, or none; asked once.
    std::optional<FramingManager> framingManager();

private:
    enum class Stage { None, AtomsAsked, RootAsked, Done };

    xcb_connection_t* m_connection = nullptr;
    Stage m_stage = Stage::None;
    std::array<uint32_t, 7> m_atomRequests{};
    std::array<uint32_t, 7> m_atoms{};
    std::array<uint32_t, 2> m_rootRequests{};
};

} // namespace tintora::ui
