#include "ui/qt_faults/frame_callback_guard/frame_callback_guard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <semaphore>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wayland-server.h>

namespace tintora::ui {
namespace {

// How long a step of the frame thread may take, far beyond what it needs.
constexpr auto kCeiling = std::chrono::seconds(20);

// Where a test holds Qt's handler while the window is hidden.
enum class HandlerHeld { None, BeforeItsFree, AfterItsFree };

// A window as Qt 6.4.2's Wayland platform keeps it: its pending frame
// callback, and two steps by which a test holds the handler while the
// window thread hides the window.
struct Window {
    wl_callback* frameCallback = nullptr;
    bool handlerRan = false;
    HandlerHeld held = HandlerHeld::None;
    std::binary_semaphore handlerHeld{0};
    std::binary_semaphore windowHidden{0};
    bool windowHiddenInTime = true;

    void holdHandler(HandlerHeld here)
    {
        if (held == here) {
            handlerHeld.release();
            windowHiddenInTime = windowHidden.try_acquire_for(kCeiling);
        }
    }
};

// What QWaylandWindow::callbackListener does in Qt 6.4.2: frees the
// callback, and only then clears the window's pointer to it.
void freeThenClear(void* data, wl_callback* callback, std::uint32_t)
{
    auto* window = static_cast<Window*>(data);
    window->handlerRan = true;
    window->holdHandler(HandlerHeld::BeforeItsFree);
    wl_callback_destroy(callback);
    window->holdHandler(HandlerHeld::AfterItsFree);
    window->frameCallback = nullptr;
}

// The guard knows Qt's listener by its address: the second, the same
// handler, goes past the guard.
const wl_callback_listener guardedListener = {freeThenClear};
const wl_callback_listener unguardedListener = {freeThenClear};

// A compositor in the test's own process, on a thread of its own, at one
// end of a socket pair; the client's connection at the other, with a queue
// of frame events that a second thread dispatches, as Qt's does. The test's
// thread is the window's.
class FrameCallbackGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guardFrameCallbacksOf(&guardedListener);
        int ends[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        m_compositor = wl_display_create();
        ASSERT_NE(wl_client_create(m_compositor, ends[0]), nullptr);
        m_client = wl_display_connect_to_fd(ends[1]);
        ASSERT_NE(m_client, nullptr);
        m_frameQueue = wl_display_create_queue(m_client);
        m_compositorThread = std::thread([this] {
            while (!m_stopping) {
                wl_display_flush_clients(m_compositor);
                wl_event_loop_dispatch(wl_display_get_event_loop(m_compositor), -1);
            }
        });
    }

    void TearDown() override
    {
        if (m_client != nullptr) {
            EXPECT_GE(wl_display_roundtrip(m_client), 0);
            EXPECT_EQ(guardedFrameCallbacks(), 0u) << "held back past the window thread's next call";
            m_stopping = true;
            wl_event_queue_destroy(m_frameQueue);
            wl_display_disconnect(m_client); // wakes the compositor's thread
        }
        if (m_compositorThread.joinable()) {
            m_compositorThread.join();
        }
        if (m_compositor != nullptr) {
            wl_display_destroy(m_compositor);
        }
    }

    // A callback on the frame queue, answered at the compositor's next turn
    // (a sync, as the test's compositor has no surfaces).
    void requestFrame(Window& window, const wl_callback_listener& listener)
    {
        auto* display = static_cast<wl_display*>(wl_proxy_create_wrapper(m_client));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(display), m_frameQueue);
        window.frameCallback = wl_display_sync(display);
        wl_proxy_wrapper_destroy(display);
        wl_callback_add_listener(window.frameCallback, &listener, &window);
    }

    // Every answer to what the client has sent so far is read into its
    // queue; the frame queue's wait for the frame thread.
    void readCompositorAnswers() { ASSERT_GE(wl_display_roundtrip(m_client), 0); }

    std::thread dispatchFrameEvents()
    {
        return std::thread([this] { wl_display_dispatch_queue_pending(m_client, m_frameQueue); });
    }

    // The window's frame answered and handed to a frame thread, whose
    // handler is then held where `held` says; false if it never got there.
    bool holdHandler(Window& window, const wl_callback_listener& listener, HandlerHeld held, std::thread& frameThread)
    {
        window.held = held;
        requestFrame(window, listener);
        readCompositorAnswers();
        frameThread = dispatchFrameEvents();
        return window.handlerHeld.try_acquire_for(kCeiling);
    }

    // A window hidden while the frame thread runs its handler: hiding reads
    // the window's pointer to its callback and frees what it finds
    // (QWaylandWindow::reset).
    void hideWindowDuringItsHandler(const wl_callback_listener& listener, HandlerHeld held)
    {
        Window window;
        std::thread frameThread;
        const bool handlerReached = holdHandler(window, listener, held, frameThread);
        wl_callback* pending = window.frameCallback;
        if (pending != nullptr) {
            wl_callback_destroy(pending);
        }
        window.windowHidden.release();
        frameThread.join();
        ASSERT_TRUE(handlerReached);
        ASSERT_TRUE(window.windowHiddenInTime);
    }

