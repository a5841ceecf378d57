/*
 * Ties the colour names of a JSON file to the fields of Palette through one table, and lays a
 * file's colours over the built-in ones entry by entry. Load opens the file and hands it to Read,
 * which returns a new palette. Neither touches the palette in use: that changes only when a caller
 * passes a palette to Use, which copies it into the single stored instance that Current refers to.
 * The remaining methods gather numbered fields into ordered lists.
 */
#include "game/core/Palette.h"

#include "engine/core/Log.h"
#include "game/core/SettingsFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace sf::game {
namespace {

// The pointer to member names a field without an object, so one constant table can read and write
// that field in whichever Palette it is applied to.
struct Entry {
    std::string_view name; // the key in the file
    Color Palette::*colour;
};

// A new colour field needs a row here too: without one Read never looks up its key, so the file
// cannot change it and no line is logged. The row order matters only for the order of the
// warnings.
constexpr Entry kEntries[] = {
    {"skyTop", &Palette::skyTop},
    {"skyHorizon", &Palette::skyHorizon},
    {"fog", &Palette::fog},
    {"ground", &Palette::ground},
    {"stickman1", &Palette::stickman1},
    {"stickman2", &Palette::stickman2},
    {"stickman3", &Palette::stickman3},
    {"stickman4", &Palette::stickman4},
    {"team", &Palette::team},
    {"gold", &Palette::gold},
    {"goldRim", &Palette::goldRim},
    {"hazard", &Palette::hazard},
    {"hazardStripe", &Palette::hazardStripe},
    {"road", &Palette::road},
    {"roadEdge", &Palette::roadEdge},
    {"roadDash", &Palette::roadDash},
    {"metal", &Palette::metal},
    {"dark", &Palette::dark},
    {"rampFolded", &Palette::rampFolded},
    {"giant", &Palette::giant},
    {"gatePositive", &Palette::gatePositive},
    {"gateNegative", &Palette::gateNegative},
    {"block", &Palette::block},
    {"blockLight", &Palette::blockLight},
    {"blockStripe", &Palette::blockStripe},
    {"moneyNote", &Palette::moneyNote},
    {"moneyNoteBand", &Palette::moneyNoteBand},
    {"skinCase", &Palette::skinCase},
    {"skin", &Palette::skin},
    {"crate", &Palette::crate},
    {"stackPart", &Palette::stackPart},
    {"levelEndRowBed", &Palette::levelEndRowBed},
    {"levelEndBand1", &Palette::levelEndBand1},
    {"levelEndBand2", &Palette::levelEndBand2},
    {"levelEndBand3", &Palette::levelEndBand3},
    {"levelEndBand4", &Palette::levelEndBand4},
    {"levelEndBand5", &Palette::levelEndBand5},
    {"levelEndBand6", &Palette::levelEndBand6},
    {"courseBand1", &Palette::courseBand1},
    {"courseBand2", &Palette::courseBand2},
    {"courseBand3", &Palette::courseBand3},
    {"courseBand4", &Palette::courseBand4},
    {"courseBand5", &Palette::courseBand5},
    {"courseBand6", &Palette::courseBand6},
    {"courseBlock1", &Palette::courseBlock1},
    {"courseBlock2", &Palette::courseBlock2},
    {"courseBlock3", &Palette::courseBlock3},
    {"courseWall", &Palette::courseWall},
    {"courseSign", &Palette::courseSign},
    {"safe", &Palette::safe},
    {"safeDoor", &Palette::safeDoor},
    {"rocket", &Palette::rocket},
    {"shell", &Palette::shell},
    {"aimBeam", &Palette::aimBeam},
    {"loadingBackdrop", &Palette::loadingBackdrop},
    {"loadingSkyTop", &Palette::loadingSkyTop},
    {"settingsShade", &Palette::settingsShade},
    {"settingsBody", &Palette::settingsBody},
    {"settingsRow", &Palette::settingsRow},
    {"settingsTitle", &Palette::settingsTitle},
    {"settingsRowOn", &Palette::settingsRowOn},
    {"settingsActive", &Palette::settingsActive},
    {"settingsInactive", &Palette::settingsInactive},
    {"settingsKnob", &Palette::settingsKnob},
    {"settingsKnobActive", &Palette::settingsKnobActive},
    {"settingsTrack", &Palette::settingsTrack},
    {"settingsFill", &Palette::settingsFill},
    {"settingsFaint", &Palette::settingsFaint},
    {"labelOutline", &Palette::labelOutline},
    {"healthTrack", &Palette::healthTrack},
    {"buffText", &Palette::buffText},
    {"progressReached", &Palette::progressReached},
    {"progressAhead", &Palette::progressAhead},
    {"buttonVideo", &Palette::buttonVideo},
    {"buttonAction", &Palette::buttonAction},
    {"buttonQuiet", &Palette::buttonQuiet},
    {"panelShade", &Palette::panelShade},
    {"shopBackdrop", &Palette::shopBackdrop},
    {"shopBackdropTop", &Palette::shopBackdropTop},
    {"shopStand", &Palette::shopStand},
    {"shopCard", &Palette::shopCard},
    {"shopSlot", &Palette::shopSlot},
    {"shopSlotSkin", &Palette::shopSlotSkin},
    {"shopEquipped", &Palette::shopEquipped},
    {"shopLocked", &Palette::shopLocked},
    {"popUpDim", &Palette::popUpDim},
    {"popUpCard", &Palette::popUpCard},
    {"popUpCardEdge", &Palette::popUpCardEdge},
    {"popUpTitle", &Palette::popUpTitle},
    {"wheelSegment1", &Palette::wheelSegment1},
    {"wheelSegment2", &Palette::wheelSegment2},
    {"wheelSegment3", &Palette::wheelSegment3},
    {"wheelSegment4", &Palette::wheelSegment4},
    {"wheelSegment5", &Palette::wheelSegment5},
    {"wheelSegment6", &Palette::wheelSegment6},
    {"wheelRim", &Palette::wheelRim},
    {"wheelPin", &Palette::wheelPin},
};

// Turns a 0..1 channel into 0..255, rounded to the nearest: 0.5 gives 127.5 and so 128. The clamp
// keeps out-of-range input within two hex digits; 1.2 gives 255, not 306.
int Byte(float channel) {
    return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Writes a colour in the form the file uses, for the log. Alpha is left out when it rounds to 255:
// gold (255, 196, 30) becomes #FFC41E, while gatePositive with alpha 140 becomes #268CFF8C.
std::string Hex(const Color& c) {
    // The longest text is # and eight digits, nine characters, plus the terminating zero.
    char text[10];
    if (Byte(c.a) == 255)
        std::snprintf(text, sizeof text, "#%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b));
    else
        std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    return text;
}

// Built on the first call, so it holds the built-in colours even when it is first asked for during
// static initialisation.
Palette& Stored() {
    static Palette palette;
    return palette;
}

} // namespace

// Position 0 holds stickman1, so an index into this list is one less than the field's number.
std::vector<Color> Palette::StickmanColors() const {
    return {stickman1, stickman2, stickman3, stickman4};
}

std::array<Color, 6> Palette::LevelEndBands() const {
    return {levelEndBand1, levelEndBand2, levelEndBand3, levelEndBand4, levelEndBand5, levelEndBand6};
}

std::array<Color, 6> Palette::CourseBands() const {
    return {courseBand1, courseBand2, courseBand3, courseBand4, courseBand5, courseBand6};
}

// Three colours against the six of CourseBands, so a band index needs its own mapping before it is
// used here.
std::array<Color, 3> Palette::CourseBlocks() const { return {courseBlock1, courseBlock2, courseBlock3}; }

// The list holds copies: one taken before a call to Use keeps the earlier colours.
std::array<Color, 6> Palette::WheelSegments() const {
    return {wheelSegment1, wheelSegment2, wheelSegment3, wheelSegment4, wheelSegment5, wheelSegment6};
}

Palette Palette::Read(const JsonFlatObject& file) {
    Palette palette;
    for (const Entry& entry : kEntries) {
        const std::string name(entry.name);
        // Still the default at this point, because each field has one row and is assigned further
        // down; both warnings can therefore quote it.
        const std::string builtIn = Hex(palette.*entry.colour);
        const std::optional<std::string> text = file.String(name);
        if (!text) {
            Log::Warning("palette: no colour text for \"" + name + "\", built-in " + builtIn + " used");
            continue;
        }
        // The field is written only after the whole text has parsed, so an unreadable value never
        // leaves a half-changed colour.
        if (const std::optional<Color> colour = Color::Parse(*text))
            palette.*entry.colour = *colour;
        else
            Log::Warning("palette: \"" + name + "\" is \"" + *text + "\", not a colour; built-in " + builtIn +
                         " used");
    }
    return palette;
}

// The fallback is a fresh default palette, not the one in use, so passing the result to Use after
// a failed load returns the look to the built-in colours.
Palette Palette::Load(const std::string& contentFolder) {
    const std::optional<JsonFlatObject> file =
        SettingsFile::LoadFlat(contentFolder, "palette.json", "palette");
    return file ? Read(*file) : Palette{};
}

// The reference stays bound to the one stored instance, so whoever keeps it sees new colours after
// Use.
const Palette& Palette::Current() {
    return Stored();
}

// Assigns into the existing instance, which keeps earlier references from Current valid. Colours
// already copied out of it do not change.
void Palette::Use(const Palette& palette) {
    Stored() = palette;
}

} // namespace sf::game
