/*
 * Builds the settings overlay and its gear button, shows the stored choices and applies new ones
 * as they are made. Create wires the widgets to the panel, Awake hides it, and Start loads the
 * current state and draws it through InitPanel. From then on each tap or slider step updates the
 * field, the display and the stored value, then gives its feedback. Switches and quality labels
 * are drawn by the same helpers at start and after a change, so the two can't drift apart.
 */
#include "game/ui/SettingsPanel.h"

#include <algorithm>
#include <string>

#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/Haptics.h"
#include "game/core/Palette.h"
#include "game/services/Pelmora.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/SettingsIcons.h"
#include "game/ui/SwitchToggle.h"

namespace sf::game {
namespace {

using ui::UiFactory;

constexpr float kFadeIn = 0.3f, kFadeOut = 0.3f, kShrink = 0.2f, kLabelTime = 0.2f;
constexpr float kClosedScale = 0.9f;
// Serves twice in Punch: as the size of the punch and as its length in seconds.
constexpr float kPunch = 0.15f;
constexpr float kSwitchScale = 1.6f;
// The labels hang on the body, not on the slider, so these positions have to be changed by hand
// along with the slider's width of 680.
constexpr std::array<float, 3> kStepX{-300.0f, 0.0f, 300.0f}; // the slider's steps on its track

using PanelWidgets::Label;
using PanelWidgets::Place;

void Tap() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundCue::ButtonTap);
}

void Fade(ui::CanvasGroup& group, float alpha, float duration) {
    // The tween outlives this call, so its functions copy a pointer to the group. Fade doesn't
    // stop an earlier fade; the callers kill it first.
    ui::CanvasGroup* target = &group;
    Tweens::To(group, [target] { return target->alpha; }, [target](float a) { target->alpha = a; }, alpha, duration);
}

struct SwitchRow {
    ui::Button* button;
    ui::Image* icon;
    SwitchToggle* toggle;
};

// A whole row is the button: its icon, its name and the switch that shows its state.
SwitchRow BuildSwitchRow(GameObject& body, std::string_view name, float y, const Palette& palette) {
    ui::Button& button = UiFactory::CreateButton(body, name, "", {780.0f, 180.0f}, palette.settingsRowOn);
    Place(button.gameObject(), {0.0f, y});
    // The speaker is only a start value: InitPanel gives each row the sprite for its own state.
    // The icon takes no touches, so a tap on it reaches the row.
    ui::Image& icon = UiFactory::CreateImage(button.gameObject(), "Icon", "speaker", {112.0f, 112.0f});
    icon.raycastTarget = false;
    Place(icon.gameObject(), {-300.0f, 4.0f});
    ui::Text& label = Label(button.gameObject(), "Name", name, 64.0f, {400.0f, 100.0f}, {-40.0f, 4.0f});
    label.SetWordWrap(false);
    SwitchToggle& toggle = SwitchToggle::Create(button.gameObject(), palette);
    toggle.transform().SetLocalScale(Vec3(kSwitchScale, kSwitchScale, 1.0f));
    Place(toggle.gameObject(), {270.0f, 4.0f});
    return {&button, &icon, &toggle};
}

void BuildQuality(GameObject& body, SettingsPanel& panel, const Palette& palette) {
    Label(body, "Graphics", "GRAPHICS", 60.0f, {700.0f, 90.0f}, {0.0f, -190.0f});
    ui::Slider& slider = UiFactory::CreateSlider(body, "Quality", {680.0f, 56.0f}, palette.settingsFill);
    Place(slider.gameObject(), {0.0f, -290.0f});
    if (ui::Image* track = slider.gameObject().GetComponent<ui::Image>()) track->color = palette.settingsTrack;
    // A range of 0 to 2 in whole steps lets LevelOfSliderValue compare floats exactly. The range
    // is set before the change handler is subscribed, so setting it up can't store a quality
    // level.
    slider.SetRange(0.0f, 2.0f);
    slider.SetWholeNumbers(true);
    ui::Image& handle = UiFactory::CreateImage(slider.gameObject(), "Handle", "circle", {100.0f, 100.0f},
                                               palette.settingsKnobActive);
    handle.raycastTarget = false;
    slider.handleRect = ui::RectTransform::Of(handle.gameObject());
    slider.onValueChanged.Subscribe([&panel](float) { panel.HandleQualityChange(); });
    panel._qualitySlider = slider;
    constexpr std::array<std::string_view, 3> kNames{"LOW", "MID", "HIGH"};
    // The index is the slider's value and one less than the level, so index 1 is MID, level 2.
    // ShowChosenLevel relies on this order.
    for (size_t k = 0; k < kNames.size(); ++k)
        panel._qualityLevelTexts[k] =
            Label(body, kNames[k], kNames[k], 34.0f, {200.0f, 60.0f}, {kStepX[k], -380.0f});
}

