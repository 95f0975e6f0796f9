#pragma once

namespace tintora::ui {

// Gives the picture boxes the role of a graphic for assistive technology,
// and the text boxes a text interface that answers every query; every other
// control keeps the interface Qt gives its kind. Safe to call more than once.
void installAccessibleRoles();

} // namespace tintora::ui
