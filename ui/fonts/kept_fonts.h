#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fontconfig/fontconfig.h>

namespace tintora::ui {

// A font as Qt asks fontconfig for it when it looks for a family's faces:
// the family the program names, and the generic family of its style hint
// ("sans-serif"; empty for none).
struct FontRequest {
    std::string family;
    std::string genericFamily;

    bool operator==(const FontRequest&) const = default;
};

// The families that fontconfig puts first for the requests, each kept until
// every character asked for is in one of them, and the files of every face
// of those families, in the configuration's order.
struct KeptFonts {
    std::vector<std::string> families;
    std::vector<std::string> files;
};

// Chooses from the fonts of `full` as Qt's fontconfig database would for
// each request (QFontconfigDatabase::fallbacksForFamily: the family, an
// upright slant, the default language, the generic family added weakly,
// the configuration's substitutions, then FcFontSort): the families in that
// order until `characters` are all covered. Nothing where no font covers
// one of them or the configuration has no fonts.
KeptFonts chooseKeptFonts(FcConfig& full, const std::vector<FontRequest>& requests, std::u32string_view characters);

} // namespace tintora::ui
