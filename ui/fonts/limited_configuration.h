#pragma once

#include "ui/fonts/fontconfig_handles.h"

#include <string>
#include <vector>

namespace tintora::ui {

// The user's own fontconfig configuration, every rule, alias, substitution
// and folder of it, read again with one rule added in memory: of the
// installed fonts, only those in `files` are accepted. No file is written
// and fontconfig reads the cache only of the folders on the way to those
// files. Null where the configuration cannot be read or holds none of them.
Config limitedConfiguration(const std::vector<std::string>& files);

// The rule, as fontconfig reads it: each file and each folder on the way to
// it accepted (fontconfig goes into a subfolder only where it accepts its
// name), every other name rejected.
std::string acceptOnlyRule(const std::vector<std::string>& files);

} // namespace tintora::ui
