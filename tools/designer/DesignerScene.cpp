/*
 * Assembles the designer's scene in one pass, from surroundings to control. Settings, palette and
 * themes from the content folder dress the light, fog, camera and ground; then come the level
 * generator with its templates, the reader, a ruler beside the road and the selection marker. The
 * controller is added last, because it is handed references to objects made before it. Nothing
 * here loads a level; the path only travels on inside the options.
 */
#include "tools/designer/DesignerScene.h"

#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "game/core/Palette.h"
#include "game/core/TemplateParts.h"
#include "game/level/EnvironmentManager.h"
#include "game/level/LevelGenerator.h"
#include "game/level/PrefabDataReader.h"
#include "game/scenes/GameSceneSettings.h"
#include "game/templates/EnvironmentScenery.h"
#include "game/templates/EnvironmentTheme.h"
#include "game/templates/LevelTemplates.h"

namespace sf::designer {
namespace {

// The loop includes both ends, so a length of 600 in steps of 10 makes 61 marks, from 0 to 600.
constexpr int kRulerLength = 600; // scene units; longer than any shipped level
constexpr int kRulerStep = 10;

} // namespace

void DesignerScene::Build(Scene& scene, const DesignerOptions& options) {
    using game::Palette;
    const std::string& content = Application::contentFolder();
    const game::GameSceneSettings settings = game::GameSceneSettings::Load(content);
    RenderSettings& render = scene.System<RenderSettings>();
    render.ambientLight = settings.ambient;
    render.fogColor = Palette::Current().fog;
    render.fogStartDistance = settings.fogStart;
    render.fogEndDistance = settings.fogEnd;
    DirectionalLight& light = scene.CreateGameObject("Directional Light").AddComponent<DirectionalLight>();
    light.SetDirection(settings.lightDirection);
    light.color = settings.lightColor;

    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.background = CameraBackground::Gradient;
    camera.backgroundColor = Palette::Current().skyHorizon;
    camera.backgroundTopColor = Palette::Current().skyTop;
    camera.farClipPlane = 600.0f;

    GameObject& managers = scene.CreateGameObject("Designer");
    game::EnvironmentManager& environment = managers.AddComponent<game::EnvironmentManager>();
    GameObject& ground = scene.CreateGameObject("Ground");
    // The plane lies a little below height 0, where a new level's road is placed, so the road
    // shows above it. Its centre is 500 along z because the road runs forward from 0 rather than
    // to both sides of it.
    environment.ground = game::TemplateParts::Add(ground, "Plane", PrimitiveType::Plane, {0.0f, -0.55f, 500.0f},
                                                  {120.0f, 1.0f, 120.0f}, Palette::Current().ground);
    game::EnvironmentScenery::Supply(environment, game::EnvironmentThemes::Load(content));

    // A child, so the generator stays in this scene rather than outliving it as in the game.
    game::LevelGenerator& generator =
        scene.CreateGameObject("Level Generator", &managers.transform()).AddComponent<game::LevelGenerator>();
    game::LevelTemplates::Supply(generator);
    game::PrefabDataReader& reader = managers.AddComponent<game::PrefabDataReader>();

    // Distances along the road beside it, for placing by the number.
    GameObject& ruler = scene.CreateGameObject("Ruler");
    // At x -4.6 the marks stand outside the road, whose half width the edit model takes as 3, so
    // they don't cover objects placed on it.
    for (int z = 0; z <= kRulerLength; z += kRulerStep)
        game::TemplateParts::AddLabel(ruler, "Mark", std::to_string(z), {-4.6f, 0.2f, static_cast<float>(z)}, 0.9f);

    GameObject& marker = scene.CreateGameObject("Selection");
    // A flat, half-transparent slab held as a child at the marker's origin, so moving the marker
    // object carries the highlight with it.
    game::TemplateParts::Add(marker, "Highlight", PrimitiveType::Box, {0.0f, 0.0f, 0.0f}, {1.0f, 0.04f, 1.0f},
                             Color(1.0f, 0.75f, 0.1f, 0.55f));

    // The fields are filled only after AddComponent returns, so the controller's constructor can't
    // use them. The options are copied and needn't outlive this call.
    DesignerController& controller = managers.AddComponent<DesignerController>();
    controller.options = options;
    controller.generator = generator;
    controller.reader = reader;
    controller.environment = environment;
    controller.camera = camera;
    controller.marker = marker;
}

} // namespace sf::designer
