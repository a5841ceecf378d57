#pragma once
// The colours of the look, by role. The values written here are the built-in ones; the shipped
// content/scenes/palette.json names each colour as "#RRGGBB", "#RRGGBBAA" or a rich-text colour
// name. A colour missing from the file or not readable as one keeps its built-in value, with one
// logged line. Templates and panels take their colours from Current().

#include "engine/core/Color.h"
#include "engine/json/JsonFlatObject.h"

#include <array>
#include <string>
#include <vector>

namespace sf::game {

struct Palette {
    // The game scene's surroundings.
    Color skyTop = Color::FromBytes(120, 200, 255);
    Color skyHorizon = Color::FromBytes(205, 236, 255);
    Color fog = Color::FromBytes(205, 236, 255);
    Color ground = Color::FromBytes(130, 205, 120);
    // What collected stickmen wear, by the stored colour index.
    Color stickman1 = Color::FromBytes(40, 120, 255);
    Color stickman2 = Color::FromBytes(255, 80, 80);
    Color stickman3 = Color::FromBytes(60, 200, 110);
    Color stickman4 = Color::FromBytes(255, 190, 40);
    // Roles shared across the level: a bold team colour, warm hazards, gold money, a pale road.
    Color team = Color::FromBytes(40, 120, 255);
    Color gold = Color::FromBytes(255, 196, 30);
    Color goldRim = Color::FromBytes(230, 150, 20);
    Color hazard = Color::FromBytes(235, 60, 50);
    Color hazardStripe = Color::FromBytes(255, 170, 30);
    Color road = Color::FromBytes(236, 232, 222);
    Color roadEdge = Color::FromBytes(120, 126, 150);
    Color roadDash = Color::FromBytes(210, 205, 195);
    Color metal = Color::FromBytes(150, 160, 175);
    Color dark = Color::FromBytes(45, 50, 70);
    Color rampFolded = Color::FromBytes(150, 156, 170); // a jump ramp not yet opened by its weapon
    Color giant = Color::FromBytes(150, 60, 200);
    Color gatePositive = Color::FromBytes(38, 140, 255, 140);
    Color gateNegative = Color::FromBytes(255, 51, 51, 140);
    // Breakables, rewards and stacks.
    Color block = Color::FromBytes(255, 140, 60);
    Color blockLight = Color::FromBytes(255, 175, 90); // every other fracture piece
    Color blockStripe = Color::FromBytes(255, 210, 40);
    Color moneyNote = Color::FromBytes(70, 190, 90);
    Color moneyNoteBand = Color::FromBytes(225, 245, 220);
    Color skinCase = Color::FromBytes(160, 80, 255);
    Color skin = Color::FromBytes(40, 230, 220);
    Color crate = Color::FromBytes(255, 200, 40);
    Color stackPart = Color::FromBytes(240, 70, 200);
    // The level-end course: its row bed and the bands of its multiplier blocks, nearest first.
    Color levelEndRowBed = Color::FromBytes(70, 76, 100);
    Color levelEndBand1 = Color::FromBytes(255, 70, 70);
    Color levelEndBand2 = Color::FromBytes(255, 150, 40);
    Color levelEndBand3 = Color::FromBytes(255, 205, 40);
    Color levelEndBand4 = Color::FromBytes(70, 200, 90);
    Color levelEndBand5 = Color::FromBytes(40, 150, 255);
    Color levelEndBand6 = Color::FromBytes(170, 90, 255);
    // The breakable level-end course: its road bands and block colours, nearest first, and its props.
    Color courseBand1 = Color::FromBytes(255, 120, 110);
    Color courseBand2 = Color::FromBytes(255, 175, 90);
    Color courseBand3 = Color::FromBytes(255, 215, 90);
    Color courseBand4 = Color::FromBytes(120, 215, 130);
    Color courseBand5 = Color::FromBytes(100, 175, 255);
    Color courseBand6 = Color::FromBytes(185, 130, 255);
    Color courseBlock1 = Color::FromBytes(255, 140, 60);
    Color courseBlock2 = Color::FromBytes(255, 95, 80);
    Color courseBlock3 = Color::FromBytes(255, 185, 50);
    Color courseWall = Color::FromBytes(150, 110, 90);
    Color courseSign = Color::FromBytes(40, 50, 80);
    Color safe = Color::FromBytes(90, 100, 120);
    Color safeDoor = Color::FromBytes(130, 140, 160);
    Color rocket = Color::FromBytes(245, 245, 250);
    // The gun.
    Color shell = Color::FromBytes(255, 230, 120);
    Color aimBeam = Color::FromBytes(255, 38, 51, 153);
    // Screens and panels.
    Color loadingBackdrop = Color::FromBytes(24, 34, 78);
    Color loadingSkyTop = Color::FromBytes(60, 90, 170);
    // The settings panel: the dimmed screen, its body, switches on and off, the quality slider.
    Color settingsShade = Color::FromBytes(8, 12, 36, 190);
    Color settingsBody = Color::FromBytes(36, 52, 120);
    Color settingsRow = Color::FromBytes(255, 255, 255, 28);
    Color settingsTitle = Color::FromBytes(255, 210, 60);
    Color settingsRowOn = Color::FromBytes(60, 110, 210);
    Color settingsActive = Color::FromBytes(60, 200, 110);
    Color settingsInactive = Color::FromBytes(96, 104, 128);
    Color settingsKnob = Color::FromBytes(235, 238, 245);
    Color settingsKnobActive = Color::FromBytes(255, 255, 255);
    Color settingsTrack = Color::FromBytes(13, 13, 31, 160);
    Color settingsFill = Color::FromBytes(40, 150, 255);
    Color settingsFaint = Color::FromBytes(255, 255, 255, 150);
    Color labelOutline = Color::FromBytes(13, 13, 31);
    Color healthTrack = Color::FromBytes(13, 13, 31, 153);
    Color buffText = Color::FromBytes(120, 255, 120);
    Color progressReached = Color::FromBytes(255, 200, 40);
    Color progressAhead = Color::FromBytes(255, 255, 255, 191);
    // The shop and the bonus-level panel.
    Color buttonVideo = Color::FromBytes(64, 199, 77);
    Color buttonAction = Color::FromBytes(41, 158, 255);
    Color buttonQuiet = Color::FromBytes(89, 97, 115);
    Color panelShade = Color::FromBytes(10, 15, 41, 230);
    Color shopBackdrop = Color::FromBytes(52, 40, 110);
    Color shopBackdropTop = Color::FromBytes(120, 80, 200);
    Color shopStand = Color::FromBytes(90, 75, 170);
    Color shopCard = Color::FromBytes(255, 255, 255, 38);
    Color shopSlot = Color::FromBytes(236, 232, 250);
    Color shopSlotSkin = Color::FromBytes(255, 224, 120);
    Color shopEquipped = Color::FromBytes(64, 199, 77);
    Color shopLocked = Color::FromBytes(90, 90, 110); // tints a locked row's buttons
    // Offer pop-ups and the fortune wheel.
    Color popUpDim = Color::FromBytes(8, 10, 30, 190);
    Color popUpCard = Color::FromBytes(38, 48, 92);
    Color popUpCardEdge = Color::FromBytes(255, 200, 40);
    Color popUpTitle = Color::FromBytes(255, 214, 64);
    Color wheelSegment1 = Color::FromBytes(255, 90, 80);
    Color wheelSegment2 = Color::FromBytes(255, 170, 40);
    Color wheelSegment3 = Color::FromBytes(70, 200, 100);
    Color wheelSegment4 = Color::FromBytes(40, 150, 255);
    Color wheelSegment5 = Color::FromBytes(170, 90, 255);
    Color wheelSegment6 = Color::FromBytes(255, 110, 190);
    Color wheelRim = Color::FromBytes(255, 214, 64);
    Color wheelPin = Color::FromBytes(245, 245, 250);

    [[nodiscard]] std::vector<Color> StickmanColors() const;
    [[nodiscard]] std::array<Color, 6> LevelEndBands() const;
    [[nodiscard]] std::array<Color, 6> CourseBands() const;
    [[nodiscard]] std::array<Color, 3> CourseBlocks() const;
    [[nodiscard]] std::array<Color, 6> WheelSegments() const;

    // The built-in palette with every colour `file` names readably; one logged line for each
    // colour it lacks or cannot be read as one.
    [[nodiscard]] static Palette Read(const JsonFlatObject& file);
    // content/scenes/palette.json read as above; the built-in palette without the file.
    [[nodiscard]] static Palette Load(const std::string& contentFolder);

    // The palette in use: the built-in one until Use names another.
    [[nodiscard]] static const Palette& Current();
    static void Use(const Palette& palette);
};

} // namespace sf::game
