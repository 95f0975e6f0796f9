#include "ui/fonts/limited_configuration.h"

#include <string_view>

namespace tintora::ui {

namespace {

void appendEscaped(std::string& xml, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&':
            xml += "&amp;";
            break;
        case '<':
            xml += "&lt;";
            break;
        case '>':
            xml += "&gt;";
            break;
        default:
            xml += c;
        }
    }
}

} // namespace

std::string acceptOnlyRule(const std::vector<KeptFamily>& families)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                      "<fontconfig><selectfont><acceptfont>";
    for (const KeptFamily& family : families) {
        xml += "<pattern><patelt name=\"family\"><string>";
        appendEscaped(xml, family.name);
        xml += "</string></patelt>";
        if (family.uprightOnly) {
            xml += "<patelt name=\"slant\"><const>roman</const></patelt>";
        }
        xml += "</pattern>";
    }
    // fontconfig asks the accepting patterns first; a pattern without
    // elements matches every face.
    xml += "</acceptfont><rejectfont><pattern/></rejectfont></selectfont></fontconfig>\n";
    return xml;
}

bool keepOnlyFamilies(FcConfig& config, const std::vector<KeptFamily>& families)
{
    if (families.empty()) {
        return false;
    }
    // fontconfig applies its selection rules as it builds the fonts, and
    // building them again replaces the set it built before (FcConfigBuildFonts
    // in fontconfig 2.14 and 2.15), so that the user's configuration is read
    // once.
    const std::string rule = acceptOnlyRule(families);
    if (!FcConfigParseAndLoadFromMemory(&config, reinterpret_cast<const FcChar8*>(rule.c_str()), FcTrue) ||
        !FcConfigBuildFonts(&config)) {
        return false;
    }
    const FcFontSet* installed = FcConfigGetFonts(&config, FcSetSystem);
    return installed && installed->nfont > 0;
}

} // namespace tintora::ui
