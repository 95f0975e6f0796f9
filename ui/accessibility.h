#pragma once

namespace tintora::ui {

// Gives the picture boxes the role of a graphic for assistive technology;
// every other control keeps the role Qt gives its kind. Safe to call more
// than once.
void installAccessibleRoles();

} // namespace tintora::ui
