#include "ui/fonts/kept_fonts.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <unordered_set>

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

bool upright(FcPattern* font)
{
    int slant = FC_SLANT_ROMAN;
    return FcPatternGetInteger(font, FC_SLANT, 0, &slant) == FcResultMatch && slant == FC_SLANT_ROMAN;
}

// Qt takes the families in the order of their first face, and a
// character from the first family whose face has it: the families, in the
// sorted order, whose first face holds a character that no earlier one
// does, until every character is held; none where some is never held.
std::optional<std::vector<std::string>> familiesCovering(const FcFontSet& sorted, std::u32string_view characters)
{
    std::vector<std::string> families;
    std::u32string missing(characters);
    std::vector<std::string> seen;
    for (int i = 0; i < sorted.nfont && !missing.empty(); ++i) {
        FcPattern* font = sorted.fonts[i];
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
        std::erase_if(missing, [charset](char32_t c) { return FcCharSetHasChar(charset, c) != FcFalse; });
        if (missing.size() != before) {
            families.push_back(family);
        }
    }
    if (!missing.empty()) {
        return std::nullopt;
    }
    return families;
}

// A family name as fontconfig compares families, blanks and case aside.
std::string comparedAs(const FcChar8* family)
{
    std::string compared;
    for (const FcChar8* c = family; *c; ++c) {
        if (*c != ' ') {
            compared += static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
        }
    }
    return compared;
}

// An installed face and its family names as fontconfig compares them: the
// faces are read once, however many requests look through them.
struct InstalledFace {
    FcPattern* face;
    std::vector<std::string> families;
    bool application;
};

std::vector<InstalledFace> installedFaces(FcConfig& config)
{
    std::vector<InstalledFace> faces;
    for (const FcSetName setName : {FcSetSystem, FcSetApplication}) {
        const FcFontSet* set = FcConfigGetFonts(&config, setName);
        for (int i = 0; set && i < set->nfont; ++i) {
            InstalledFace& installed = faces.emplace_back(InstalledFace{set->fonts[i], {}, setName == FcSetApplication});
            FcChar8* family = nullptr;
            for (int f = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, f, &family) == FcResultMatch; ++f) {
                installed.families.push_back(comparedAs(family));
            }
        }
    }
    return faces;
}

// The kept family that one of the face's family names is, if any.
const std::string* keptFamilyOf(const InstalledFace& face, const std::vector<std::string>& families,
                                const std::vector<std::string>& compared)
{
    for (const std::string& name : face.families) {
        const auto kept = std::find(compared.begin(), compared.end(), name);
        if (kept != compared.end()) {
            return &families[static_cast<std::size_t>(kept - compared.begin())];
        }
    }
    return nullptr;
}

// Sorting every face costs more than all else the program does with fonts
// on a desktop full of them, so the faces of the pattern's own families
// are sorted alone where that puts the same face first. fontconfig ranks
// faces by the pattern's file, font format, variable, scalable, colour,
// foundry and character set, then its strongly bound families and
// PostScript name, then its languages, then its weakly bound families
// (fcmatch.c's priorities). With none of those elements but families in
// the pattern, a face of none of its families comes behind the first of
// its families' faces wherever that face holds the pattern's first
// language: it cannot come before it on the families and the language, and
// comes after it on the weak families. Nothing where that does not hold.
FontSet sortedAmongItsFamilies(FcConfig& full, const std::vector<InstalledFace>& installed, FcPattern& pattern)
{
    FcValue value{};
    for (const char* before : {FC_FILE, FC_FONTFORMAT, FC_SCALABLE, FC_COLOR, FC_FOUNDRY, FC_CHARSET, FC_POSTSCRIPT_NAME,
                               "fontwrapper"}) {
        if (FcPatternGet(&pattern, before, 0, &value) == FcResultMatch) {
            return nullptr;
        }
    }
    std::unordered_set<std::string> families;
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(&pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        families.insert(comparedAs(family));
    }
    FontSet own(FcFontSetCreate());
    for (const InstalledFace& face : installed) {
        if (own && std::any_of(face.families.begin(), face.families.end(),
                               [&families](const std::string& name) { return families.count(name) > 0; })) {
            // The set destroys what it holds.
            FcPatternReference(face.face);
            FcFontSetAdd(own.get(), face.face);
        }
    }
    if (!own || own->nfont == 0) {
        return nullptr;
    }
    FcFontSet* sets[] = {own.get()};
    FcResult result = FcResultMatch;
    FontSet sorted(FcFontSetSort(&full, sets, 1, &pattern, FcFalse, nullptr, &result));
    if (!sorted || sorted->nfont == 0) {
        return nullptr;
    }
    // FcDefaultSubstitute asks for a face that is not variable (fontconfig
    // 2.13.1 and later); a first face that is not is ranked best there.
    FcBool variable = FcFalse;
    if (FcPatternGetBool(&pattern, FC_VARIABLE, 0, &variable) == FcResultMatch) {
        FcBool faceVariable = FcFalse;
        if (variable != FcFalse ||
            (FcPatternGetBool(sorted->fonts[0], FC_VARIABLE, 0, &faceVariable) == FcResultMatch && faceVariable != FcFalse)) {
            return nullptr;
        }
    }
    FcChar8* language = nullptr;
    if (FcPatternGetString(&pattern, FC_LANG, 0, &language) == FcResultMatch) {
        FcLangSet* languages = nullptr;
        if (FcPatternGetLangSet(sorted->fonts[0], FC_LANG, 0, &languages) != FcResultMatch ||
            FcLangSetHasLang(languages, language) != FcLangEqual) {
            return nullptr;
        }
    } else if (FcPatternGet(&pattern, FC_LANG, 0, &value) == FcResultMatch) {
        return nullptr; // a language of another kind than a name
    }
    return sorted;
}

} // namespace

