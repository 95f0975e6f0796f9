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

// A family kept, with all its faces or only its upright ones. The program's
// texts are all upright, and Qt takes an upright face of a family wherever
// the family has one (bestStyle in qfontdatabase.cpp ranks a face of another
// style behind every upright face, whatever their weights and widths).
struct KeptFamily {
    std::string name;
    bool uprightOnly = false;

    bool operator==(const KeptFamily&) const = default;
};

// The families that fontconfig puts first for the requests, each kept until
// every character asked for is in one of them, and the files of their kept
// faces, in the configuration's order.
struct KeptFonts {
    std::vector<KeptFamily> families;
    std::vector<std::string> files;
};

// Chooses from the fonts of `full` as Qt's fontconfig database would for
// each request (QFontconfigDatabase::fallbacksForFamily: the family, an
// upright slant, the default language, the generic family added weakly,
// the configuration's substitutions, then FcFontSort): the families in that
// order until `characters` are all covered, for upright texts. Nothing
// where no font covers one of them or the configuration has no fonts.
KeptFonts chooseKeptFonts(FcConfig& full, const std::vector<FontRequest>& requests, std::u32string_view characters);

} // namespace tintora::ui
