#pragma once

#include "ui/fonts/kept_fonts.h"

#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>

namespace tintora::ui {

// Limits the installed fonts of `config`, a configuration whose fonts are
// built, to the faces of `families` (their upright ones where asked): one
// rule more, parsed from memory, and
// the fonts built again by it. Every other rule, alias, substitution and
// folder of the configuration stays as it is, and no file is written. False
// where the rule cannot be added or it would keep no face; the
// configuration then holds the fonts the rule lets through, if any, and is
// not to be used.
bool keepOnlyFamilies(FcConfig& config, const std::vector<KeptFamily>& families);

// The rule, as fontconfig reads it: the faces of each family accepted,
// every other face rejected.
std::string acceptOnlyRule(const std::vector<KeptFamily>& families);

} // namespace tintora::ui
