#pragma once

#include "core/text.h"

namespace tintora {

// The window's caption.
inline constexpr TextView kProgramCaption = u"Tintora 2000";
// The application's title, which heads its message boxes.
inline constexpr TextView kApplicationTitle = u"tintora";

} // namespace tintora
