#include "ui/qt_faults/frame_callback_guard/frame_callback_guard.h"

#include "ui/session/dynamic_symbol.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <unordered_map>

#include <dlfcn.h>
#include <wayland-client-core.h>
#include <wayland-client-protocol.h>

#include <QGuiApplication>

namespace tintora::ui {
namespace {

// libwayland-client's own calls, looked up in the library itself, since the
// program's definitions at the end of this file take their names. Only a
// caller that holds a proxy gets here, so the library is loaded by then.
struct LibwaylandCalls {
    decltype(&wl_proxy_add_listener) addListener = nullptr;
    decltype(&wl_proxy_destroy) destroy = nullptr;
};

const LibwaylandCalls& libwayland()
{
    static const LibwaylandCalls calls = [] {
        LibwaylandCalls found;
        void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
        if (library == nullptr || !resolveSymbol(library, "wl_proxy_add_listener", found.addListener) ||
            !resolveSymbol(library, "wl_proxy_destroy", found.destroy)) {
            std::fputs("tintora: a Wayland call came before libwayland-client was loaded\n", stderr);
            std::abort();
        }
        return found;
    }();
    return calls;
}

void onGuardedCallbackDone(void* data, wl_callback* callback, std::uint32_t time);

const wl_callback_listener guardedCallbackListener = {onGuardedCallbackDone};

// A frame callback the guard stands in front of: Qt's listener and data,
// whether Qt's handler is running, and who has freed it so far.
struct GuardedCallback {
    const wl_callback_listener* listener = nullptr;
    void* data = nullptr;
    bool handlerRunning = false;
    bool freedByHandler = false; // held back
    bool freedByWindow = false;  // freed while the handler ran, before the handler's own free
};

// No lock of the guard's is held while Qt's handler runs: the handler takes
// the window's frame-sync mutex, which Qt holds while it asks for the next
// frame callback (QWaylandWindow::handleUpdate), and with qtwayland's fix
// applied, while it frees one.
class FrameCallbackGuard {
public:
    void guard(const void* listener)
    {
        const std::lock_guard lock(m_mutex);
        m_windowThread = std::this_thread::get_id();
        m_listener.store(listener, std::memory_order_release);
    }

    bool guards(const void* listener) const { return listener == m_listener.load(std::memory_order_acquire); }

    bool active() const { return m_listener.load(std::memory_order_acquire) != nullptr; }

    int addListener(wl_proxy* callback, void* data)
    {
        const std::lock_guard lock(m_mutex);
        freeHeldBackOnWindowThread();
        const auto* listener = static_cast<const wl_callback_listener*>(m_listener.load(std::memory_order_relaxed));
        m_callbacks[callback] = {listener, data};
        const int added = libwayland().addListener(
            callback, reinterpret_cast<void (**)(void)>(const_cast<wl_callback_listener*>(&guardedCallbackListener)),
            nullptr);
        if (added != 0) {
            m_callbacks.erase(callback);
        }
        return added;
    }

    // While libwayland dispatches the "done" event it holds a reference to
    // the callback, so a free during the handler leaves its memory, and its
    // address, in place until the handler has returned.
    void destroy(wl_proxy* proxy)
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_callbacks.find(proxy);
        if (found == m_callbacks.end()) {
            libwayland().destroy(proxy);
            freeHeldBackOnWindowThread();
            return;
        }
        GuardedCallback& callback = found->second;
        if (proxy == s_callbackInHandler) {
            if (callback.freedByWindow) {
                return; // freed already; forgotten as the handler returns
            }
            if (std::this_thread::get_id() == m_windowThread) {
                libwayland().destroy(proxy);
                m_callbacks.erase(found);
                return;
            }
            // Qt's handler frees the callback before it clears
            // mFrameCallback, which the window thread may have read.
            callback.freedByHandler = true;
            ++m_heldBack;
            return;
        }
        libwayland().destroy(proxy);
        if (callback.handlerRunning && !callback.freedByHandler) {
            callback.freedByWindow = true; // the handler's own free is still to come
        } else {
            if (callback.freedByHandler) {
                --m_heldBack;
            }
            m_callbacks.erase(found);
        }
        freeHeldBackOnWindowThread();
    }

