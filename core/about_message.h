#pragma once

#include "core/text.h"

namespace tintora {

// The About box's seven lines: the program's name and three credit lines,
// an empty line between each two, joined by CR LF with none after the last.
Text aboutMessage();

} // namespace tintora
