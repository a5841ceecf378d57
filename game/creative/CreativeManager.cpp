/*
 * Keeps the settings of a recording take in Prefs and puts them onto the running level: runner,
 * guns, light, colours, camera and UI. Init runs when the game manager reports that it is
 * complete. It gathers the objects, fire intervals and original colours before it changes them,
 * then lays the stored values over them. After that a control's handler works out a new value,
 * stores it where it should outlast the scene, and passes it to the same kind of apply step that
 * Init used. The gathered references and looks belong to the loaded scene, so Prefs is what
 * carries a setting over a reload.
 */
#include "game/creative/CreativeManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/feedback/UICollectable.h"
#include "game/core/CameraManager.h"
#include "game/core/Extentions.h"
#include "game/core/GameManager.h"
#include "game/core/Haptics.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/SceneController.h"
#include "game/core/StateMachine.h"
#include "game/creative/NumberField.h"
#include "game/economy/IncrementalManager.h"
#include "game/level/EnvironmentManager.h"
#include "game/objects/CollectableStickman.h"
#include "game/objects/CollectableStickmanManager.h"
#include "game/objects/Obstacle.h"
#include "game/objects/RotatingObstacle.h"
#include "game/objects/StartStickman.h"
#include "game/player/LinearCharacterController.h"
#include "game/ui/BonusLevelSelector.h"
#include "game/ui/SwitchToggle.h"
#include "game/ui/UIManager.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/GunProgressionSlide.h"
#include "game/weapons/Laser.h"
#include "game/weapons/WeaponSelectionData.h"

namespace sf::game {
namespace {

constexpr const char* kReleaseRunKey = "Creative_ReleaseRun";
constexpr const char* kObstacleKey = "Creative_Obstacle";
constexpr const char* kEnvironmentKey = "EnvironmentStatu";
constexpr const char* kSpeedKey = "Creative_MovementSpeed";
constexpr const char* kRoadColorKey = "RoadColorIndex";
constexpr const char* kSkyColorKey = "SkyboxColorIndex";
constexpr const char* kStickmanColorKey = "StickmanColorIndex";
constexpr const char* kFireMultiplierKey = "FireIntervalMultiplier";
constexpr const char* kLightKey = "Creative_Light";
constexpr const char* kLaserKey = "isLaserOpen";
constexpr const char* kBarKey = "GunProgressionBarPositionY";
constexpr const char* kCameraKey = "GameCameraData";
// The text returned when no camera was ever stored. A record holding exactly this text counts as
// none too, and is not parsed.
constexpr const char* kNoCamera = "null";
constexpr const char* kDamageKey = "EndDamageIncrementalLevel";
constexpr const char* kRangeKey = "EndRangeIncrementalLevel";
constexpr const char* kStickmanKey = "StickmanIncrementalLevel";
constexpr float kUiSeconds = 0.2f;
constexpr float kPanelSeconds = 0.5f;
constexpr int kBonusLevelsFrom = SceneController::kLastLevelFile; // a level above it is a bonus level

// The virtual camera shown when the panel button is pressed outside play with isPanelOpen still
// false.
constexpr int kStartCamera = 0;
constexpr const char* kSettingsButton = "Settings"; // on the start screen

// Every change is logged: a record of what a take was shot with, and a mark a script can wait for.
void Store(std::string_view key, int value) {
    Prefs::SetInt(key, value);
    Log::Info("creative: " + std::string(key) + " " + std::to_string(value));
}

void Store(std::string_view key, float value) {
    Prefs::SetFloat(key, value);
    Log::Info("creative: " + std::string(key) + " " + Extentions::FormatFloat(value, "0.0#"));
}

void Store(std::string_view key, const std::string& value) {
    Prefs::SetString(key, value);
    Log::Info("creative: " + std::string(key) + " " + value);
}

// Stored levels count from 0 and labels from 1: a stored 0 reads "1 lvl".
std::string LevelLabel(int level) { return std::to_string(level + 1) + " lvl"; }

// A switch that was never stored counts as 1. Flip reads with the same default and range, so the
// first press on an untouched switch stores 0.
bool Stored(const char* key) { return Prefs::GetIntInRange(key, 1, 0, 1) == 1; }

// An empty reference is skipped, here and in the label and field helpers below, so a setting still
// takes effect when its control was not built.
void Switch(const Ref<SwitchToggle>& toggle, bool on) {
    if (SwitchToggle* s = toggle.Get()) s->OnSwitch(on);
}

void SetLabel(const Ref<ui::Text>& label, const std::string& text) {
    if (ui::Text* t = label.Get()) t->SetText(text);
}

void SetField(const Ref<NumberField>& field, float value) {
    if (NumberField* f = field.Get()) f->SetValue(value);
}

// The fallback stands in for a missing field only; a field that is there gives its value, zero
// included.
float FieldValue(const Ref<NumberField>& field, float fallback) {
    const NumberField* f = field.Get();
    return f ? f->value() : fallback;
}

LinearCharacterController* Runner() { return LinearCharacterController::Instance(); }

Level* CurrentLevel() {
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->GetCurrentLevelComponent() : nullptr;
}

CameraData Camera(Vec3 position, Vec3 rotation, float fov) { return CameraData{position, rotation, fov}; }

// An exact test for all zeros that leaves the field of view out: a record at the origin with no
// turn counts as never placed, whatever its fov.
bool IsUnset(const CameraData& data) {
    return data.cameraPositions == Vec3(0.0f) && data.cameraRotations == Vec3(0.0f);
}

} // namespace

// [SECTION] start and panel

Color CreativeManager::KeyColor(int index) {
    // Magenta, blue and green screen: colours a video editor keys out.
    constexpr std::array<Color, kKeyColors> colors = {Color::FromBytes(255, 0, 255), Color::FromBytes(0, 0, 255),
                                                      Color::FromBytes(0, 177, 64)};
    // An index outside 0..2 is held to the nearest colour, so kNormalLook itself would give green.
    // Callers test for the normal look before they ask for a key colour.
    return colors[static_cast<size_t>(std::clamp(index, 0, kKeyColors - 1))];
}

// The presets are given as position, rotation in degrees and field of view. This one doubles as
// the fallback for a missing field and for a stored record that can't be used.
CameraData CreativeManager::DefaultCamera() { return Camera({5.2f, 9.6f, -7.0f}, {31.0f, -14.5f, 0.0f}, 80.0f); }
CameraData CreativeManager::SideCamera() { return Camera({20.0f, 15.0f, 13.0f}, {45.0f, -90.0f, 0.0f}, 80.0f); }
// Thirty units ahead and turned half round, it looks back the way the default camera looks
// forward.
CameraData CreativeManager::FrontCamera() { return Camera({0.0f, 12.0f, 30.0f}, {45.0f, -180.0f, 0.0f}, 80.0f); }

// With no game manager nothing is subscribed, and `subscribed` stays false so that OnDestroy does
// not hand back a token it never got.
void CreativeManager::Awake() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    initialization = gm->OnIntializationComplete.Subscribe([this] { Init(); });
    subscribed = true;
}