void BuildSettingsButton(GameObject& startScreen, SettingsPanel& panel, const Palette& palette) {
    ui::Button& button = UiFactory::CreateButton(startScreen, "Settings", "", {170.0f, 170.0f}, palette.settingsFill);
    ui::RectTransform& rect = ui::RectTransform::Of(button.gameObject());
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetAnchoredPosition({-130.0f, -520.0f}); // under the money counter, across from the bonus levels
    button.transform().SetAsFirstSibling(); // under the start screen's own panels when they open
    UiFactory::CreateImage(button.gameObject(), "Icon", "gear", {110.0f, 110.0f}).raycastTarget = false;
    Label(button.gameObject(), "Name", "SETTINGS", 34.0f, {230.0f, 60.0f}, {0.0f, -115.0f});
    // The button sits on the start screen, outside the overlay, and its handler holds a reference
    // to the panel, so the panel must live as long as the button can be tapped.
    button.onClick.Subscribe(Tap);
    button.onClick.Subscribe([&panel] { panel.OpenPanel(); });
}

} // namespace

SettingsPanel& SettingsPanel::Create(Scene& scene, GameObject& startScreen) {
    // Must come before the rows are built and the sprites are fetched below, as both ask for these
    // icons by name.
    SettingsIcons::Register();
    const Palette& palette = Palette::Current();
    GameObject& canvas = UiFactory::CreateCanvas(scene, "Settings Canvas", kSortOrder);
    GameObject& screen = UiFactory::CreateFullScreen(canvas, "Settings Panel");
    // Added before the panel, whose Awake takes it from the same object.
    screen.AddComponent<ui::CanvasGroup>();
    screen.AddComponent<ui::Image>().color = palette.settingsShade; // also keeps touches off the game
    SettingsPanel& panel = screen.AddComponent<SettingsPanel>();

    // All the content hangs under the body, so the opening and closing scale moves it while the
    // shade goes on covering the whole screen.
    GameObject& body = UiFactory::CreatePanel(screen, "Body", {900.0f, 1120.0f}, palette.settingsBody);
    panel._panel = body.transform();
    ui::Text& title = Label(body, "Title", "SETTINGS", 100.0f, {700.0f, 140.0f}, {0.0f, 440.0f});
    title.color = palette.settingsTitle;
    ui::Button& close = UiFactory::CreateButton(body, "Close", "", {120.0f, 120.0f}, palette.settingsInactive);
    Place(close.gameObject(), {375.0f, 485.0f});
    UiFactory::CreateImage(close.gameObject(), "Icon", "cross", {70.0f, 70.0f}).raycastTarget = false;
    close.onClick.Subscribe(Tap);
    close.onClick.Subscribe([&panel] { panel.ClosePanel(); });

    // The rows are 180 high and their centres 210 apart, at 220 and 10, which leaves a gap of 30
    // between them.
    const SwitchRow haptics = BuildSwitchRow(body, "VIBRATION", 220.0f, palette);
    haptics.button->onClick.Subscribe([&panel] { panel.ToggleHaptics(); });
    panel._hapticsButton = *haptics.button;
    panel._hapticsIcon = *haptics.icon;
    panel._hapticsSwitch = *haptics.toggle;
    const SwitchRow sound = BuildSwitchRow(body, "SOUND", 10.0f, palette);
    sound.button->onClick.Subscribe([&panel] { panel.ToggleSound(); });
    panel._soundButton = *sound.button;
    panel._soundIcon = *sound.icon;
    panel._soundSwitch = *sound.toggle;
    panel._hapticsOnSprite = ui::SpriteKit::Get("vibration");
    panel._hapticsOffSprite = ui::SpriteKit::Get("vibrationOff");
    panel._soundOnSprite = ui::SpriteKit::Get("speaker");
    panel._soundOffSprite = ui::SpriteKit::Get("speakerOff");
    // Colours and sprites are kept on the panel because ShowSwitch needs them at every toggle,
    // long after the palette reference here is gone.
    panel._activeColor = palette.settingsRowOn;
    panel._inactiveColor = palette.settingsInactive;

    BuildQuality(body, panel, palette);
    ui::Text& version = Label(body, "Version", "", 38.0f, {600.0f, 60.0f}, {0.0f, -500.0f});
    version.color = palette.settingsFaint;
    panel._versionText = version;
    BuildSettingsButton(startScreen, panel, palette);
    return panel;
}

