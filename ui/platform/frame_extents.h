#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QMargins>

class QWindow;
struct xcb_connection_t;

namespace tintora::ui {

// The frame that an X11 window manager will draw around a window, in the
// screen's device pixels, asked for before the window is first mapped, so
// that the window can be placed with its frame from the start instead of
// jumping once the frame appears. Qt 6.4's xcb platform learns a window's
// frame only once the window manager has framed the mapped window
// (QWindow::frameMargins is empty before; still in 6.8.2), so the request
// (_NET_REQUEST_FRAME_EXTENTS) is made here by hand. Nothing where no window manager runs, where
// it cannot tell the frame in advance, or where the window system is not X11.
//
// Whether a window manager runs that tells frames in advance is asked as
// soon as the query is made and read on the way (askWindowManager), so that
// the server's answers are in by the time the window is placed and the
// window waits for no round trip where no window manager runs.
class FrameExtentsQuery {
public:
    FrameExtentsQuery();
    ~FrameExtentsQuery();
    FrameExtentsQuery(const FrameExtentsQuery&) = delete;
    FrameExtentsQuery& operator=(const FrameExtentsQuery&) = delete;

    // Reads the names' numbers and asks the root window for the window
    // manager's check window and the requests it supports.
    void askWindowManager();
    // The frame for the window, which must exist natively and be unmapped.
    // Asked once.
    std::optional<QMargins> beforeMapping(QWindow& window);

    // Qt's X11 connection, or none on another window system.
    xcb_connection_t* connection() const { return m_connection; }
    // The _NET_FRAME_EXTENTS atom, once beforeMapping has run; none before or
    // without an X server.
    uint32_t extentsAtom() const;

private:
    enum class Stage { None, AtomsAsked, RootAsked, Done };

    // From the root's answers: a window manager runs and says it answers
    // frame-extent requests.
    bool windowManagerAnswersRequests();

    xcb_connection_t* m_connection = nullptr;
    Stage m_stage = Stage::None;
    std::array<uint32_t, 4> m_atomRequests{};
    std::array<uint32_t, 4> m_atoms{};
    std::array<uint32_t, 2> m_rootRequests{};
};

} // namespace tintora::ui