// The handler captures `this`, so it has to leave the event before this object is gone. The
// manager is looked up again because it may have been destroyed first.
void CreativeManager::OnDestroy() {
    if (!subscribed) return;
    subscribed = false;
    if (GameManager* gm = GameManager::Instance()) gm->OnIntializationComplete.Unsubscribe(initialization);
}

// The order matters. Obstacles, environment, light, gun bar and looks are gathered first, because
// the apply calls below work on those references and repaint those colours.
void CreativeManager::Init() {
    Store("IsBonusLevel", 0);
    GunManager* ladder = Ladder();
    if (Level* level = CurrentLevel(); level && ladder && !ladder->guns.empty())
        level->maxGunIndex = static_cast<int>(ladder->guns.size()) - 1;
    _gunProgressionBar = GunProgressionSlide::Instance() ? Ref<GunProgressionSlide>(*GunProgressionSlide::Instance())
                                                         : Ref<GunProgressionSlide>();
    if (DirectionalLight* light = scene().Find<DirectionalLight>()) lightTrasform = *light;
    obstacleList.clear();
    // The list is taken once, so the obstacle switch does not reach an obstacle made later. An
    // object with both components is listed twice, which only sets the same state twice.
    for (Obstacle* o : scene().FindAll<Obstacle>(true)) obstacleList.emplace_back(o->gameObject());
    for (RotatingObstacle* o : scene().FindAll<RotatingObstacle>(true)) obstacleList.emplace_back(o->gameObject());
    if (const EnvironmentManager* environment = EnvironmentManager::Instance()) {
        const Level* level = CurrentLevel();
        const int index = level ? level->environmentIndex : 0;
        // An index outside the list leaves the environment reference empty; the environment switch
        // then moves its toggle and nothing else.
        if (index >= 0 && index < static_cast<int>(environment->environmentDatas.size()))
            _environmentObject = environment->environmentDatas[static_cast<size_t>(index)].environmentObject;
    }
    // Must come before the two ChangeColor calls below: after a stored key colour is painted, the
    // original look could no longer be read from the renderers and the camera.
    RememberLooks();
    isPanelOpen = false;

    ApplyReleaseRun();
    ApplyObstacles();
    // The UI switch is not kept in Prefs, so each start shows the UI again, even after a take that
    // hid it.
    ApplyUI(true);
    SetMovementSpeed();
    ApplyEnvironment();
    ChangeColor_Road(Prefs::GetIntInRange(kRoadColorKey, kNormalLook, 0, kNormalLook));
    ChangeColor_Skybox(Prefs::GetIntInRange(kSkyColorKey, kNormalLook, 0, kNormalLook));
    OpenAllWeapons();
    targetLevelIndex = Prefs::GetIntInRange("LevelNo", 1, 1, SceneController::kLastLevelFile);
    SetField(_targetLevelText, static_cast<float>(targetLevelIndex));
    if (Prefs::GetInt("LevelNoText", 1) == SceneController::kLastLevelFile) {
        Store("LevelNoText", targetLevelIndex);
        SceneController::SetLevelDisplayNo(targetLevelIndex);
        if (UIManager* ui = UIManager::Instance(); ui && ui->levelText)
            ui->levelText->SetText("LEVEL " + std::to_string(targetLevelIndex));
    }
    ShowLevelTexts();
    // At least 1, so the top of the range never drops to -1. With no buttons the index becomes 0
    // and ChangeColor_Stickman turns it away; with five buttons the default of 6 is held to 4.
    const int stickmanButtons = std::max(1, static_cast<int>(_stickmanColorButtons.size()));
    ChangeColor_Stickman(Prefs::GetIntInRange(kStickmanColorKey, std::min(kDefaultStickmanColor, stickmanButtons - 1),
                                              0, stickmanButtons - 1));
    const float multiplier = Prefs::GetFloatInRange(kFireMultiplierKey, 1.0f, kMinFireMultiplier, kMaxFireMultiplier);
    SetField(_fireInterval, multiplier);
    // Read while the guns still have their own intervals. Taken after ApplyFireInterval, the list
    // would already contain the multiplier, and the next change would multiply it again. An empty
    // gun slot adds 0 so that indexes keep matching the ladder.
    initialFireIntervalList.clear();
    if (ladder)
        for (const Ref<Gun>& gun : ladder->guns) initialFireIntervalList.push_back(gun ? gun->_fireInterval : 0.0f);
    ApplyFireInterval(multiplier);
    SetLight();
    ApplyLaser();
    ApplyGunBar(Prefs::GetFloatInRange(kBarKey, kDefaultBarY, kMinBarY, kMaxBarY));
    CameraData stored;
    if (!ReadStoredCamera(stored)) stored = DefaultCamera();
    ShowCamera(stored); // shown only: the camera moves when the panel button is pressed
    initialized = true;
    Log::Info("creative: ready");
}