void SettingsPanel::ApplyStoredQuality() {
    // Neither Create nor Start calls this. It has to run before Start, which takes the slider's
    // step from the level the engine has by then.
    if (!Prefs::HasKey("QualityLevel")) return;
    QualitySettings::SetQualityLevel(Prefs::GetIntInRange("QualityLevel", kHighestLevel, kLowestLevel, kHighestLevel));
}

int SettingsPanel::LevelOfSliderValue(float value) {
    if (value == 0.0f) return 1;
    if (value == 1.0f) return 2;
    // Catches 2 and also any value between the steps: 0.5 would count as level 3.
    return 3;
}

const char* SettingsPanel::NameOfLevel(int level) {
    if (level <= 1) return "Low";
    return level == 2 ? "Mid" : "High";
}

void SettingsPanel::Awake() {
    _canvasGroup = gameObject().GetComponent<ui::CanvasGroup>();
    if (ui::CanvasGroup* group = _canvasGroup.Get()) {
        group->alpha = 0.0f;
        group->interactable = false;
        // Being invisible is not enough: the shade covers the screen, and the group must stop
        // blocking for touches to reach the start screen.
        group->blocksRaycasts = false;
    }
}

void SettingsPanel::Start() {
    _isHapticsOn = DataManager::GetVibration();
    _isSoundOn = DataManager::GetAudio();
    _qualityLevel = QualitySettings::GetQualityLevel();
    if (ui::Text* version = _versionText.Get()) version->SetText("V" + Application::version());
    InitPanel();
}

// A scene start is no change of quality: the slider and its label are set without the change
// being reported, and without its click.
void SettingsPanel::InitPanel() {
    ShowSwitch(_hapticsButton.Get(), _hapticsIcon.Get(), _hapticsSwitch.Get(), _isHapticsOn, _hapticsOnSprite,
               _hapticsOffSprite);
    ShowSwitch(_soundButton.Get(), _soundIcon.Get(), _soundSwitch.Get(), _isSoundOn, _soundOnSprite, _soundOffSprite);
    // Fits the engine's level to the three steps for display only: a level of 5 shows as 3, slider
    // value 2, while the engine and _qualityLevel keep 5.
    const int level = std::clamp(_qualityLevel, kLowestLevel, kHighestLevel);
    if (ui::Slider* slider = _qualitySlider.Get()) slider->SetValueWithoutNotify(static_cast<float>(level - 1));
    // A duration of 0 sets the label sizes directly, without a tween.
    ShowChosenLevel(level, 0.0f);
    _isInitialized = true;
}

void SettingsPanel::OpenPanel() {
    ui::CanvasGroup* group = _canvasGroup.Get();
    Transform* body = _panel.Get();
    if (!group || !body) return;
    // The closing tweens may still be running and would pull the panel shut again. They are
    // killed, not completed, so the fade-in goes on from the present alpha; the body always starts
    // again from 0.9.
    Tweens::Kill(*group);
    Tweens::Kill(*body);
    group->interactable = true;
    group->blocksRaycasts = true;
    Fade(*group, 1.0f, kFadeIn);
    body->SetLocalScale(Vec3(kClosedScale, kClosedScale, 1.0f));
    Tweens::Scale(*body, 1.0f, kFadeIn);
    open = true;
    Pelmora::Event("settings_panel_opened", GameManager::AnalyticsLevel());
}

void SettingsPanel::ClosePanel() {
    ui::CanvasGroup* group = _canvasGroup.Get();
    Transform* body = _panel.Get();
    if (!group || !body) return;
    Tweens::Kill(*group);
    Tweens::Kill(*body);
    // Touches stop at once, not when the fade ends, so a tap during those 0.3 seconds can't change
    // a setting. The shrink takes 0.2 seconds and is over before the panel has faded out.
    group->interactable = false;
    group->blocksRaycasts = false;
    Fade(*group, 0.0f, kFadeOut);
    Tweens::Scale(*body, Vec3(kClosedScale, kClosedScale, 1.0f), kShrink);
    open = false;
    Pelmora::Event("settings_panel_closed", GameManager::AnalyticsLevel());
}

