#include "ui/x11/window_manager.h"

#include "ui/x11/xcb_connection.h"
#include "ui/x11/xcb_properties.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include <xcb/xcb.h>

namespace tintora::ui {

namespace {

constexpr std::array<std::string_view, 7> kAtomNames = {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
                                                        "_NET_FRAME_EXTENTS",       "_NET_MOVERESIZE_WINDOW",
                                                        "_NET_WM_NAME",             "UTF8_STRING",
                                                        "_GTK_FRAME_EXTENTS"};
// Where each name's atom stands in WindowManagerQuery's list.
constexpr std::size_t kCheck = 0;
constexpr std::size_t kSupported = 1;
constexpr std::size_t kExtents = 2;
constexpr std::size_t kMoveResize = 3;
constexpr std::size_t kName = 4;
constexpr std::size_t kUtf8 = 5;
constexpr std::size_t kInvisibleBorders = 6;

// The manager's rule for a window's place, by the name it gives itself.
PlacementRule ruleOf(std::string_view name)
{
    return name == "KWin" ? PlacementRule::KwinLogicalPixels : PlacementRule::Exact;
}

} // namespace

WindowManagerQuery::WindowManagerQuery() : m_connection(x11Connection())
{
    if (m_connection == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < kAtomNames.size(); ++i) {
        m_atomRequests[i] =
            xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(kAtomNames[i].size()), kAtomNames[i].data()).sequence;
    }
    xcb_flush(m_connection);
    m_stage = Stage::AtomsAsked;
}

WindowManagerQuery::~WindowManagerQuery()
{
    // Answers never read are dropped where they arrive.
    if (m_stage == Stage::AtomsAsked) {
        for (const uint32_t request : m_atomRequests) {
            xcb_discard_reply(m_connection, request);
        }
    } else if (m_stage == Stage::RootAsked) {
        for (const uint32_t request : m_rootRequests) {
            xcb_discard_reply(m_connection, request);
        }
    }
}

void WindowManagerQuery::askWindowManager()
{
    if (m_stage != Stage::AtomsAsked) {
        return;
    }
    for (std::size_t i = 0; i < m_atoms.size(); ++i) {
        const ReplyPointer<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_connection, xcb_intern_atom_cookie_t{m_atomRequests[i]}, nullptr), &std::free);
        m_atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    const xcb_window_t root = rootOf(m_connection);
    m_rootRequests = {askForProperty(m_connection, root, m_atoms[kCheck], XCB_ATOM_WINDOW, 1).sequence,
                      askForProperty(m_connection, root, m_atoms[kSupported], XCB_ATOM_ATOM, 1024).sequence};
    xcb_flush(m_connection);
    m_stage = Stage::RootAsked;
}

std::optional<FramingManager> WindowManagerQuery::framingManager()
{
    askWindowManager();
    if (m_stage != Stage::RootAsked) {
        return std::nullopt;
    }
    m_stage = Stage::Done;
    const auto fromRoot =
        propertyItems<xcb_window_t>(m_connection, xcb_get_property_cookie_t{m_rootRequests[0]}, XCB_ATOM_WINDOW);
    const auto supported =
        propertyItems<xcb_atom_t>(m_connection, xcb_get_property_cookie_t{m_rootRequests[1]}, XCB_ATOM_ATOM);
    if (fromRoot.empty()) {
        return std::nullopt;
    }
    // The root names a check window; a window manager runs only if that
    // window names itself too. Its name is asked in the same round trip.
    const auto checkAsked = askForProperty(m_connection, fromRoot.front(), m_atoms[kCheck], XCB_ATOM_WINDOW, 1);
    const auto nameAsked = askForProperty(m_connection, fromRoot.front(), m_atoms[kName], m_atoms[kUtf8], 64);
    const auto fromCheckWindow = propertyItems<xcb_window_t>(m_connection, checkAsked, XCB_ATOM_WINDOW);
    const auto nameReply = propertyReply(m_connection, nameAsked, m_atoms[kUtf8]);
    if (fromCheckWindow != fromRoot) {
        return std::nullopt;
    }
    const std::string_view name =
        nameReply && nameReply->format == 8
            ? std::string_view(static_cast<const char*>(xcb_get_property_value(nameReply.get())),
                               static_cast<std::size_t>(xcb_get_property_value_length(nameReply.get())))
            : std::string_view();
    const bool movesOnRequest = std::find(supported.begin(), supported.end(), m_atoms[kMoveResize]) != supported.end();
    return FramingManager{m_connection, m_atoms[kExtents],
                          movesOnRequest ? m_atoms[kMoveResize] : uint32_t{XCB_ATOM_NONE}, m_atoms[kInvisibleBorders],
                          ruleOf(name)};
}

} // namespace tintora::ui