// The theme has painted road and sky by now: the normal-look buttons bring these back.
void CreativeManager::RememberLooks() {
    // Each renderer under a tagged road part is kept with its own colour, since parts may differ
    // and one shared road colour could not restore them.
    roadLook.clear();
    for (GameObject* part : scene().FindAllWithTag(EnvironmentManager::kRoadPartTag))
        for (MeshRenderer* renderer : part->GetComponentsInChildren<MeshRenderer>(true))
            roadLook.push_back({*renderer, renderer->drawnMaterial().color}); // read only: no copy of the material
    if (const sf::Camera* camera = sf::Camera::main())
        skyLook = {camera->backgroundColor, camera->backgroundTopColor, scene().System<RenderSettings>().fogColor};
}

// The branch goes by the flag as it was before the press: false shrinks the panel to 0, true
// brings it back to 1, and the flag turns over at the end. Only the first branch asks whether the
// game is playing, since outside play it goes back to the start camera and shrinks the gun bar.
void CreativeManager::PanelOpenClose() {
    CameraManager* cameras = CameraManager::Instance();
    if (!isPanelOpen) {
        if (Transform* p = panel.Get()) Tweens::Scale(*p, 0.0f, kPanelSeconds);
        if (StateMachine::isGamePlaying()) {
            if (cameras) cameras->ActivateVirtualCamera(CameraManager::kCreativeCamera, 0.0f);
            // Beyond showing the stored camera in the fields, this stores it again and moves the
            // camera, which Init leaves undone.
            InitGameCameraDatas();
            ApplyGunBar(Prefs::GetFloatInRange(kBarKey, kDefaultBarY, kMinBarY, kMaxBarY));
        } else {
            if (cameras) cameras->ActivateVirtualCamera(kStartCamera, 0.0f);
            if (GunProgressionSlide* bar = _gunProgressionBar.Get()) Tweens::Scale(bar->transform(), 0.0f, kUiSeconds);
        }
    } else {
        if (Transform* p = panel.Get()) Tweens::Scale(*p, 1.0f, kPanelSeconds);
        if (cameras) cameras->ActivateVirtualCamera(CameraManager::kCreativeCamera, 0.0f);
        InitGameCameraDatas();
        ApplyGunBar(Prefs::GetFloatInRange(kBarKey, kDefaultBarY, kMinBarY, kMaxBarY));
    }
    isPanelOpen = !isPanelOpen;
}

// [SECTION] switches

