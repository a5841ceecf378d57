#pragma once
// The operator panel for recording footage. Every control calls one operation here; each setting
// is stored at once, so it holds across the scene reloads between takes. Starts once the level
// and its weapon ladder exist (GameManager::OnIntializationComplete); CreativePanel builds the
// controls and fills the references.
//
// [SECTION] start and panel
// [SECTION] switches
// [SECTION] sliders
// [SECTION] colours
// [SECTION] weapons and upgrades
// [SECTION] levels
// [SECTION] camera
// [SECTION] reset

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/core/CameraData.h"

#include <string_view>
#include <vector>

namespace sf {
class Camera;
class DirectionalLight;
class MeshRenderer;
} // namespace sf

namespace sf::ui {
class Image;
class Slider;
class Text;
} // namespace sf::ui

namespace sf::game {

class GunManager;
class GunProgressionSlide;
class NumberField;
class SwitchToggle;

class CreativeManager : public MonoSingleton<CreativeManager> {
public:
    static constexpr int kKeyColors = 3;  // road and sky buttons 0..2 paint them in one flat colour
    static constexpr int kNormalLook = 3; // the last road and sky button: the theme's own look
    static constexpr int kMostStickmanLevel = 101;
    static constexpr float kCameraMoveSeconds = 0.5f;
    static constexpr float kDefaultSpeed = 12.0f;
    static constexpr float kDefaultLight = -45.0f;
    static constexpr float kLightPitch = 50.0f; // degrees; the slider turns the light about the vertical
    static constexpr float kDefaultBarY = 255.0f;
    static constexpr int kDefaultStickmanColor = 6;
    // Ranges of what is stored; a stored value outside is held to them on read.
    static constexpr float kMinSpeed = 0.0f, kMaxSpeed = 40.0f;
    static constexpr float kMinLight = -180.0f, kMaxLight = 180.0f;
    static constexpr float kMinFireMultiplier = 0.1f, kMaxFireMultiplier = 5.0f;
    static constexpr float kMinBarY = 0.0f, kMaxBarY = 1920.0f;
    static constexpr float kMostCameraOffset = 100.0f; // units from the runner, each axis
    static constexpr float kMinFov = 10.0f, kMaxFov = 120.0f;

    // [Scene references]
    Ref<Transform> panel;
    Ref<ui::Slider> _movementSpeedSlider, _lightSlider;
    Ref<ui::Text> _movementspeedText, _lightText, damageLevelText, rangeLevelText;
    Ref<ui::Text> stickmanLevelText; // the start stickmen upgrade level
    Ref<NumberField> _targetLevelText, _gunProgressionBarText, _fireInterval;
    Ref<SwitchToggle> _toggleMovementStatu, _toggleUIStatu, _toggleObstacleStatu, _toggleEnvironmentStatu,
        _toggleLaser;
    Ref<NumberField> position_x, position_y, position_z, rotation_x, rotation_y, rotation_z, fovText;
    std::vector<Ref<ui::Image>> _roadColorButtons, _skyboxColorButtons, _stickmanColorButtons;
    Ref<Transform> _roadPointerTransform, _skyboxPointerTransform, _stickmanPointerTransform;
    Template startStickmanPrefab; // made under the character by ResetStickmans

    // [State]
    bool isPanelOpen = false;
    int targetLevelIndex = 1;
    bool _UIStatu = false; // the game UI is shown; set by the first apply at start
    Color targetRoadColor = Colors::white, targetSkyboxColor = Colors::white;
    std::vector<float> initialFireIntervalList; // each made weapon's own interval, by gun index
    CameraData GameCameraData;


    // The flat colour of road and sky button `index` below kNormalLook.
    [[nodiscard]] static Color KeyColor(int index);
    [[nodiscard]] static CameraData DefaultCamera();
    [[nodiscard]] static CameraData SideCamera();
    [[nodiscard]] static CameraData FrontCamera();

    void Awake() override;
    void OnDestroy() override;
    void Init();
    [[nodiscard]] bool isInitialized() const noexcept { return initialized; }

    void PanelOpenClose();
    void ResetAllValues();

    void ClickToggleMovementRelease();
    void ClickToggleUIStatu();
    void ClickToggleObstacleStatu();
    void ClickToggleEnvironmentStatu();
    void ClickToggleLaser();

    void SetMovementSpeed(); // the slider takes the stored speed and listens from now on
    void SetLight();         // the same for the light's turn
    void ResetLightAMK();

    void ChangeColor_Road(int index);
    void ChangeColor_Skybox(int index);
    void ChangeColor_Stickman(int index);

    void IncrementalStickman();
    void ResetStickmans();
    void IncrementalDamage(int count);
    void IncrementalRange(int count);
    void SetFireInterval();
    void SetGunBarPos();

    void SetTargetLevel();
    void GoToLevel();
    void PlayBonusLevel(int levelIndex);

    void UpdateCameraValues();
    void TurnDefaultCameraValues();
    void TurnSideCameraValues();
    void TurnFrontCameraValues();
    void InitGameCameraDatas();

private:
    struct RendererLook {
        Ref<MeshRenderer> renderer;
        Color color;
    };
    struct SkyLook {
        Color horizon, top, fog;
    };

    void RememberLooks();
    void ApplyReleaseRun();
    void ApplyObstacles();
    void ApplyEnvironment();
    void ApplyUI(bool shown);
    void ApplyLaser();
    void ApplyFireInterval(float multiplier);
    void OpenAllWeapons();
    void ShowLevelTexts();
    void ApplyGunBar(float y);
    void ApplyLight(float yaw);
    void ApplySpeed(float speed);
    // Shows the stored value on the slider (or applies it without one), then stores and applies
    // each change; called again, it listens once, not twice.
    void BindSlider(ui::Slider* slider, const char* key, float stored, EventToken& listener, bool& listening,
                    void (CreativeManager::*apply)(float));
    void ApplyCamera(const CameraData& data);
    void ShowCamera(const CameraData& data);
    void TurnPreset(const CameraData& preset);
    // The stored camera record; false when none is stored, it is unreadable or never placed.
    [[nodiscard]] static bool ReadStoredCamera(CameraData& out);
    void Incremental(std::string_view key, int count, Ref<ui::Text>& label);
    static void MovePointer(Ref<Transform>& pointer, const std::vector<Ref<ui::Image>>& row, int index);
    [[nodiscard]] GunManager* Ladder() const;
    [[nodiscard]] CameraData FieldsCamera() const;
    static void Flip(std::string_view key); // a stored 1 becomes 0 and the other way round

    std::vector<Ref<GameObject>> obstacleList;
    Ref<GameObject> _environmentObject;
    std::vector<RendererLook> roadLook;
    SkyLook skyLook;
    Ref<DirectionalLight> lightTrasform;
    Ref<GunProgressionSlide> _gunProgressionBar;
    EventToken initialization, speedListener, lightListener;
    bool listeningForSpeed = false, listeningForLight = false, initialized = false, subscribed = false;
};

} // namespace sf::game
