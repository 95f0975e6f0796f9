#pragma once

#include "ui/x11/xcb_connection.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <xcb/xcb.h>

namespace tintora::ui {

// A window's property, asked and read over Qt's X11 connection.

inline xcb_get_property_cookie_t askForProperty(xcb_connection_t* connection, xcb_window_t window,
                                                xcb_atom_t property, xcb_atom_t type, uint32_t count)
{
    return xcb_get_property(connection, 0, window, property, type, 0, count);
}

// The answer to askForProperty, or none where the property is missing or of
// another type.
inline ReplyPointer<xcb_get_property_reply_t> propertyReply(xcb_connection_t* connection,
                                                            xcb_get_property_cookie_t asked, xcb_atom_t type)
{
    ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, asked, nullptr), &std::free);
    if (!reply || reply->type != type) {
        return {nullptr, &std::free};
    }
    return reply;
}

// Up to `count` 32-bit items of a window's property of the given type.
template <typename Item>
inline std::vector<Item> propertyItems(xcb_connection_t* connection, xcb_get_property_cookie_t asked, xcb_atom_t type)
{
    const auto reply = propertyReply(connection, asked, type);
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* items = static_cast<const Item*>(xcb_get_property_value(reply.get()));
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

} // namespace tintora::ui