void CreativeManager::Flip(std::string_view key) {
    // Goes by the stored value, not by what the toggle shows. The handlers call this first and the
    // matching apply method second, which reads the new value back and sets the toggle from it.
    Store(key, Prefs::GetIntInRange(key, 1, 0, 1) == 1 ? 0 : 1);
    Haptics::Medium();
}

// The stored 1 means the runner keeps going by itself after release, the opposite of the runner's
// own flag, so it is inverted here.
void CreativeManager::ApplyReleaseRun() {
    const bool runsAlone = Stored(kReleaseRunKey);
    if (LinearCharacterController* runner = Runner()) runner->stopMovementOnRelease = !runsAlone;
    Switch(_toggleMovementStatu, runsAlone);
}

void CreativeManager::ClickToggleMovementRelease() {
    Flip(kReleaseRunKey);
    ApplyReleaseRun();
}

// Obstacles are switched on or off, not destroyed, so the same references can bring them back.
// Those that are gone by now are skipped.
void CreativeManager::ApplyObstacles() {
    const bool shown = Stored(kObstacleKey);
    for (const Ref<GameObject>& o : obstacleList)
        if (GameObject* obstacle = o.Get()) obstacle->SetActive(shown);
    Switch(_toggleObstacleStatu, shown);
}

void CreativeManager::ClickToggleObstacleStatu() {
    Flip(kObstacleKey);
    ApplyObstacles();
}

void CreativeManager::ApplyEnvironment() {
    const bool shown = Stored(kEnvironmentKey);
    if (GameObject* environment = _environmentObject.Get()) environment->SetActive(shown);
    Switch(_toggleEnvironmentStatu, shown);
}

void CreativeManager::ClickToggleEnvironmentStatu() {
    Flip(kEnvironmentKey);
    ApplyEnvironment();
}

// The level label, the shop, settings and bonus-level buttons and the money counter: what a take
// may leave out.
void CreativeManager::ApplyUI(bool shown) {
    // The parts are looked up on each call, and whatever is absent is left out. They are scaled to
    // 0 rather than deactivated, so their objects stay active while hidden.
    std::vector<Transform*> parts;
    if (const UIManager* ui = UIManager::Instance()) {
        if (ui->levelText) parts.push_back(&ui->levelText->transform());
        for (const Ref<Transform>& button : {ui->shopButtonTransform, ui->bonusLevelButtonTransform})
            if (Transform* t = button.Get()) parts.push_back(t);
        // The settings button has no reference of its own and is found by name under the start
        // screen; if that child is renamed, the switch no longer reaches it.
        if (const GameObject* start = ui->startScreen.Get())
            if (Transform* settings = start->transform().Find(kSettingsButton)) parts.push_back(settings);
    }
    if (UICollectable* counter = UICollectable::Instance()) parts.push_back(&counter->transform());
    for (Transform* part : parts) Tweens::Scale(*part, shown ? 1.0f : 0.0f, kUiSeconds);
    Switch(_toggleUIStatu, shown);
    _UIStatu = shown;
}

void CreativeManager::ClickToggleUIStatu() {
    Haptics::Medium();
    ApplyUI(!_UIStatu);
}

// The stored 1, which is also the default, means the laser is hidden, so both the toggle and
// isLaserUnlocked take the opposite. The toggle is set before the ladder is checked, so it is
// right even without one.
void CreativeManager::ApplyLaser() {
    GunManager* ladder = Ladder();
    Gun* gun = GunManager::CurrentGun();
    const bool hidden = Stored(kLaserKey);
    Switch(_toggleLaser, !hidden);
    if (!ladder) return;
    ladder->isLaserUnlocked = !hidden;
    Laser* laser = gun ? gun->_laser.Get() : nullptr;
    if (!laser) return;
    // The laser opens only while the first gun of the ladder holds a stickman; closing it has no
    // such condition.
    const bool firstHoldsStickmen = !ladder->guns.empty() && ladder->guns.front() && ladder->guns.front()->stickmenCount() > 0;
    if (hidden) laser->CloseLaser();
    else if (firstHoldsStickmen) laser->OpenLaser();
}

void CreativeManager::ClickToggleLaser() {
    Flip(kLaserKey);
    ApplyLaser();
}

// [SECTION] sliders

void CreativeManager::ApplySpeed(float speed) {
    SetLabel(_movementspeedText, Extentions::FormatFloat(speed, "0"));
    // Both: the runner goes back to its start speed when the level starts.
    if (LinearCharacterController* runner = Runner()) {
        runner->movementSpeed = speed;
        runner->initialMovementSpeed = speed;
    }
}

