#include "ui/fonts/kept_fonts.h"

#include <algorithm>
#include <memory>
#include <set>

namespace tintora::ui {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

const FcChar8* fcText(const std::string& text)
{
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

// The pattern Qt 6's fontconfig database sorts the fonts by when it looks
// for a family (fallbacksForFamily in qfontconfigdatabase.cpp), for the
// upright style and a script without a language of its own.
Pattern sortPattern(FcConfig& config, const FontRequest& request)
{
    Pattern pattern(FcPatternCreate());
    if (!pattern) {
        return pattern;
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, fcText(request.family));
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    const Pattern defaults(FcPatternCreate());
    if (defaults) {
        FcDefaultSubstitute(defaults.get());
        FcChar8* language = nullptr;
        if (!request.family.empty() && FcPatternGetString(defaults.get(), FC_LANG, 0, &language) == FcResultMatch) {
            FcPatternAddString(pattern.get(), FC_LANG, language);
        }
    }
    if (!request.genericFamily.empty()) {
        FcValue generic{};
        generic.type = FcTypeString;
        generic.u.s = fcText(request.genericFamily);
        FcPatternAddWeak(pattern.get(), FC_FAMILY, generic, FcTrue);
    }
    FcConfigSubstitute(&config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

std::string familyOf(FcPattern* font)
{
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch) {
        return {};
    }
    return reinterpret_cast<const char*>(family);
}

bool sameFamily(const std::string& a, const FcChar8* b)
{
    return FcStrCmpIgnoreCase(fcText(a), b) == 0;
}

// Whether any of the font's family names is one of the kept families.
bool ofKeptFamily(FcPattern* font, const std::vector<std::string>& families)
{
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        if (std::any_of(families.begin(), families.end(), [family](const std::string& kept) { return sameFamily(kept, family); })) {
            return true;
        }
    }
    return false;
}

// A copy of a face that holds nothing of fontconfig's cache files, so that
// they are unmapped once the configuration that read them goes: a
// duplicated pattern copies its texts and languages but only references
// its character set.
FcPattern* heapCopy(FcPattern* font)
{
    FcPattern* copy = FcPatternDuplicate(font);
    FcCharSet* charset = nullptr;
    if (copy && FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch) {
        FcCharSet* own = FcCharSetCreate();
        const bool copied = own && FcCharSetMerge(own, charset, nullptr) && FcPatternDel(copy, FC_CHARSET) &&
                            FcPatternAddCharSet(copy, FC_CHARSET, own);
        FcCharSetDestroy(own);
        if (!copied) {
            FcPatternDestroy(copy);
            return nullptr;
        }
    }
    return copy;
}

void escapeInto(std::string& out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

} // namespace

KeptFonts chooseKeptFonts(FcConfig& full, const std::vector<FontRequest>& requests, std::u16string_view characters)
{
    KeptFonts kept;
    for (const FontRequest& request : requests) {
        const Pattern pattern = sortPattern(full, request);
        if (!pattern) {
            return {};
        }
        FcResult result = FcResultMatch;
        const FontSet sorted(FcFontSort(&full, pattern.get(), FcFalse, nullptr, &result));
        if (!sorted) {
            return {};
        }
        // Qt takes the families in the order of their first face, and a
        // character from the first family whose face has it.
        std::u16string missing(characters);
        std::vector<std::string> seen;
        for (int i = 0; i < sorted->nfont && !missing.empty(); ++i) {
            FcPattern* font = sorted->fonts[i];
            const std::string family = familyOf(font);
            if (family.empty() || std::find(seen.begin(), seen.end(), family) != seen.end()) {
                continue;
            }
            seen.push_back(family);
            FcCharSet* charset = nullptr;
            if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) {
                continue;
            }
            const auto before = missing.size();
            std::erase_if(missing, [charset](char16_t c) { return FcCharSetHasChar(charset, c) != FcFalse; });
            if (missing.size() != before && std::find(kept.families.begin(), kept.families.end(), family) == kept.families.end()) {
                kept.families.push_back(family);
            }
        }
        if (!missing.empty()) {
            return {};
        }
    }
    std::set<std::string> files;
    for (const FcSetName setName : {FcSetSystem, FcSetApplication}) {
        const FcFontSet* set = FcConfigGetFonts(&full, setName);
        for (int i = 0; set && i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            if (ofKeptFamily(set->fonts[i], kept.families) && FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
                files.insert(reinterpret_cast<const char*>(file)).second) {
                kept.files.emplace_back(reinterpret_cast<const char*>(file));
            }
        }
    }
    if (kept.files.empty()) {
        return {};
    }
    return kept;
}

std::string limitedConfigurationText(std::string_view userFile)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<fontconfig>\n  <include>";
    escapeInto(xml, userFile);
    xml += "</include>\n  <selectfont><rejectfont><glob>*</glob></rejectfont></selectfont>\n</fontconfig>\n";
    return xml;
}

Config limitedConfiguration(FcConfig& full, std::string_view userFile, const std::vector<FontRequest>& requests,
                            std::u16string_view characters)
{
    const KeptFonts kept = chooseKeptFonts(full, requests, characters);
    if (kept.files.empty()) {
        return nullptr;
    }
    const std::string text = limitedConfigurationText(userFile);
    Config limited(FcConfigCreate());
    if (!limited || !FcConfigParseAndLoadFromMemory(limited.get(), reinterpret_cast<const FcChar8*>(text.c_str()), FcTrue) ||
        !FcConfigBuildFonts(limited.get())) {
        return nullptr;
    }
    FcFontSet* fonts = FcConfigGetFonts(limited.get(), FcSetSystem);
    if (!fonts) {
        return nullptr;
    }
    for (const FcSetName setName : {FcSetSystem, FcSetApplication}) {
        const FcFontSet* set = FcConfigGetFonts(&full, setName);
        for (int i = 0; set && i < set->nfont; ++i) {
            if (!ofKeptFamily(set->fonts[i], kept.families)) {
                continue;
            }
            FcPattern* copy = heapCopy(set->fonts[i]);
            if (!copy || !FcFontSetAdd(fonts, copy)) {
                FcPatternDestroy(copy);
                return nullptr;
            }
        }
    }
    if (fonts->nfont == 0) {
        return nullptr;
    }
    return limited;
}

} // namespace tintora::ui