    void done(wl_callback* callback, std::uint32_t time)
    {
        auto* proxy = reinterpret_cast<wl_proxy*>(callback);
        GuardedCallback guarded;
        {
            const std::lock_guard lock(m_mutex);
            const auto found = m_callbacks.find(proxy);
            if (found == m_callbacks.end()) {
                return; // freed on the window thread while libwayland handed the event over
            }
            found->second.handlerRunning = true;
            guarded = found->second;
        }
        s_callbackInHandler = proxy;
        guarded.listener->done(guarded.data, callback, time);
        s_callbackInHandler = nullptr;
        const std::lock_guard lock(m_mutex);
        const auto found = m_callbacks.find(proxy);
        if (found == m_callbacks.end()) {
            return;
        }
        found->second.handlerRunning = false;
        if (found->second.freedByWindow) {
            m_callbacks.erase(found); // and the handler left it alone
        }
    }

    std::size_t size()
    {
        const std::lock_guard lock(m_mutex);
        return m_callbacks.size();
    }

private:
    // A held-back free is safe once the handler has returned, and so has
    // cleared mFrameCallback: the window thread reads mFrameCallback and
    // frees it in two steps with no call between, so at any of its calls
    // here it holds no pointer it read before the handler cleared it.
    void freeHeldBackOnWindowThread()
    {
        if (m_heldBack == 0 || std::this_thread::get_id() != m_windowThread) {
            return;
        }
        for (auto held = m_callbacks.begin(); held != m_callbacks.end();) {
            if (held->second.freedByHandler && !held->second.handlerRunning) {
                libwayland().destroy(held->first);
                held = m_callbacks.erase(held);
                --m_heldBack;
            } else {
                ++held;
            }
        }
    }

    std::atomic<const void*> m_listener{nullptr};
    std::thread::id m_windowThread;
    std::mutex m_mutex;
    std::unordered_map<wl_proxy*, GuardedCallback> m_callbacks;
    std::size_t m_heldBack = 0;
    static thread_local wl_proxy* s_callbackInHandler;
};

thread_local wl_proxy* FrameCallbackGuard::s_callbackInHandler = nullptr;

// One for the process, as the dynamic linker's binding of libwayland's
// names is; never destroyed, since libwayland can still be called while the
// program's statics are torn down.
FrameCallbackGuard& frameCallbackGuard()
{
    static auto* guard = new FrameCallbackGuard;
    return *guard;
}

void onGuardedCallbackDone(void*, wl_callback* callback, std::uint32_t time)
{
    frameCallbackGuard().done(callback, time);
}

} // namespace

void guardFrameCallbacksOf(const void* listener)
{
    frameCallbackGuard().guard(listener);
}

void installFrameCallbackGuard()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    void* qtWayland = dlopen("libQt6WaylandClient.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (qtWayland == nullptr) {
        return;
    }
    // QtWaylandClient::QWaylandWindow::callbackListener, the frame
    // callbacks' listener: exported with the class.
    if (const void* listener = dlsym(qtWayland, "_ZN15QtWaylandClient14QWaylandWindow16callbackListenerE")) {
        guardFrameCallbacksOf(listener);
    }
    dlclose(qtWayland); // still loaded: Qt's Wayland platform links it
}

std::size_t guardedFrameCallbacks()
{
    return frameCallbackGuard().size();
}

} // namespace tintora::ui

// The program's own, in front of libwayland-client's (the executable
// exports them, so that Qt's calls come here first): only calls on guarded
// frame callbacks differ.
extern "C" {

int wl_proxy_add_listener(wl_proxy* proxy, void (**implementation)(void), void* data)
{
    auto& guard = tintora::ui::frameCallbackGuard();
    if (implementation != nullptr && guard.guards(reinterpret_cast<const void*>(implementation))) {
        return guard.addListener(proxy, data);
    }
    return tintora::ui::libwayland().addListener(proxy, implementation, data);
}

void wl_proxy_destroy(wl_proxy* proxy)
{
    auto& guard = tintora::ui::frameCallbackGuard();
    if (!guard.active()) {
        tintora::ui::libwayland().destroy(proxy);
        return;
    }
    guard.destroy(proxy);
}

} // extern "C"
