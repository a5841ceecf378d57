/*
 * Lays out four pages of controls on a canvas and ties them to the CreativeManager that Build puts
 * on that same canvas. Command buttons and switches call the manager through closures holding a
 * reference to it, while sliders, value texts and number fields are stored in its public members
 * for it to read and write. Small helpers create and place one widget or row, the page functions
 * combine them, and Tabs shows one page at a time. Build makes the manager first, then the pages,
 * then the tabs, because each step uses the objects made before it.
 */
#include "game/creative/CreativePanel.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RepeatButton.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/Palette.h"
#include "game/core/SceneController.h"
#include "game/creative/CreativeCursor.h"
#include "game/creative/CreativeManager.h"
#include "game/creative/NumberField.h"
#include "game/ui/BonusLevelPanelBuilder.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/SwitchToggle.h"

namespace sf::game {
namespace {

using ui::UiFactory;

constexpr Vec2 kBodySize{1060.0f, 900.0f};
constexpr float kBodyY = 470.0f; // centre over the foot of the screen; the road ahead stays in view
constexpr float kRow = 118.0f;   // canvas units between rows
constexpr float kTopRow = 250.0f;
constexpr float kFont = 40.0f;
// The order is the page index: Build fills pages[0] to pages[3] in this same order, so a name
// moved here must move there too.
constexpr std::array<std::string_view, CreativePanel::kPages> kPageNames{"LOOK", "RUN", "CAMERA", "LEVEL"};

const Color kBody = Color::FromBytes(16, 22, 48, 240);
const Color kTab = Color::FromBytes(70, 80, 120);
const Color kTabChosen = Color::FromBytes(40, 150, 255);
const Color kStep = Color::FromBytes(70, 90, 150);
const Color kApply = Color::FromBytes(60, 190, 100);
const Color kDanger = Color::FromBytes(230, 70, 70);

// Stickman buttons: bold team colours a take may want; 6 is the team's own.
std::vector<Color> StickmanSwatches() {
    // A colour's position in this list is the index handed to ChangeColor_Stickman, so reordering
    // the list changes what a button asks for.
    return {Color::FromBytes(255, 60, 60),  Color::FromBytes(255, 150, 30), Color::FromBytes(255, 220, 40),
            Color::FromBytes(60, 200, 90),  Color::FromBytes(170, 80, 255), Color::FromBytes(30, 30, 36),
            Palette::Current().team,        Color::FromBytes(250, 250, 250)};
}

using PanelWidgets::Place;

// The text doubles as the object's name. The label takes no pointer hits, so a click on a caption
// inside a button or switch row still reaches the button under it.
ui::Text& Label(GameObject& parent, std::string_view text, Vec2 box, Vec2 at, float size = kFont) {
    ui::Text& label = UiFactory::CreateLabel(parent, text, text, size, box);
    label.raycastTarget = false;
    label.SetWordWrap(false);
    Place(label.gameObject(), at);
    return label;
}

// The action is kept for the life of the button, so what it captures by reference must live as
// long. The callers capture the manager, which sits on the canvas above these buttons.
ui::Button& Button(GameObject& parent, std::string_view text, Vec2 size, Vec2 at, const Color& color,
                   std::function<void()> action) {
    ui::Button& button = UiFactory::CreateButton(parent, text, text, size, color);
    Place(button.gameObject(), at);
    button.onClick.Subscribe(std::move(action));
    return button;
}

// Subscribes to onPress instead of onClick, so the action can run many times during one hold and
// should be a small step.
ui::RepeatButton& HoldButton(GameObject& parent, std::string_view text, Vec2 at, std::function<void()> action,
                             float size = 84.0f) {
    ui::RepeatButton& button = UiFactory::CreateRepeatButton(parent, text, text, {size, size}, kStep);
    Place(button.gameObject(), at);
    button.onPress.Subscribe(std::move(action));
    return button;
}

// A number between a minus and a plus that repeat while held; `width` is the whole field's.
NumberField& Field(GameObject& parent, std::string_view name, Vec2 at, float width, float min, float max, float step,
                   int decimals) {
    GameObject& o = UiFactory::CreatePanel(parent, name, {width, 88.0f}, Color(0.0f, 0.0f, 0.0f, 0.4f));
    Place(o, at);
    NumberField& field = o.AddComponent<NumberField>();
    // The limits, step and decimals have to be in place before SetValue below, which clamps and
    // rounds with them.
    field.min = min;
    field.max = max;
    field.step = step;
    field.decimals = decimals;
    constexpr float kButton = 70.0f;
    // The text gets what the two buttons leave: a field 380 wide has 380 - 140 - 10 = 230 units
    // for it.
    field.label = Label(o, "0", {width - 2.0f * kButton - 10.0f, 80.0f}, {0.0f, 0.0f}, 36.0f);
    // Centre of each button, 4 units in from the field's end: 190 - 35 - 4 = 151 for a width of
    // 380.
    const float edge = width * 0.5f - kButton * 0.5f - 4.0f;
    // Capturing the field by reference works because the button is a child of the object that
    // carries the field.
    HoldButton(o, "-", {-edge, 0.0f}, [&field] { field.Step(-1); }, kButton);
    HoldButton(o, "+", {edge, 0.0f}, [&field] { field.Step(1); }, kButton);
    // Replaces the "0" put in the label with the formatted minimum, so text and value agree from
    // the start.
    field.SetValue(min);
    return field;
}

// A labelled switch; the whole row is the button.
SwitchToggle& SwitchRow(GameObject& page, std::string_view name, Vec2 at, float width, std::function<void()> action) {
    // Created with empty text because the caption is a separate label, shifted left to leave room
    // for the switch at the right end. A click runs the action and nothing more; the returned
    // toggle is what the manager uses to show the resulting state.
    ui::Button& row = UiFactory::CreateButton(page, name, "", {width, 96.0f}, kTab);
    Place(row.gameObject(), at);
    row.onClick.Subscribe(std::move(action));
    Label(row.gameObject(), name, {width - 150.0f, 80.0f}, {-55.0f, 0.0f}, 32.0f);
    SwitchToggle& toggle = SwitchToggle::Create(row.gameObject(), Palette::Current());
    Place(toggle.gameObject(), {width * 0.5f - 70.0f, 0.0f});
    return toggle;
}

// Values move in whole numbers between min and max. No handler is subscribed here, so the caller
// keeps the returned slider and reads it from there.
ui::Slider& Slider(GameObject& page, Vec2 at, float min, float max) {
    ui::Slider& slider = UiFactory::CreateSlider(page, "Slider", {560.0f, 44.0f}, Palette::Current().settingsFill);
    Place(slider.gameObject(), at);
    slider.SetRange(min, max);
    slider.SetWholeNumbers(true);
    ui::Image& handle = UiFactory::CreateImage(slider.gameObject(), "Handle", "circle", {76.0f, 76.0f});
    // The handle is larger than the bar, 76 against 44 units; with its own hits off, it does not
    // take the pointer from the slider.
    handle.raycastTarget = false;
    slider.handleRect = ui::RectTransform::Of(handle.gameObject());
    return slider;
}

// One row of colour buttons from the left edge, with the mark under the chosen one.
void Swatches(GameObject& page, std::string_view name, float y, const std::vector<Color>& colors,
              std::vector<Ref<ui::Image>>& buttons, Ref<Transform>& pointer, const std::function<void(int)>& choose,
              bool lastIsTheme) {
    Label(page, name, {240.0f, 80.0f}, {-390.0f, y});
    constexpr float kStart = -230.0f, kEnd = 515.0f, kGap = 14.0f; // the row ends where the RESET buttons do
    // Width that lets the whole row fit, with one gap counted per swatch: 8 colours give 745 / 8 -
    // 14 = 79.125. The max keeps an empty list from dividing by zero.
    const float fitted = (kEnd - kStart) / static_cast<float>(std::max<size_t>(colors.size(), 1)) - kGap;
    // Up to 4 colours get wide buttons of 150, more get 88, and the fitted width wins when it is
    // smaller, as it is for 8 colours.
    const Vec2 size(std::min(colors.size() <= 4 ? 150.0f : 88.0f, fitted), 84.0f);
    const float spacing = size.x + kGap;
    const float first = kStart + size.x * 0.5f;
    // 18 units larger than a swatch, so 9 units show as a frame on each side. It starts at the
    // first swatch, and the transform handed out through pointer lets the manager move it to
    // another.
    ui::Image& mark = UiFactory::CreateImage(page, "Pointer", "panel", size + Vec2(18.0f), Colors::white);
    mark.type = ui::Image::Type::Sliced;
    mark.raycastTarget = false;
    Place(mark.gameObject(), {first, y});
    pointer = mark.transform();
    for (size_t i = 0; i < colors.size(); ++i) {
        const float x = first + spacing * static_cast<float>(i);
        const bool theme = lastIsTheme && i + 1 == colors.size();
        // The closure copies choose, since the caller's function object is a temporary that is
        // gone once the page is built. The index it passes equals the button's place in buttons,
        // provided that list was empty on entry.
        ui::Button& swatch =
            Button(page, theme ? "THEME" : "", size, {x, y}, colors[i], [choose, i] { choose(static_cast<int>(i)); });
        buttons.emplace_back(*swatch.gameObject().GetComponent<ui::Image>());
    }
}

// The theme colour goes last, so its index is kKeyColors, one past the fixed key colours. Swatches
// relies on this position when it writes THEME on the final button.
std::vector<Color> KeyRow(const Color& theme) {
    std::vector<Color> row;
    for (int i = 0; i < CreativeManager::kKeyColors; ++i) row.push_back(CreativeManager::KeyColor(i));
    row.push_back(theme);
    return row;
}

// Row heights count down from the page's centre: row 0 is at 250 and row 5 at -340. A page is 780
// high, so its lower edge is at -390 and a seventh row at -458 would fall outside.
float RowY(int row) { return kTopRow - kRow * static_cast<float>(row); }

void LookPage(GameObject& page, CreativeManager& m) {
    const Palette& palette = Palette::Current();
    // The theme's own road colour is read when the page is built; a later palette change does not
    // recolour this button.
    Swatches(page, "ROAD", RowY(0), KeyRow(palette.road), m._roadColorButtons, m._roadPointerTransform,
             [&m](int i) { m.ChangeColor_Road(i); }, true);
    Swatches(page, "SKY", RowY(1), KeyRow(palette.skyHorizon), m._skyboxColorButtons, m._skyboxPointerTransform,
             [&m](int i) { m.ChangeColor_Skybox(i); }, true);
    Swatches(page, "STICKMEN", RowY(2), StickmanSwatches(), m._stickmanColorButtons, m._stickmanPointerTransform,
             [&m](int i) { m.ChangeColor_Stickman(i); }, false);
    Label(page, "LIGHT", {220.0f, 80.0f}, {-400.0f, RowY(3)});
    // Slider and text are separate objects with no link made here; the manager holds both and the
    // "-45" is just the starting text.
    m._lightSlider = Slider(page, {-20.0f, RowY(3)}, CreativeManager::kMinLight, CreativeManager::kMaxLight);
    m._lightText = Label(page, "-45", {120.0f, 80.0f}, {320.0f, RowY(3)});
    Button(page, "RESET", {150.0f, 84.0f}, {440.0f, RowY(3)}, kStep, [&m] { m.ResetLightAMK(); });
    // Three switches of 330 at a pitch of 340 leave gaps of 10 units.
    m._toggleUIStatu = SwitchRow(page, "GAME UI", {-340.0f, RowY(4)}, 330.0f, [&m] { m.ClickToggleUIStatu(); });
    m._toggleEnvironmentStatu =
        SwitchRow(page, "SCENERY", {0.0f, RowY(4)}, 330.0f, [&m] { m.ClickToggleEnvironmentStatu(); });
    m._toggleObstacleStatu =
        SwitchRow(page, "OBSTACLES", {340.0f, RowY(4)}, 330.0f, [&m] { m.ClickToggleObstacleStatu(); });
}

// A name, the value between a minus and a plus, for an upgrade level; `x` is the name's centre.
void UpgradeRow(GameObject& page, std::string_view name, float x, float y, Ref<ui::Text>& value,
                std::function<void()> minus, std::function<void()> plus) {
    // Everything is offset from the name's centre. With x = -410 the minus is at -260, the value
    // at -155 and the plus at -50, which ends at -8 and so stays clear of the second row that
    // starts at x = 100.
    Label(page, name, {200.0f, 80.0f}, {x, y}, 36.0f);
    HoldButton(page, "-", {x + 150.0f, y}, std::move(minus));
    value = Label(page, "1 lvl", {130.0f, 80.0f}, {x + 255.0f, y});
    HoldButton(page, "+", {x + 360.0f, y}, std::move(plus));
}

void RunPage(GameObject& page, CreativeManager& m) {
    m._toggleMovementStatu =
        SwitchRow(page, "RUN UNTOUCHED", {-255.0f, RowY(0)}, 500.0f, [&m] { m.ClickToggleMovementRelease(); });
    m._toggleLaser = SwitchRow(page, "AIM LASER", {255.0f, RowY(0)}, 500.0f, [&m] { m.ClickToggleLaser(); });
    Label(page, "SPEED", {220.0f, 80.0f}, {-400.0f, RowY(1)});
    m._movementSpeedSlider = Slider(page, {-20.0f, RowY(1)}, CreativeManager::kMinSpeed, CreativeManager::kMaxSpeed);
    m._movementspeedText = Label(page, "12", {120.0f, 80.0f}, {320.0f, RowY(1)});
    Label(page, "START STICKMEN", {360.0f, 80.0f}, {-330.0f, RowY(2)});
    m.stickmanLevelText = Label(page, "0", {120.0f, 80.0f}, {-60.0f, RowY(2)});
    // The count has no minus button; RESET beside it is the way back down.
    HoldButton(page, "+", {60.0f, RowY(2)}, [&m] { m.IncrementalStickman(); });
    Button(page, "RESET", {150.0f, 84.0f}, {200.0f, RowY(2)}, kStep, [&m] { m.ResetStickmans(); });
    // Both buttons share one operation and differ in the sign of the step.
    UpgradeRow(page, "DAMAGE", -410.0f, RowY(3), m.damageLevelText, [&m] { m.IncrementalDamage(-1); },
               [&m] { m.IncrementalDamage(1); });
    UpgradeRow(page, "RANGE", 100.0f, RowY(3), m.rangeLevelText, [&m] { m.IncrementalRange(-1); },
               [&m] { m.IncrementalRange(1); });
    Label(page, "FIRE x", {220.0f, 80.0f}, {-400.0f, RowY(4)});
    // The plus and minus change just the number in the field, by 0.1 a step. The game is told when
    // APPLY calls SetFireInterval, and the strip height below works the same way.
    m._fireInterval = Field(page, "Fire Interval", {-90.0f, RowY(4)}, 380.0f, CreativeManager::kMinFireMultiplier,
                            CreativeManager::kMaxFireMultiplier, 0.1f, 1);
    Button(page, "APPLY", {170.0f, 84.0f}, {200.0f, RowY(4)}, kApply, [&m] { m.SetFireInterval(); });
    Label(page, "STRIP Y", {220.0f, 80.0f}, {-400.0f, RowY(5)});
    m._gunProgressionBarText = Field(page, "Strip Height", {-90.0f, RowY(5)}, 380.0f, CreativeManager::kMinBarY,
                                     CreativeManager::kMaxBarY, 5.0f, 0);
    Button(page, "APPLY", {170.0f, 84.0f}, {200.0f, RowY(5)}, kApply, [&m] { m.SetGunBarPos(); });
}

void CameraPage(GameObject& page, CreativeManager& m) {
    constexpr float kWidth = 262.0f;
    // Column centres 275 apart for fields 262 wide, leaving 13 units between them. The field of
    // view and its APPLY reuse the last two columns.
    constexpr std::array<float, 3> kX{-185.0f, 90.0f, 365.0f};
    const float most = CreativeManager::kMostCameraOffset;
    Label(page, "POSITION", {170.0f, 80.0f}, {-430.0f, RowY(0)}, 30.0f);
    m.position_x = Field(page, "X", {kX[0], RowY(0)}, kWidth, -most, most, 0.1f, 1);
    m.position_y = Field(page, "Y", {kX[1], RowY(0)}, kWidth, -most, most, 0.1f, 1);
    m.position_z = Field(page, "Z", {kX[2], RowY(0)}, kWidth, -most, most, 0.1f, 1);
    Label(page, "ROTATION", {170.0f, 80.0f}, {-430.0f, RowY(1)}, 30.0f);
    m.rotation_x = Field(page, "Tilt", {kX[0], RowY(1)}, kWidth, -180.0f, 180.0f, 0.5f, 1);
    m.rotation_y = Field(page, "Pan", {kX[1], RowY(1)}, kWidth, -180.0f, 180.0f, 0.5f, 1);
    m.rotation_z = Field(page, "Dutch", {kX[2], RowY(1)}, kWidth, -180.0f, 180.0f, 0.5f, 1);
    Label(page, "FIELD OF VIEW", {300.0f, 80.0f}, {-370.0f, RowY(2)}, 34.0f);
    m.fovText = Field(page, "Fov", {kX[1], RowY(2)}, kWidth, CreativeManager::kMinFov, CreativeManager::kMaxFov, 1.0f, 0);
    // One APPLY serves all seven fields, so a camera move can be dialled in completely before it
    // is shown.
    Button(page, "APPLY", {240.0f, 84.0f}, {kX[2], RowY(2)}, kApply, [&m] { m.UpdateCameraValues(); });
    Button(page, "DEFAULT", {300.0f, 90.0f}, {-330.0f, RowY(3)}, kStep, [&m] { m.TurnDefaultCameraValues(); });
    Button(page, "SIDE", {300.0f, 90.0f}, {0.0f, RowY(3)}, kStep, [&m] { m.TurnSideCameraValues(); });
    Button(page, "FRONT", {300.0f, 90.0f}, {330.0f, RowY(3)}, kStep, [&m] { m.TurnFrontCameraValues(); });
}

void LevelPage(GameObject& page, CreativeManager& m) {
    Label(page, "LEVEL", {220.0f, 80.0f}, {-400.0f, RowY(0)});
    // The top of the range covers the numbered level files plus one number for each bonus button,
    // so it follows those two constants.
    m._targetLevelText = Field(page, "Target Level", {-60.0f, RowY(0)}, 380.0f, 1.0f,
                               static_cast<float>(SceneController::kLastLevelFile + BonusLevelPanelBuilder::kButtons), 1.0f, 0);
    Button(page, "SET", {150.0f, 84.0f}, {230.0f, RowY(0)}, kStep, [&m] { m.SetTargetLevel(); });
    Button(page, "GO", {150.0f, 84.0f}, {400.0f, RowY(0)}, kApply, [&m] { m.GoToLevel(); });
    // The 81 is plain text and is not computed from the range above; a change to the level count
    // has to be carried over by hand.
    Label(page, "81 AND ABOVE PLAY THE BONUS LEVELS", {900.0f, 70.0f}, {0.0f, RowY(1)}, 32.0f).color =
        Palette::Current().settingsFaint;
    // Row 2 is left empty to keep this button away from SET and GO.
    Button(page, "RESET ALL", {520.0f, 110.0f}, {0.0f, RowY(3)}, kDanger, [&m] { m.ResetAllValues(); });
}

void Tabs(GameObject& body, const std::array<GameObject*, CreativePanel::kPages>& pages) {
    // Shared by the four click handlers because each is created before the list is complete. They
    // look into it at click time, when it holds all four tab images.
    auto chosen = std::make_shared<std::vector<Ref<ui::Image>>>();
    // 1060 / 4 - 16 = 249 per tab; with 12 between them the centres fall at -391.5, -130.5, 130.5
    // and 391.5.
    const float width = kBodySize.x / CreativePanel::kPages - 16.0f;
    for (int i = 0; i < CreativePanel::kPages; ++i) {
        const float x = (static_cast<float>(i) - (CreativePanel::kPages - 1) * 0.5f) * (width + 12.0f);
        ui::Button& tab = Button(body, kPageNames[static_cast<size_t>(i)], {width, 90.0f},
                                 {x, kBodySize.y * 0.5f - 60.0f}, i == 0 ? kTabChosen : kTab, [chosen, pages, i] {
                                     Log::Info("creative: page " + std::string(kPageNames[static_cast<size_t>(i)]));
                                     for (int k = 0; k < CreativePanel::kPages; ++k) {
                                         // Sets every page on each click, so one page is active
                                         // afterwards whatever was shown before, and a repeated
                                         // click on the same tab changes nothing.
                                         pages[static_cast<size_t>(k)]->SetActive(k == i);
                                         if (ui::Image* face = (*chosen)[static_cast<size_t>(k)].Get())
                                             face->color = k == i ? kTabChosen : kTab;
                                     }
                                 });
        chosen->emplace_back(*tab.gameObject().GetComponent<ui::Image>());
    }
    // Matches the first tab, which was created in the chosen colour.
    for (int k = 1; k < CreativePanel::kPages; ++k) pages[static_cast<size_t>(k)]->SetActive(false);
}

} // namespace

// Not range checked: page must be 0 to kPages - 1.
std::string_view CreativePanel::PageName(int page) { return kPageNames[static_cast<size_t>(page)]; }

// The returned manager belongs to the canvas object, so the reference is good for as long as that
// canvas exists.
CreativeManager& CreativePanel::Build(Scene& scene, Template startStickman) {
    GameObject& canvas = UiFactory::CreateCanvas(scene, "Creative Canvas", kSortOrder);
    CreativeManager& m = canvas.AddComponent<CreativeManager>();
    m.startStickmanPrefab = std::move(startStickman);

    GameObject& body = UiFactory::CreatePanel(canvas, "Creative Panel", kBodySize, kBody);
    ui::RectTransform& rect = ui::RectTransform::Of(body);
    // Anchored to the middle of the screen's foot. With a height of 900 and its centre at 470, the
    // panel covers 20 to 920 units above the edge.
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetAnchoredPosition({0.0f, kBodyY});
    m.panel = body.transform();
    std::array<GameObject*, kPages> pages{};
    for (int i = 0; i < kPages; ++i) {
        // 120 units shorter than the body and moved down by half of that, which keeps the bottom
        // edges level and frees a strip at the top for the tabs.
        pages[static_cast<size_t>(i)] = &UiFactory::CreateRect(body, PageName(i), {kBodySize.x, kBodySize.y - 120.0f});
        Place(*pages[static_cast<size_t>(i)], {0.0f, -60.0f});
    }
    LookPage(*pages[0], m);
    RunPage(*pages[1], m);
    CameraPage(*pages[2], m);
    LevelPage(*pages[3], m);
    Tabs(body, pages);

    // A child of the canvas and not of the body, so it stays available for opening the panel again
    // after the body is hidden.
    ui::Button& toggle = UiFactory::CreateButton(canvas, "Creative", "CREATIVE", {230.0f, 84.0f}, kTabChosen);
    ui::RectTransform& corner = ui::RectTransform::Of(toggle.gameObject());
    corner.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    // Measured from the top left corner; half of 230 is 115, so the button begins 20 units from
    // the left edge.
    corner.SetAnchoredPosition({135.0f, -60.0f});
    toggle.onClick.Subscribe([&m] { m.PanelOpenClose(); });

    CreativeCursor::Create(scene);
    return m;
}

} // namespace sf::game