// ResetAllValues calls this again after storing the default, which is why BindSlider has to cope
// with a slider it already listens to.
void CreativeManager::SetMovementSpeed() {
    const float speed = Prefs::GetFloatInRange(kSpeedKey, kDefaultSpeed, kMinSpeed, kMaxSpeed);
    BindSlider(_movementSpeedSlider.Get(), kSpeedKey, speed, speedListener, listeningForSpeed,
               &CreativeManager::ApplySpeed);
}

void CreativeManager::BindSlider(ui::Slider* slider, const char* key, float stored, EventToken& listener,
                                 bool& listening, void (CreativeManager::*apply)(float)) {
    // Set without notice, so that showing a stored value does not store it again through the
    // listener. The value is then read back from the slider, so what is applied is what the slider
    // shows.
    if (slider) slider->SetValueWithoutNotify(stored);
    (this->*apply)(slider ? slider->value() : stored);
    if (!slider) return;
    if (listening) slider->onValueChanged.Unsubscribe(listener);
    // The listener keeps the key pointer and not a copy of the text, so a caller must pass a
    // string that lives as long as the subscription; the key constants do.
    listener = slider->onValueChanged.Subscribe([this, key, apply](float value) {
        Store(key, value);
        (this->*apply)(value);
    });
    listening = true;
}

void CreativeManager::ApplyLight(float yaw) {
    SetLabel(_lightText, Extentions::FormatFloat(yaw, "0"));
    DirectionalLight* light = lightTrasform.Get();
    if (!light) return;
    // Only the yaw comes from the slider. Pitch is held at kLightPitch and roll is carried over
    // from the current rotation, so moving the slider does not level a tilted light.
    const float roll = QuatToEuler(light->transform().rotation()).z;
    light->transform().SetRotation(EulerToQuat({kLightPitch, yaw, roll}));
}

void CreativeManager::SetLight() {
    const float yaw = Prefs::GetFloatInRange(kLightKey, kDefaultLight, kMinLight, kMaxLight);
    BindSlider(_lightSlider.Get(), kLightKey, yaw, lightListener, listeningForLight, &CreativeManager::ApplyLight);
}

// The slider is moved without notice, so the value is stored, labelled and applied here by hand.
// Unlike ApplyLight this also sets the roll to 0.
void CreativeManager::ResetLightAMK() {
    Store(kLightKey, kDefaultLight);
    if (ui::Slider* slider = _lightSlider.Get()) slider->SetValueWithoutNotify(kDefaultLight);
    SetLabel(_lightText, "-45");
    if (DirectionalLight* light = lightTrasform.Get())
        light->transform().SetRotation(EulerToQuat({kLightPitch, kDefaultLight, 0.0f}));
}

// [SECTION] colours

// The mark sits in the row beside its buttons, under the one chosen.
void CreativeManager::MovePointer(Ref<Transform>& pointer, const std::vector<Ref<ui::Image>>& row, int index) {
    // An index outside the row, or an empty button slot, leaves the mark where it was.
    Transform* mark = pointer.Get();
    if (!mark || index < 0 || index >= static_cast<int>(row.size()) || !row[static_cast<size_t>(index)]) return;
    const Vec2 button = ui::RectTransform::Of(row[static_cast<size_t>(index)]->gameObject()).anchoredPosition();
    ui::RectTransform& rect = ui::RectTransform::Of(mark->gameObject());
    // Only x is taken from the button: for a button at x 120 and a mark at y -40, the mark ends at
    // (120, -40).
    rect.SetAnchoredPosition({button.x, rect.anchoredPosition().y});
}

// Init uses this for the stored choice too, so a start writes the same index back, logs it and
// asks for a haptic pulse. An index out of range is held to the nearest button: 7 becomes 3, the
// normal look.
void CreativeManager::ChangeColor_Road(int index) {
    index = std::clamp(index, 0, kNormalLook);
    Store(kRoadColorKey, index);
    MovePointer(_roadPointerTransform, _roadColorButtons, index);
    Haptics::Medium();
    targetRoadColor = index == kNormalLook ? Colors::white : KeyColor(index);
    for (const RendererLook& look : roadLook) {
        MeshRenderer* renderer = look.renderer.Get();
        // For the normal look each renderer gets its own remembered colour; the white in
        // targetRoadColor is not painted on anything here.
        const Color wanted = index == kNormalLook ? look.color : targetRoadColor;
        // Writing makes the renderer a material of its own: only where the colour changes.
        if (renderer && renderer->drawnMaterial().color != wanted) renderer->material().color = wanted;
    }
}

void CreativeManager::ChangeColor_Skybox(int index) {
    index = std::clamp(index, 0, kNormalLook);
    Store(kSkyColorKey, index);
    MovePointer(_skyboxPointerTransform, _skyboxColorButtons, index);
    Haptics::Medium();
    const bool normal = index == kNormalLook;
    // The horizon colour goes to the camera's main background. The normal look gives horizon, top
    // and fog back separately, while a key colour overwrites all three.
    targetSkyboxColor = normal ? skyLook.horizon : KeyColor(index);
    // A keyed sky is one flat colour, fog included, so the road fades into the key.
    if (sf::Camera* camera = sf::Camera::main()) {
        camera->backgroundColor = targetSkyboxColor;
        camera->backgroundTopColor = normal ? skyLook.top : targetSkyboxColor;
    }
    scene().System<RenderSettings>().fogColor = normal ? skyLook.fog : targetSkyboxColor;
}

