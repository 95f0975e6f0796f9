#pragma once

#include <memory>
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
// of those families.
struct KeptFonts {
    std::vector<std::string> families;
    // The installed faces, held by the configuration they were chosen
    // from, in its order.
    std::vector<FcPattern*> faces;
    std::vector<std::string> files;
};

// Chooses from the fonts of `full` as Qt's fontconfig database would for
// each request (QFontconfigDatabase::fallbacksForFamily: the family, an
// upright slant, the default language, the generic family added weakly,
// the configuration's substitutions, then FcFontSort): the families in that
// order until `characters` are all covered. Nothing where no font covers
// one of them or the configuration has no fonts.
KeptFonts chooseKeptFonts(FcConfig& full, const std::vector<FontRequest>& requests, std::u16string_view characters);

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

// Limits the installed fonts of `config` to the faces of the families kept
// for the requests and `characters`, copied into memory in the order the
// configuration has them, so that none of fontconfig's cache files stays
// mapped for it; its rules, aliases, substitutions and folders stay as they
// are. False, with the configuration untouched, where nothing would be
// kept.
bool keepOnlyChosenFonts(FcConfig& config, const std::vector<FontRequest>& requests, std::u16string_view characters);

} // namespace tintora::ui