    wl_display* m_compositor = nullptr;
    wl_display* m_client = nullptr;
    wl_event_queue* m_frameQueue = nullptr;
    std::atomic<bool> m_stopping = false;
    std::thread m_compositorThread;
};

class FrameCallbackRace : public FrameCallbackGuardTest, public ::testing::WithParamInterface<HandlerHeld> {};

TEST_P(FrameCallbackRace, WindowHiddenDuringTheHandlerFreesTheCallbackOnce)
{
    hideWindowDuringItsHandler(guardedListener, GetParam());

    EXPECT_EQ(guardedFrameCallbacks(), 0u);
}

TEST_P(FrameCallbackRace, WithoutTheGuardTheSameRaceAborts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(hideWindowDuringItsHandler(unguardedListener, GetParam()), "refcount > 0|heap-use-after-free");
}

// Hidden as the handler starts (both free it), or once it has freed the
// callback but not yet cleared the window's pointer (Qt 6.4.2's window
// frees it again).
INSTANTIATE_TEST_SUITE_P(HandlerHeld, FrameCallbackRace,
                         ::testing::Values(HandlerHeld::BeforeItsFree, HandlerHeld::AfterItsFree),
                         [](const ::testing::TestParamInfo<HandlerHeld>& info) {
                             return info.param == HandlerHeld::BeforeItsFree ? "BeforeItsFree" : "AfterItsFree";
                         });

TEST_F(FrameCallbackGuardTest, FreeInTheHandlerWaitsForTheWindowThreadsNextCall)
{
    Window window;
    requestFrame(window, guardedListener);
    readCompositorAnswers();
    dispatchFrameEvents().join();
    ASSERT_TRUE(window.handlerRan);
    EXPECT_EQ(window.frameCallback, nullptr);
    EXPECT_EQ(guardedFrameCallbacks(), 1u) << "held back";

    Window next;
    requestFrame(next, guardedListener);
    EXPECT_EQ(guardedFrameCallbacks(), 1u) << "the held-back callback is freed as the next is asked for";

    readCompositorAnswers();
    dispatchFrameEvents().join();
    EXPECT_TRUE(next.handlerRan);
}

// The window thread asks for its next callback while the handler, having
// freed the last one, has not yet cleared the window's pointer to it, and
// then hides the window: the held-back free must wait for the handler.
TEST_F(FrameCallbackGuardTest, HeldBackFreeWaitsForTheHandlerToReturn)
{
    Window window;
    std::thread frameThread;
    const bool handlerReached = holdHandler(window, guardedListener, HandlerHeld::AfterItsFree, frameThread);
    Window next;
    requestFrame(next, guardedListener);
    wl_callback* stale = window.frameCallback;
    if (stale != nullptr) {
        wl_callback_destroy(stale);
    }
    window.windowHidden.release();
    frameThread.join();
    ASSERT_TRUE(handlerReached);
    ASSERT_NE(stale, nullptr);
    EXPECT_TRUE(window.windowHiddenInTime);
    EXPECT_EQ(guardedFrameCallbacks(), 1u) << "the next callback alone";

    wl_callback_destroy(next.frameCallback);
}

// Qt asks for a window's next frame callback holding the frame-sync mutex
// that its handler takes once it has freed the last one: the guard holds no
// lock of its own across the handler.
TEST_F(FrameCallbackGuardTest, NextCallbackCanBeAskedForWhileTheHandlerRuns)
{
    Window window;
    std::thread frameThread;
    const bool handlerReached = holdHandler(window, guardedListener, HandlerHeld::AfterItsFree, frameThread);
    Window next;
    requestFrame(next, guardedListener);
    window.windowHidden.release();
    frameThread.join();
    ASSERT_TRUE(handlerReached);
    EXPECT_TRUE(window.windowHiddenInTime);

    readCompositorAnswers();
    dispatchFrameEvents().join();
    EXPECT_TRUE(next.handlerRan);
}

TEST_F(FrameCallbackGuardTest, CallbackFreedBeforeItsFrameNeverReachesTheHandler)
{
    Window hidden;
    requestFrame(hidden, guardedListener);
    Window shown;
    requestFrame(shown, guardedListener);
    readCompositorAnswers();
    wl_callback_destroy(hidden.frameCallback);
    EXPECT_EQ(guardedFrameCallbacks(), 1u) << "the shown window's";

    dispatchFrameEvents().join();

    EXPECT_FALSE(hidden.handlerRan);
    EXPECT_TRUE(shown.handlerRan);
}

} // namespace
} // namespace tintora::ui