void CreativeManager::ChangeColor_Stickman(int index) {
    // Ignored rather than held to the range as for road and sky: with an empty row ResetAllValues
    // passes -1, which ends here before anything is stored.
    if (index < 0 || index >= static_cast<int>(_stickmanColorButtons.size())) return;
    Store(kStickmanColorKey, index);
    MovePointer(_stickmanPointerTransform, _stickmanColorButtons, index);
    Haptics::Medium();
    const ui::Image* button = _stickmanColorButtons[static_cast<size_t>(index)].Get();
    if (!button) return;
    if (CollectableStickmanManager* stickmen = CollectableStickmanManager::Instance()) {
        // The button's own image colour is the colour applied, so a new choice needs only another
        // button in the row. The manager keeps the colour as well as recolouring the stickmen.
        stickmen->stickmanColor = button->color;
        stickmen->ChangeStickmenColor(button->color);
    }
}

// [SECTION] weapons and upgrades

GunManager* CreativeManager::Ladder() const { return GunManager::Instance(); }

void CreativeManager::OpenAllWeapons() {
    GunManager* ladder = Ladder();
    if (!ladder || ladder->guns.empty()) return;
    const int made = static_cast<int>(ladder->guns.size());
    // With five guns the highest index is 4, both here and in the stored weapon index, and each
    // flag list gets five ones. The stickman limit comes from the slots of the last gun.
    ladder->maxGunIndex = made - 1;
    ladder->maxCollectableStickmanCount = ladder->guns.back()->slotCount();
    Store("FillableCurrentWeaponIndex", made - 1);
    WeaponSelectionData everything;
    everything.weaponFlags.assign(static_cast<size_t>(made), 1);
    everything.isSkinUnlockedFlags.assign(static_cast<size_t>(made), 1);
    Prefs::SetString("WeaponSelectionData", Json::Serialise(everything));
    ladder->ShowOnStrip();
}

// Damage and range are shown one above the stored level, the stickman level as it is stored: with
// all three at 0 the labels read "1 lvl", "1 lvl" and "0".
void CreativeManager::ShowLevelTexts() {
    SetLabel(damageLevelText, LevelLabel(IncrementalManager::StoredLevel(kDamageKey)));
    SetLabel(rangeLevelText, LevelLabel(IncrementalManager::StoredLevel(kRangeKey)));
    SetLabel(stickmanLevelText, std::to_string(IncrementalManager::StoredLevel(kStickmanKey)));
}

void CreativeManager::IncrementalStickman() {
    Haptics::Medium();
    const int level = IncrementalManager::StoredLevel(kStickmanKey);
    // At kMostStickmanLevel a press gives only the haptic pulse; a stored 100 can still go to 101.
    if (level >= kMostStickmanLevel) return;
    Store(kStickmanKey, level + 1);
    // Raised after the new level is stored, so a listener that reads the level gets the new one.
    if (GameManager* gm = GameManager::Instance()) gm->OnStickmanCountUpgraded.Raise();
    SetLabel(stickmanLevelText, std::to_string(level + 1));
    Log::Info("creative: start stickmen " + std::to_string(level + 1));
}

void CreativeManager::ResetStickmans() {
    Haptics::Medium();
    GunManager* ladder = Ladder();
    // Nothing is reset, the stored level included, while the first gun holds no stickmen.
    if (!ladder || ladder->guns.empty() || !ladder->guns.front() || ladder->guns.front()->stickmenCount() == 0) return;
    // The number to lose is the upgrade level plus one: a stored 4 drops five. It has to be read
    // before the level is set to 0 below.
    if (Gun* gun = GunManager::CurrentGun()) gun->LooseStickmen(IncrementalManager::StoredLevel(kStickmanKey) + 1);
    Store(kStickmanKey, 0);
    SetLabel(stickmanLevelText, "0");
    Log::Info("creative: start stickmen 0");
    LinearCharacterController* runner = Runner();
    Transform* character = runner ? runner->player.Get() : nullptr;
    if (!character || !startStickmanPrefab.IsValid()) return;
    GameObject& made = scene().Instantiate(startStickmanPrefab, Vec3(0.0f), kIdentityRotation, character);
    // The ladder is given the new stickman before its Init runs. Both components are optional on
    // the prefab, and each step is skipped without its own.
    if (CollectableStickman* stickman = made.GetComponent<CollectableStickman>()) ladder->startStickman = *stickman;
    if (StartStickman* start = made.GetComponent<StartStickman>()) start->Init();
}

