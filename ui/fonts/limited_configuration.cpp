#include "ui/fonts/limited_configuration.h"

#include <set>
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

// The file and every folder above it, the root aside. A '*' or '?' in a
// name matches more than the name in fontconfig's globs, which accepts a
// few more faces and never loses one.
std::set<std::string> namesOnTheWay(const std::vector<std::string>& files)
{
    std::set<std::string> names;
    for (const std::string& file : files) {
        for (auto end = file.size(); end != std::string::npos && end > 0; end = file.rfind('/', end - 1)) {
            names.insert(file.substr(0, end));
        }
    }
    return names;
}

} // namespace

std::string acceptOnlyRule(const std::vector<std::string>& files)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                      "<fontconfig><selectfont><acceptfont>";
    for (const std::string& name : namesOnTheWay(files)) {
        xml += "<glob>";
        appendEscaped(xml, name);
        xml += "</glob>";
    }
    xml += "</acceptfont><rejectfont><glob>*</glob></rejectfont></selectfont></fontconfig>\n";
    return xml;
}

Config limitedConfiguration(const std::vector<std::string>& files)
{
    if (files.empty()) {
        return nullptr;
    }
    // As FcInit reads it; the rule is one more of its rules, and like the
    // others takes effect when the fonts are built.
    Config config(FcInitLoadConfig());
    const std::string rule = acceptOnlyRule(files);
    if (!config || !FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(rule.c_str()), FcTrue) ||
        !FcConfigBuildFonts(config.get())) {
        return nullptr;
    }
    const FcFontSet* installed = FcConfigGetFonts(config.get(), FcSetSystem);
    if (!installed || installed->nfont == 0) {
        return nullptr;
    }
    return config;
}

} // namespace tintora::ui