void SettingsPanel::ToggleHaptics() {
    _isHapticsOn = !_isHapticsOn;
    ShowSwitch(_hapticsButton.Get(), _hapticsIcon.Get(), _hapticsSwitch.Get(), _isHapticsOn, _hapticsOnSprite,
               _hapticsOffSprite);
    // Stored before the feedback at the end, as haptics read the setting at each request:
    // switching on is felt straight away and switching off stays still.
    DataManager::SetVibration(_isHapticsOn);
    Pelmora::Event(_isHapticsOn ? "haptics_turned_on" : "haptics_turned_off", GameManager::AnalyticsLevel());
    Punch(_hapticsButton.Get());
    Click(0.5f);
    Haptics::Medium();
}

void SettingsPanel::ToggleSound() {
    _isSoundOn = !_isSoundOn;
    ShowSwitch(_soundButton.Get(), _soundIcon.Get(), _soundSwitch.Get(), _isSoundOn, _soundOnSprite, _soundOffSprite);
    Prefs::SetInt("AudioState", _isSoundOn ? 1 : 0);
    // Comes before Click for the same reason: the click that confirms the change already follows
    // the new setting, heard after switching on and silent after switching off.
    DataManager::SetAudio(_isSoundOn);
    Pelmora::Event(_isSoundOn ? "sound_turned_on" : "sound_turned_off", GameManager::AnalyticsLevel());
    Punch(_soundButton.Get());
    Click(0.5f);
    Haptics::Medium();
}

void SettingsPanel::HandleQualityChange() {
    const ui::Slider* slider = _qualitySlider.Get();
    if (!slider) return;
    // Reads the slider itself, not the value sent with the event. Value 0 gives level 1, 1 gives 2
    // and 2 gives 3.
    const int level = LevelOfSliderValue(slider->value());
    _qualityLevel = level;
    QualitySettings::SetQualityLevel(level);
    ShowChosenLevel(level, kLabelTime);
    Prefs::SetInt("QualityLevel", level);
    Pelmora::Event("quality_level_changed", GameManager::AnalyticsLevel(),
                   Params::New().Set("quality_level", NameOfLevel(level)));
    // A change before InitPanel has run is still applied, stored and reported; only the click and
    // the vibration are left out.
    if (!_isInitialized) return;
    Click(1.0f);
    Haptics::Medium();
}

void SettingsPanel::ShowSwitch(ui::Button* button, ui::Image* icon, SwitchToggle* toggle, bool on,
                               const Sprite& onSprite, const Sprite& offSprite) const {
    // Each part may be null and is skipped by itself, so a missing icon doesn't keep the
    // background or the switch from showing the state.
    if (button)
        if (ui::Image* background = button->gameObject().GetComponent<ui::Image>())
            background->color = on ? _activeColor : _inactiveColor;
    if (icon) icon->sprite = on ? onSprite : offSprite;
    if (toggle) toggle->OnSwitch(on);
}

void SettingsPanel::ShowChosenLevel(int level, float duration) {
    for (size_t k = 0; k < _qualityLevelTexts.size(); ++k) {
        ui::Text* label = _qualityLevelTexts[k].Get();
        if (!label) continue;
        Transform& t = label->transform();
        const bool chosen = static_cast<int>(k) == level - 1;
        // An older scale tween would carry on and overwrite the size set here. With level 2
        // chosen, label 1 goes to 1.85 and the other two return to 1.
        Tweens::Complete(t);
        const float scale = chosen ? kChosenLabelScale : 1.0f;
        if (duration <= 0.0f) t.SetLocalScale(Vec3(scale, scale, 1.0f));
        else Tweens::Scale(t, Vec3(scale, scale, 1.0f), duration);
    }
}

void SettingsPanel::Punch(ui::Button* button) {
    if (!button) return;
    // A quick second tap lands during the first punch. Completing it puts the button back at its
    // resting scale, so repeated taps don't leave it larger.
    Tweens::Complete(button->transform());
    Tweens::PunchScale(button->transform(), Vec3(kPunch), kPunch, 10, 1);
}

void SettingsPanel::Click(float pitch) {
    // One sound serves both kinds of control, told apart by pitch: 0.5 for the switches, 1.0 for a
    // slider step.
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundRole::Interface, "Pop_2", 0.0f, 0.4f, pitch);
}

} // namespace sf::game