// Damage and range share this, the event included. A stored 2 with count 1 stores 3 and shows "4
// lvl". A count of 0 passes the check and stores the same level, but still raises the event and
// refreshes the label and upgrades, as the reset needs.
void CreativeManager::Incremental(std::string_view key, int count, Ref<ui::Text>& label) {
    Haptics::Medium();
    const int level = IncrementalManager::StoredLevel(key);
    // Never below the first level: a minus at 0 changes nothing.
    if (level + count < 0) return;
    Store(key, level + count);
    if (GameManager* gm = GameManager::Instance()) gm->OnRangeUpgraded.Raise();
    if (LinearCharacterController* runner = Runner(); runner && runner->player) {
        Transform& character = *runner->player.Get();
        // Tweens already on the character are ended first, so quick presses do not run several
        // punches on one scale.
        Tweens::Kill(character, true);
        Tweens::PunchScale(character, Vec3(0.1f), 0.3f, 10, 1);
    }
    SetLabel(label, LevelLabel(level + count));
    if (IncrementalManager* upgrades = IncrementalManager::Instance()) upgrades->Init();
}

void CreativeManager::IncrementalDamage(int count) { Incremental(kDamageKey, count, damageLevelText); }

void CreativeManager::IncrementalRange(int count) { Incremental(kRangeKey, count, rangeLevelText); }

void CreativeManager::ApplyFireInterval(float multiplier) {
    GunManager* ladder = Ladder();
    if (!ladder) return;
    // Each interval is worked out from the remembered one, not from the gun's current value, so
    // changes do not pile up: with an own interval of 0.5, a multiplier of 2 gives 1.0 and a later
    // 0.5 gives 0.25. The loop stops at the shorter list.
    for (size_t i = 0; i < ladder->guns.size() && i < initialFireIntervalList.size(); ++i)
        if (Gun* gun = ladder->guns[i].Get()) gun->_fireInterval = initialFireIntervalList[i] * multiplier;
}

void CreativeManager::SetFireInterval() {
    const float multiplier =
        std::clamp(FieldValue(_fireInterval, 1.0f), kMinFireMultiplier, kMaxFireMultiplier);
    // The held value is what gets stored and applied: a field value of 9 is stored as 5. The field
    // is not rewritten here.
    Store(kFireMultiplierKey, multiplier);
    ApplyFireInterval(multiplier);
}

void CreativeManager::ApplyGunBar(float y) {
    SetField(_gunProgressionBarText, y);
    GunProgressionSlide* bar = _gunProgressionBar.Get();
    if (!bar) return;
    // PanelOpenClose may still be shrinking the bar. Without ending that tween it would go on
    // overwriting the full scale set on the next line.
    Tweens::Kill(bar->transform());
    bar->transform().SetLocalScale(Vec3(1.0f));
    ui::RectTransform::Of(bar->gameObject()).SetAnchoredPosition({0.0f, y});
}

void CreativeManager::SetGunBarPos() {
    const float y = std::clamp(FieldValue(_gunProgressionBarText, kDefaultBarY), kMinBarY, kMaxBarY);
    Store(kBarKey, y);
    ApplyGunBar(y);
}

// [SECTION] levels

void CreativeManager::SetTargetLevel() {
    // The fraction is cut off and the result is at least 1: 3.9 gives 3 and 0 gives 1.
    const int level = std::max(1, static_cast<int>(FieldValue(_targetLevelText, 1.0f)));
    targetLevelIndex = level;
    // Only stores the choice and loads nothing. LevelNo gets the level file that the number is
    // mapped to, while LevelNoText keeps the chosen number for display.
    Store("LevelNo", SceneController::NormaliseLevelFile(level));
    Store("LevelNoText", level);
}

void CreativeManager::GoToLevel() {
    const int level = std::max(1, static_cast<int>(FieldValue(_targetLevelText, 1.0f)));
    if (level > kBonusLevelsFrom) {
        // Bonus levels are numbered by how far they lie above the last level file: two above it is
        // bonus level 2. LevelNo and LevelNoText are not written on this path.
        PlayBonusLevel(level - kBonusLevelsFrom);
        return;
    }
    // No mapping is needed here, because a number that gets this far is no higher than the last
    // level file.
    Store("LevelNo", level);
    Store("LevelNoText", level);
    SceneController::SetLevelDisplayNo(level);
    if (SceneController* controller = SceneController::Instance()) controller->LoadScene("game");
}

void CreativeManager::PlayBonusLevel(int levelIndex) {
    BonusLevelSelector::StorePlayRequest(levelIndex);
    Log::Info("BonusLevel Played");
    if (SceneController* controller = SceneController::Instance()) controller->LoadScene("Game");
}

