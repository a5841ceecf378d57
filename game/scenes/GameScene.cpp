/*
 * Builds the game scene in one pass from settings files and templates. GameScene::Build loads the
 * settings, puts most managers on one object, then makes the environment, the runner, the cameras
 * and finally the HUD. The order carries data: the ground renderer goes to the environment
 * manager, the level manager's planned road to the runner's template, and the runner's transform
 * to the cameras.
 */
#include "game/scenes/GameScene.h"

#include "engine/camera/CameraBrain.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/AudioManager.h"
#include "game/core/DeviceQualityManager.h"
#include "game/core/MusicManager.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Palette.h"
#include "game/core/PelmoraWrapper.h"
#include "game/core/SceneController.h"
#include "game/core/TemplateParts.h"
#include "game/core/TimeManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/level/EnvironmentManager.h"
#include "game/levelend/ReviveManager.h"
#include "game/objects/MoneyManager.h"
#include "game/player/RunnerSettings.h"
#include "game/player/UserTracking.h"
#include "game/scenes/GameCameras.h"
#include "game/scenes/GameSceneSettings.h"
#include "game/scenes/InitOrder.h"
#include "game/scenes/LoadingScenes.h"
#include "game/templates/EnvironmentScenery.h"
#include "game/templates/RunnerTemplate.h"
#include "game/ui/GameHud.h"
#include "game/ui/LevelLoadErrorPanel.h"
#include "game/ui/LevelPanelsBuilder.h"
#include "game/ui/PopUpManager.h"
#include "game/ui/PopUpTemplates.h"
#include "game/ui/ReviewPopupManager.h"
#include "game/ui/RevivePanel.h"
#include "game/ui/UIManager.h"
#include "game/weapons/ParticleEffectTables.h"
#include "game/weapons/ParticleManager.h"

namespace sf::game {
namespace {

MeshRenderer& Environment(Scene& scene, const GameSceneSettings& s) {
    // Ambient light and fog belong to a system of the scene rather than to an object, so they are
    // changed in place.
    RenderSettings& render = scene.System<RenderSettings>();
    render.ambientLight = s.ambient;
    render.fog = true;
    render.fogColor = Palette::Current().fog;
    render.fogStartDistance = s.fogStart;
    render.fogEndDistance = s.fogEnd;

    GameObject& sun = scene.CreateGameObject("Directional Light");
    DirectionalLight& light = sun.AddComponent<DirectionalLight>();
    light.SetDirection(s.lightDirection);
    light.color = s.lightColor;

    GameObject& ground = scene.CreateGameObject("Ground");
    // Under the longest level and its level-end course.
    return TemplateParts::Add(ground, "Plane", PrimitiveType::Plane, {0.0f, -0.55f, 500.0f}, {120.0f, 1.0f, 120.0f},
                              Palette::Current().ground);
}

void Cameras(Scene& scene, const GameSceneSettings& s, Transform& runner) {
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.background = CameraBackground::Gradient;
    camera.backgroundColor = Palette::Current().skyHorizon;
    camera.backgroundTopColor = Palette::Current().skyTop;
    // The same setting also goes to the lens of each virtual camera below, so the main camera and
    // the virtual ones agree on the view distance.
    camera.farClipPlane = s.farClip;
    cameraObject.AddComponent<CameraBrain>();
    GameCameras::Build(scene, s.virtualCameras, s.farClip, runner);
}

// The steps depend on each other: the level label is handed to the panels, and the panels' button
// transforms to the offers.
void Hud(Scene& scene) {
    GameObject& canvas = ui::UiFactory::CreateCanvas(scene, "Game Canvas");
    ui::Text& level = ui::UiFactory::CreateLabel(canvas, "Level", UIManager::LevelLabel(),
                                                 84.0f, {800.0f, 140.0f});
    ui::RectTransform& rect = ui::RectTransform::Of(level.gameObject());
    // Anchored to the top middle of the canvas, with the label 140 units below that edge.
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -140.0f});
    GameHud::Build(scene);
    // Under the HUD, so its notices show over the dimmed screen.
    RevivePanel::Create(ui::UiFactory::CreateCanvas(scene, "Revive Canvas", GameHud::kSortOrder - 5));
    // Only two button transforms are read from this result, and they must be filled in before the
    // offers copy them.
    const UIManager& panels = LevelPanelsBuilder::Build(scene, level);
    PopUpManager& offers = PopUpTemplates::Build(scene);
    offers.shopButtonTransform = panels.shopButtonTransform;
    offers.bonusLevelButtonTransform = panels.bonusLevelButtonTransform;
    ReviewPopupManager::Create(scene);
}

} // namespace

void GameScene::Build(Scene& scene) {
    const GameSceneSettings settings = GameSceneSettings::Load(Application::contentFolder());
    LoadingScenes::BringPersistentObjects(scene);

    GameObject& managers = scene.CreateGameObject("Managers");
    managers.AddComponent<SceneController>(); // its numbers come first: the level manager reads them
    managers.AddComponent<GameManager>().initOrder = InitOrder::Managers();
    // Palette::Current() is read here and in the helpers while the scene is being built, so a
    // palette meant for this scene has to be current before Build is called.
    managers.AddComponent<GameDataManager>().stickmanColors = Palette::Current().StickmanColors();
    managers.AddComponent<CurrencyManager>();
    managers.AddComponent<MoneyManager>();
    managers.AddComponent<AudioManager>();
    managers.AddComponent<MusicManager>();
    managers.AddComponent<ReviveManager>();
    managers.AddComponent<TimeManager>();
    managers.AddComponent<DeviceQualityManager>();
    managers.AddComponent<PelmoraWrapper>();
    // Its Start looks up the GameManager and subscribes to nothing without one, so it depends on
    // the manager added above.
    managers.AddComponent<UserTracking>();
    scene.CreateGameObject("Particle Manager").AddComponent<ParticleManager>().Fill(
        ParticleEffectTables::Load(Application::contentFolder()));
    // The callback keeps a reference to the scene, so the scene must outlive any load failure that
    // the level manager reports.
    managers.AddComponent<LevelManager>().OnLevelLoadFailed.Subscribe(
        [&scene](const std::string& error) { LevelLoadErrorPanel::Show(scene, error); });

    EnvironmentManager& environment = managers.AddComponent<EnvironmentManager>();
    // The call does more than return the ground's renderer: it also sets the scene's fog and
    // ambient light and creates the sun.
    environment.ground = Environment(scene, settings);
    EnvironmentScenery::Supply(environment, EnvironmentThemes::Load(Application::contentFolder()));
    // Fetched back from the object because the AddComponent above was chained straight into
    // Subscribe and left no reference. The pointer can be dereferenced unchecked since the
    // component was added in this same function.
    const LevelManager& levels = *managers.GetComponent<LevelManager>();
    GameObject& runner =
        RunnerTemplate::Build(scene, RunnerSettings::Load(Application::contentFolder()), levels.PlannedRoad());
    Cameras(scene, settings, runner.transform());
    Hud(scene);
}

} // namespace sf::game