KeptFonts chooseKeptFonts(FcConfig& full, const std::vector<FontRequest>& requests, std::u32string_view characters)
{
    const std::vector<InstalledFace> installed = installedFaces(full);
    std::vector<std::string> keptFamilies;
    std::vector<Pattern> sortedBy;
    for (const FontRequest& request : requests) {
        Pattern pattern = sortPattern(full, request);
        if (!pattern) {
            return {};
        }
        if (std::any_of(sortedBy.begin(), sortedBy.end(),
                        [&pattern](const Pattern& earlier) { return FcPatternEqual(earlier.get(), pattern.get()); })) {
            continue;
        }
        FontSet sorted = sortedAmongItsFamilies(full, installed, *pattern);
        std::optional<std::vector<std::string>> families;
        if (sorted) {
            // The first face of the pattern's families came first: where
            // it holds every character, it is all there is to keep.
            families = familiesCovering(*sorted, characters);
            if (families && (families->size() != 1 || families->front() != familyOf(sorted->fonts[0]))) {
                families.reset();
            }
        }
        if (!families) {
            FcResult result = FcResultMatch;
            sorted.reset(FcFontSort(&full, pattern.get(), FcFalse, nullptr, &result));
            if (!sorted) {
                return {};
            }
            families = familiesCovering(*sorted, characters);
        }
        if (!families) {
            return {};
        }
        for (std::string& family : *families) {
            if (std::find(keptFamilies.begin(), keptFamilies.end(), family) == keptFamilies.end()) {
                keptFamilies.push_back(std::move(family));
            }
        }
        sortedBy.push_back(std::move(pattern));
    }
    // Which kept family each installed face is of, and which of those
    // families have an upright face.
    std::vector<std::string> keptCompared;
    for (const std::string& family : keptFamilies) {
        keptCompared.push_back(comparedAs(fcText(family)));
    }
    std::vector<std::pair<FcPattern*, const std::string*>> keptFaces;
    std::set<const std::string*> withUpright;
    for (const InstalledFace& face : installed) {
        const std::string* family = face.application ? nullptr : keptFamilyOf(face, keptFamilies, keptCompared);
        if (family) {
            keptFaces.emplace_back(face.face, family);
            if (upright(face.face)) {
                withUpright.insert(family);
            }
        }
    }
    KeptFonts kept;
    for (const std::string& family : keptFamilies) {
        kept.families.push_back({family, withUpright.count(&family) > 0});
    }
    std::set<std::string> files;
    for (const auto& [face, family] : keptFaces) {
        FcChar8* file = nullptr;
        if (withUpright.count(family) > 0 && !upright(face)) {
            continue;
        }
        if (FcPatternGetString(face, FC_FILE, 0, &file) == FcResultMatch && files.insert(reinterpret_cast<const char*>(file)).second) {
            kept.files.emplace_back(reinterpret_cast<const char*>(file));
        }
    }
    if (kept.files.empty()) {
        return {};
    }
    return kept;
}

} // namespace tintora::ui