// [SECTION] camera

CameraData CreativeManager::FieldsCamera() const {
    // Each field falls back by itself, so one missing field does not discard the values of the
    // others.
    const CameraData fallback = DefaultCamera();
    return Camera({FieldValue(position_x, fallback.cameraPositions.x), FieldValue(position_y, fallback.cameraPositions.y),
                   FieldValue(position_z, fallback.cameraPositions.z)},
                  {FieldValue(rotation_x, fallback.cameraRotations.x), FieldValue(rotation_y, fallback.cameraRotations.y),
                   FieldValue(rotation_z, fallback.cameraRotations.z)},
                  FieldValue(fovText, fallback.cameraFov));
}

// Fills the fields and nothing else; the camera does not move and nothing is stored until
// ApplyCamera runs.
void CreativeManager::ShowCamera(const CameraData& data) {
    SetField(position_x, data.cameraPositions.x);
    SetField(position_y, data.cameraPositions.y);
    SetField(position_z, data.cameraPositions.z);
    SetField(rotation_x, data.cameraRotations.x);
    SetField(rotation_y, data.cameraRotations.y);
    SetField(rotation_z, data.cameraRotations.z);
    SetField(fovText, data.cameraFov);
}

void CreativeManager::ApplyCamera(const CameraData& data) {
    // The record is stored at once, while the camera takes kCameraMoveSeconds to get there, so a
    // reload during the move keeps the target and not a position halfway.
    GameCameraData = data;
    Store(kCameraKey, Json::Serialise(GameCameraData));
    if (CameraManager* cameras = CameraManager::Instance())
        cameras->TranslateCameraForCreative(data.cameraPositions, data.cameraRotations, data.cameraFov,
                                            kCameraMoveSeconds);
}

void CreativeManager::UpdateCameraValues() { ApplyCamera(FieldsCamera()); }

void CreativeManager::TurnPreset(const CameraData& preset) {
    // The preset is written to the fields and read back from them, so what is applied and stored
    // matches the numbers on the panel.
    ShowCamera(preset);
    ApplyCamera(FieldsCamera());
}

void CreativeManager::TurnDefaultCameraValues() { TurnPreset(DefaultCamera()); }
void CreativeManager::TurnSideCameraValues() { TurnPreset(SideCamera()); }
void CreativeManager::TurnFrontCameraValues() { TurnPreset(FrontCamera()); }

// `out` is written only on success, so a caller's value stays as it was on failure. Parsing goes
// into a local record for the same reason: a failed parse may leave it half filled.
bool CreativeManager::ReadStoredCamera(CameraData& out) {
    const std::string text = Prefs::GetString(kCameraKey, kNoCamera);
    if (text == kNoCamera) return false;
    CameraData stored;
    if (const JsonResult read = Json::Parse(text, stored, kCameraKey); !read) {
        Log::Warning("creative camera unreadable, the default is used: " + read.error);
        return false;
    }
    if (IsUnset(stored)) return false;
    out = stored;
    return true;
}

void CreativeManager::InitGameCameraDatas() {
    CameraData stored;
    if (!ReadStoredCamera(stored)) {
        // This stores the default as well, so the next read finds a record.
        TurnDefaultCameraValues();
        return;
    }
    // Through the fields, which hold each number to its range.
    ShowCamera(stored);
    ApplyCamera(FieldsCamera());
}

// [SECTION] reset

void CreativeManager::ResetAllValues() {
    // Obstacles, release run, laser, stickman level and level numbers are left as they are; a new
    // setting is reset only if it is added here.
    if (!_UIStatu) ApplyUI(true);
    if (!Stored(kEnvironmentKey)) {
        Store(kEnvironmentKey, 1);
        ApplyEnvironment();
    }
    Store(kSpeedKey, kDefaultSpeed);
    SetMovementSpeed();
    Store(kDamageKey, 0);
    // A count of 0 leaves the level just stored as it is, but updates the label, the listeners and
    // the upgrade manager. The range below works the same way.
    IncrementalDamage(0);
    Store(kRangeKey, 0);
    IncrementalRange(0);
    ChangeColor_Road(kNormalLook);
    ChangeColor_Skybox(kNormalLook);
    // With no buttons this comes to -1, which ChangeColor_Stickman ignores.
    ChangeColor_Stickman(std::min(kDefaultStickmanColor, static_cast<int>(_stickmanColorButtons.size()) - 1));
    ResetLightAMK();
    Store(kBarKey, kDefaultBarY);
    ApplyGunBar(kDefaultBarY);
    Store(kFireMultiplierKey, 1.0f);
    SetField(_fireInterval, 1.0f);
    ApplyFireInterval(1.0f);
    // Stores the default camera and starts the move to it right away, whether the game is playing
    // or not.
    TurnDefaultCameraValues();
}

} // namespace sf::game
