/*
 * Turns a family name and a weight into the path of a font file, or an empty string and a log
 * entry. In the browser the file name is built from the family and looked up in one fixed folder.
 * Elsewhere fontconfig proposes its nearest font, and the proposal counts only if family and
 * weight agree with the request and the file exists. The constructor loads the configuration that
 * the later calls to Find share.
 */
#include "engine/text/FontLocator.h"

#include "engine/core/Log.h"

#include <filesystem>
#include <system_error>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

namespace sf {
namespace {

std::string WeightName(FontWeight weight) {
    return weight == FontWeight::Bold ? "bold" : "regular";
}

} // namespace

#ifdef __EMSCRIPTEN__

// A browser has no font configuration: the page preloads the faces the game uses into the
// folder where Debian installs them, and they are looked up by name there.
FontLocator::FontLocator() = default;

FontLocator::~FontLocator() = default;

bool FontLocator::IsValid() const { return true; }

std::string FontLocator::Find(std::string_view family, FontWeight weight) const {
    const std::string familyName(family);
    std::string file;
    // File names carry the family without spaces: "DejaVu Sans" in bold becomes
    // DejaVuSans-Bold.ttf.
    for (const char c : familyName)
        if (c != ' ') file += c;
    file += weight == FontWeight::Bold ? "-Bold.ttf" : ".ttf";
    const std::string path = std::string(kBrowserFontFolder) + "/" + file;
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (std::filesystem::is_regular_file(path, error)) return path;
    Log::Error("font: " + familyName + " " + WeightName(weight) + " is not in the page's files (" + path + ")");
    return {};
}

#else

namespace {

// FcFontMatch always answers with its nearest font; only the family and weight asked for count.
bool MatchIsWhatWasAsked(FcPattern* match, std::string_view family, FontWeight weight, std::string& offered) {
    FcChar8* matchedFamily = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) != FcResultMatch) return false;
    // Copied because the string belongs to `match`, which Find destroys before it writes the log.
    // A refused family is therefore still named there.
    offered = reinterpret_cast<const char*>(matchedFamily);
    const std::string asked(family);
    if (FcStrCmpIgnoreCase(matchedFamily, reinterpret_cast<const FcChar8*>(asked.c_str())) != 0) return false;
    // Stays regular when the pattern carries no weight.
    int matchedWeight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
    // Splits fontconfig's scale of weights in two: demibold and heavier pass as bold, medium and
    // lighter as regular.
    const bool isBold = matchedWeight >= FC_WEIGHT_DEMIBOLD;
    if (isBold != (weight == FontWeight::Bold)) {
        offered += isBold ? " (bold)" : " (regular)";
        return false;
    }
    return true;
}

} // namespace

FontLocator::FontLocator() {
    config_ = FcInitLoadConfigAndFonts();
    if (!config_) Log::Error("fontconfig: could not load its configuration; no font can be found");
}

FontLocator::~FontLocator() {
    if (config_) FcConfigDestroy(static_cast<FcConfig*>(config_));
}

bool FontLocator::IsValid() const { return config_ != nullptr; }

std::string FontLocator::Find(std::string_view family, FontWeight weight) const {
    // Stays silent here, as the constructor has already logged the failure.
    if (!config_) return {};
    auto* config = static_cast<FcConfig*>(config_);
    const std::string familyName(family);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // fontconfig needs both substitutions, the configuration's rules and then the defaults, before
    // FcFontMatch is called.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);

    std::string path;
    std::string offered = "nothing";
    FcChar8* file = nullptr;
    if (match && MatchIsWhatWasAsked(match, family, weight, offered) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // `file` points into `match`, so the path is copied before the pattern is destroyed below.
        path = reinterpret_cast<const char*>(file);
    }
    if (match) FcPatternDestroy(match);

    std::error_code error;
    // fontconfig may still list a file that has since been removed; such a path is dropped and
    // named in the log.
    if (!path.empty() && !std::filesystem::is_regular_file(path, error)) {
        offered = path + ", which is not readable";
        path.clear();
    }
    if (path.empty())
        Log::Error("font: " + familyName + " " + WeightName(weight) +
                   " is not installed (fontconfig offered " + offered + "); install fonts-dejavu-core");
    return path;
}

#endif

} // namespace sf
