#include "ui/qt_faults/x11_client_guard/selection_server.h"

#include "ui/qt_faults/x11_client_guard/x11_atoms.h"
#include "ui/qt_faults/x11_client_guard/x11_event_rules.h"
#include "ui/x11/xcb_connection.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tintora::ui {
namespace {

std::array<std::string_view, kServedTargets.size()> targetNames()
{
    std::array<std::string_view, kServedTargets.size()> names{};
    std::transform(kServedTargets.begin(), kServedTargets.end(), names.begin(),
                   [](const TargetName& name) { return name.atomName; });
    return names;
}

bool fitsLatin1(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xff; });
}

} // namespace

SelectionServer::SelectionServer(xcb_connection_t* connection)
    : m_connection(connection), m_targets(internAtoms(connection, targetNames()))
{
    const auto atoms = internAtoms(connection, std::array<std::string_view, 2>{"CLIPBOARD", "ATOM_PAIR"});
    m_clipboard = atoms[0];
    m_atomPair = atoms[1];
    // The data of one ChangeProperty request, less its header.
    m_largestData = xcb_get_maximum_request_length(connection) * 4 - 24;
}

void SelectionServer::ownerChanged(uint32_t selection, uint32_t owner, uint32_t ownedSince)
{
    if (selection == m_clipboard) {
        m_clipboardOwned = {owner, ownedSince};
    } else if (selection == XCB_ATOM_PRIMARY) {
        m_primaryOwned = {owner, ownedSince};
    }
}

std::optional<uint32_t> SelectionServer::ownedSince(const xcb_selection_request_event_t& request) const
{
    const Owned& owned = request.selection == m_clipboard ? m_clipboardOwned : m_primaryOwned;
    if (owned.owner != request.owner || owned.since == kCurrentTime) {
        return std::nullopt;
    }
    return owned.since;
}

bool SelectionServer::serverNamesOwner(const xcb_selection_request_event_t& request) const
{
    ReplyPointer<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, request.selection), nullptr),
        &std::free);
    return owner != nullptr && owner->owner == request.owner;
}

std::optional<QString> SelectionServer::textOf(const xcb_selection_request_event_t& request) const
{
    // Asked while the server names its window, Qt gives its own text;
    // otherwise it would ask the owner for it.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(
        request.selection == m_clipboard ? QClipboard::Clipboard : QClipboard::Selection);
    if (data == nullptr || !data->hasText()) {
        return std::nullopt;
    }
    return data->text();
}

void SelectionServer::answer(const xcb_selection_request_event_t& request)
{
    const bool ours = request.selection == m_clipboard || request.selection == XCB_ATOM_PRIMARY;
    const std::optional<Target> target = servedTarget(m_targets, request.target);
    if (!ours || !target || !withinOwnership(request.time, ownedSince(request)) || !serverNamesOwner(request)) {
        notify(request, XCB_NONE);
        return;
    }
    const std::optional<QString> text = textOf(request);
    if (*target == Target::Multiple) {
        notify(request, answerMultiple(request, text));
        return;
    }
    // A requestor that names no property is an obsolete one: the target
    // serves as the property.
    const uint32_t property = request.property != XCB_NONE ? request.property : request.target;
    notify(request, convert(*target, request, property, text) ? property : XCB_NONE);
}

uint32_t SelectionServer::answerMultiple(const xcb_selection_request_event_t& request,
                                         const std::optional<QString>& text)
{
    if (request.property == XCB_NONE) {
        return XCB_NONE;
    }
    ReplyPointer<xcb_get_property_reply_t> list(
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, 0, request.requestor, request.property,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 2 * kMostMultiplePairs),
                               nullptr),
        &std::free);
    if (list == nullptr) {
        return XCB_NONE;
    }
    const PropertyShape shape{list->type, list->format, list->value_len, list->bytes_after};
    if (!saneMultipleList(shape, m_atomPair, XCB_ATOM_ATOM)) {
        return XCB_NONE;
    }
    const auto* atoms = static_cast<const uint32_t*>(xcb_get_property_value(list.get()));
    std::vector<uint32_t> pairs(atoms, atoms + list->value_len);
    bool refusedAny = false;
    for (size_t i = 0; i < pairs.size(); i += 2) {
        const std::optional<Target> pairTarget =
            multiplePairTarget(m_targets, pairs[i], pairs[i + 1], request.property);
        if (!pairTarget || !convert(*pairTarget, request, pairs[i + 1], text)) {
            pairs[i + 1] = XCB_NONE;
            refusedAny = true;
        }
    }
    // ICCCM: the pairs not converted get None for their property in the
    // requestor's list.
    if (refusedAny) {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, list->type,
                            32, static_cast<uint32_t>(pairs.size()), pairs.data());
    }
    return request.property;
}

bool SelectionServer::convert(Target target, const xcb_selection_request_event_t& request, uint32_t property,
                              const std::optional<QString>& text)
{
    const std::optional<uint32_t> since = ownedSince(request);
    const SelectionContent content{text.has_value(), text.has_value() && fitsLatin1(*text), since.has_value()};
    if (!convertible(target, content)) {
        return false;
    }
    switch (target) {
    case Target::Targets: {
        std::vector<uint32_t> listed;
        for (Target advertised : advertisedTargets(content)) {
            listed.push_back(atomOf(m_targets, advertised));
        }
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(listed.size()), listed.data());
        return true;
    }
    case Target::Timestamp:
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_INTEGER, 32,
                            1, &*since);
        return true;
    case Target::Multiple:
        return false;
    case Target::String:
        return writeText(request.requestor, property, XCB_ATOM_STRING, text->toLatin1());
    case Target::Utf8String:
    case Target::Text:
        return writeText(request.requestor, property, atomOf(m_targets, Target::Utf8String), text->toUtf8());
    case Target::TextPlain:
    case Target::TextPlainUtf8:
        return writeText(request.requestor, property, atomOf(m_targets, target), text->toUtf8());
    }
    return false;
}

bool SelectionServer::writeText(uint32_t window, uint32_t property, uint32_t type, const QByteArray& bytes)
{
    if (static_cast<uint32_t>(bytes.size()) > m_largestData) {
        return false;
    }
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                        static_cast<uint32_t>(bytes.size()), bytes.constData());
    return true;
}

void SelectionServer::notify(const xcb_selection_request_event_t& request, uint32_t property)
{
    xcb_selection_notify_event_t answer{};
    answer.response_type = XCB_SELECTION_NOTIFY;
    answer.time = request.time;
    answer.requestor = request.requestor;
    answer.selection = request.selection;
    answer.target = request.target;
    answer.property = property;
    // SendEvent carries 32 bytes; the event's structure is shorter.
    std::array<char, 32> wire{};
    std::memcpy(wire.data(), &answer, sizeof answer);
    xcb_send_event(m_connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, wire.data());
    xcb_flush(m_connection);
}

} // namespace tintora::ui
