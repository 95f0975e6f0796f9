#include "ui/qt_faults/x11_client_guard/clipboard_claim.h"

#include "ui/qt_faults/x11_client_guard/x11_atoms.h"
#include "ui/qt_faults/x11_client_guard/x11_event_rules.h"
#include "ui/x11/xcb_connection.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <QCoreApplication>

#include <xcb/xcb.h>

namespace tintora::ui {
namespace {

// The title Qt 6.4 gives the window it owns selections with.
constexpr std::string_view kQtOwnerTitle = "Qt Selection Owner";

// Qt's selection owner: among the top-level windows this connection made,
// the one with Qt's title.
uint32_t findQtSelectionOwner(xcb_connection_t* connection, uint32_t nameAtom)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    ReplyPointer<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, rootOf(connection)), nullptr), &std::free);
    if (tree == nullptr) {
        return XCB_NONE;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    std::vector<std::pair<xcb_window_t, xcb_get_property_cookie_t>> ours;
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if ((children[i] & ~setup->resource_id_mask) == setup->resource_id_base) {
            ours.emplace_back(children[i], xcb_get_property(connection, 0, children[i], nameAtom,
                                                            XCB_GET_PROPERTY_TYPE_ANY, 0, 64));
        }
    }
    uint32_t found = XCB_NONE;
    for (const auto& [window, cookie] : ours) {
        ReplyPointer<xcb_get_property_reply_t> name(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
        if (name == nullptr || name->format != 8) {
            continue;
        }
        const std::string_view title(static_cast<const char*>(xcb_get_property_value(name.get())),
                                     static_cast<size_t>(xcb_get_property_value_length(name.get())));
        if (title.substr(0, kQtOwnerTitle.size()) == kQtOwnerTitle) {
            found = window;
        }
    }
    return found;
}

} // namespace

ClipboardClaim::~ClipboardClaim()
{
    if (m_waiting && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

bool ClipboardClaim::start()
{
    if (m_connection != nullptr) {
        return m_qtOwner != XCB_NONE;
    }
    m_connection = x11Connection();
    if (m_connection == nullptr) {
        return false;
    }
    const auto atoms = internAtoms(m_connection,
                                   std::array<std::string_view, 3>{"CLIPBOARD", "_TINTORA_CLAIM_TIME", "_NET_WM_NAME"});
    m_clipboard = atoms[0];
    m_stampProperty = atoms[1];
    m_qtOwner = findQtSelectionOwner(m_connection, atoms[2]);
    m_stampWindow = xcb_generate_id(m_connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_stampWindow, rootOf(m_connection), -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    return m_qtOwner != XCB_NONE;
}

uint32_t ClipboardClaim::clipboardOwner() const
{
    ReplyPointer<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_clipboard), nullptr),
        &std::free);
    return owner != nullptr ? owner->owner : XCB_NONE;
}

void ClipboardClaim::afterSet()
{
    if (!start()) {
        return;
    }
    // The latest copy decides: a claim still waiting serves it too.
    m_ownerAfterCopy = clipboardOwner();
    if (m_waiting || m_ownerAfterCopy == m_qtOwner) {
        return;
    }
    // Appending nothing changes no value, yet the server reports the change
    // with its time.
    xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, m_stampWindow, m_stampProperty, XCB_ATOM_INTEGER, 32, 0,
                        nullptr);
    xcb_flush(m_connection);
    m_waiting = true;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool ClipboardClaim::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (event->response_type != XCB_PROPERTY_NOTIFY) { // the server's own, not a made-up one
        return false;
    }
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->window != m_stampWindow || change->atom != m_stampProperty) {
        return false;
    }
    // Held still while deciding, so that no client's take falls between the
    // look at the owner and the claim.
    xcb_grab_server(m_connection);
    if (claimClipboardAgain(m_ownerAfterCopy, clipboardOwner(), m_qtOwner)) {
        xcb_set_selection_owner(m_connection, m_qtOwner, m_clipboard, change->time);
    }
    xcb_ungrab_server(m_connection);
    xcb_flush(m_connection);
    m_waiting = false;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    return true;
}

} // namespace tintora::ui
