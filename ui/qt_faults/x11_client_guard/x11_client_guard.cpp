#include "ui/qt_faults/x11_client_guard/x11_client_guard.h"

#include "ui/qt_faults/x11_client_guard/selection_server.h"
#include "ui/qt_faults/x11_client_guard/x11_atoms.h"
#include "ui/x11/xcb_connection.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <QCoreApplication>

#include <xcb/xcb.h>

namespace tintora::ui {
namespace {

// XFixes' SelectionNotify, as the server sends it (xcb/xfixes.h is not
// among the program's build needs).
struct XFixesSelectionNotify {
    uint8_t responseType;
    uint8_t subtype;
    uint16_t sequence;
    uint32_t window;
    uint32_t owner;
    uint32_t selection;
    uint32_t timestamp;
    uint32_t selectionTimestamp;
};

uint8_t firstEventOf(xcb_connection_t* connection, std::string_view extension)
{
    ReplyPointer<xcb_query_extension_reply_t> reply(
        xcb_query_extension_reply(connection,
                                  xcb_query_extension(connection, static_cast<uint16_t>(extension.size()),
                                                      extension.data()),
                                  nullptr),
        &std::free);
    return reply != nullptr && reply->present != 0 ? reply->first_event : 0;
}

// The atoms of every row of kKnownClientMessages, asked for in one round trip.
ClientMessageAtoms knownClientMessageAtoms(xcb_connection_t* connection)
{
    constexpr std::size_t rows = kKnownClientMessages.size();
    std::array<std::string_view, 2 * rows> names{};
    for (std::size_t row = 0; row < rows; ++row) {
        names[2 * row] = kKnownClientMessages[row].type;
        // A row without a protocol asks for its type twice rather than for a name nobody uses.
        names[2 * row + 1] = kKnownClientMessages[row].protocol.empty() ? kKnownClientMessages[row].type
                                                                        : kKnownClientMessages[row].protocol;
    }
    const auto atoms = internAtoms(connection, names);
    ClientMessageAtoms known{};
    for (std::size_t row = 0; row < rows; ++row) {
        known[row] = {atoms[2 * row], kKnownClientMessages[row].protocol.empty() ? 0 : atoms[2 * row + 1]};
    }
    return known;
}

// The time the server stamped on a real event of a code carriesServerTime
// names: the input events keep it at the same place, PropertyNotify at its own.
uint32_t serverTimeOf(const void* event, uint8_t code)
{
    if (code == XCB_PROPERTY_NOTIFY) {
        return static_cast<const xcb_property_notify_event_t*>(event)->time;
    }
    return static_cast<const xcb_key_press_event_t*>(event)->time;
}

} // namespace

X11ClientGuard::X11ClientGuard()
{
    m_connection = x11Connection();
    if (m_connection == nullptr) {
        return;
    }
    m_messageAtoms = knownClientMessageAtoms(m_connection);
    const uint8_t xfixes = firstEventOf(m_connection, "XFIXES");
    m_xfixesSelectionNotify = xfixes != 0 ? xfixes : 0xff;
    m_selections = std::make_unique<SelectionServer>(m_connection);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11ClientGuard::~X11ClientGuard()
{
    if (m_connection != nullptr && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

bool X11ClientGuard::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const uint8_t responseType = static_cast<const xcb_generic_event_t*>(message)->response_type;
    const auto code = static_cast<uint8_t>(responseType & 0x7f);
    if (code == 0) { // an error
        return false;
    }
    return (responseType & 0x80) != 0 ? judgeSynthetic(message, code) : judgeReal(message, code);
}

void X11ClientGuard::afterCopy()
{
    m_clipboardClaim.afterSet();
}

bool X11ClientGuard::judgeReal(void* event, uint8_t code)
{
    if (carriesServerTime(code)) {
        m_clock.saw(serverTimeOf(event, code));
    }
    switch (code) {
    case XCB_SELECTION_REQUEST:
        m_selections->answer(*static_cast<const xcb_selection_request_event_t*>(event));
        return true;
    case XCB_SELECTION_CLEAR:
        return !selectionClearBelieved(event);
    default:
        break;
    }
    if (code == m_xfixesSelectionNotify) {
        const auto* notify = static_cast<const XFixesSelectionNotify*>(event);
        m_clock.saw(notify->timestamp);
        m_selections->ownerChanged(notify->selection, notify->owner, notify->selectionTimestamp);
    }
    return false;
}

bool X11ClientGuard::judgeSynthetic(void* event, uint8_t code)
{
    switch (syntheticEventRule(code)) {
    case SyntheticEvent::Pass:
        return false;
    case SyntheticEvent::Drop:
        return true;
    case SyntheticEvent::PositionOnly:
        return !takeSizeFromServer(event);
    case SyntheticEvent::OwnerChecked: {
        auto* clear = static_cast<xcb_selection_clear_event_t*>(event);
        clear->time = m_clock.believable(clear->time);
        return !selectionClearBelieved(clear);
    }
    case SyntheticEvent::TimeChecked: {
        auto* notify = static_cast<xcb_selection_notify_event_t*>(event);
        notify->time = m_clock.believable(notify->time);
        return false;
    }
    case SyntheticEvent::ClientMessage: {
        auto* message = static_cast<xcb_client_message_event_t*>(event);
        if (message->format != 32) {
            return false;
        }
        const ClientMessageRule rule = clientMessageRule(m_messageAtoms, message->type, message->data.data32[0]);
        if (rule.action == ClientMessageRule::Action::CheckTime) {
            uint32_t& time = message->data.data32[rule.timeWord];
            time = m_clock.believable(time);
        }
        return rule.action == ClientMessageRule::Action::Drop;
    }
    }
    return false;
}

bool X11ClientGuard::takeSizeFromServer(void* configureNotify)
{
    auto* configure = static_cast<xcb_configure_notify_event_t*>(configureNotify);
    ReplyPointer<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, configure->window), nullptr), &std::free);
    if (geometry == nullptr) {
        return false;
    }
    configure->width = geometry->width;
    configure->height = geometry->height;
    configure->border_width = geometry->border_width;
    return true;
}

bool X11ClientGuard::selectionClearBelieved(const void* selectionClear)
{
    const auto* clear = static_cast<const xcb_selection_clear_event_t*>(selectionClear);
    ReplyPointer<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, clear->selection), nullptr),
        &std::free);
    return owner == nullptr || believeSelectionClear(owner->owner, clear->owner);
}

} // namespace tintora::ui
