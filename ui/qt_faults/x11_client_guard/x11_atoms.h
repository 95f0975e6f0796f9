#pragma once

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <string_view>

#include <xcb/xcb.h>

namespace tintora::ui {

// The atoms of the names, asked for in one round trip; XCB_NONE for any the
// server does not answer.
template <std::size_t Count>
std::array<uint32_t, Count> internAtoms(xcb_connection_t* connection, const std::array<std::string_view, Count>& names)
{
    std::array<xcb_intern_atom_cookie_t, Count> cookies{};
    for (std::size_t i = 0; i < Count; ++i) {
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<uint16_t>(names[i].size()), names[i].data());
    }
    std::array<uint32_t, Count> atoms{};
    for (std::size_t i = 0; i < Count; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        atoms[i] = reply != nullptr ? reply->atom : XCB_NONE;
        std::free(reply);
    }
    return atoms;
}

} // namespace tintora::ui
