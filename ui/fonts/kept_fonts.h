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
    // The faces, held by the configuration they were chosen from, in its
    // order.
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

// A configuration that is the one in `userFile`, all of its rules, aliases
// and folders included, that accepts none of the fonts it finds.
std::string limitedConfigurationText(std::string_view userFile);

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

// The configuration `full`, read from `userFile`, read again with no fonts
// of its own, and given copies of the faces of the kept families (in
// memory, in the order `full` has them); none where nothing would be kept
// or the file cannot be read again.
Config limitedConfiguration(FcConfig& full, std::string_view userFile, const std::vector<FontRequest>& requests,
                            std::u16string_view characters);

} // namespace tintora::ui
