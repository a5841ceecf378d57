/*
 * Builds the two canvas-only loading scenes and the objects that outlive them. Each scene gets a
 * clearing camera, a canvas with the title and its progress widgets, and last the component that
 * receives those widgets. Only the first loading screen brings the persistent objects here; the
 * Loader scene creates none of them.
 */
#include "game/scenes/LoadingScenes.h"

#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingScreen.h"
#include "game/core/Palette.h"
#include "game/core/SceneLoader.h"
#include "game/level/LevelGenerator.h"
#include "game/services/AdManager.h"
#include "game/templates/LevelTemplates.h"
#include "game/ui/RewardedVideoOverlay.h"

namespace sf::game {
namespace {

using ui::UiFactory;

// A camera that only clears to the backdrop: these scenes are all canvas.
void Backdrop(Scene& scene) {
    GameObject& o = scene.CreateGameObject("Main Camera");
    o.SetTag(Camera::kMainCameraTag);
    Camera& camera = o.AddComponent<Camera>();
    camera.background = CameraBackground::Gradient;
    camera.backgroundColor = Palette::Current().loadingBackdrop;
    camera.backgroundTopColor = Palette::Current().loadingSkyTop;
}

GameObject& Title(GameObject& canvas, const char* text, float y) {
    ui::Text& title = UiFactory::CreateLabel(canvas, "Title", text, 140.0f, {1040.0f, 240.0f});
    // Kept on one line, a long title shrinks from size 140 down to 60 to fit the box instead of
    // wrapping.
    title.SetWordWrap(false);
    title.SetAutoSize(true, 60.0f, 140.0f);
    ui::RectTransform::Of(title.gameObject()).SetAnchoredPosition({0.0f, y});
    return title.gameObject();
}

} // namespace

void LoadingScenes::BringPersistentObjects(Scene& scene) {
    LevelGenerator& generator = scene.CreateGameObject("LevelGenerator").AddComponent<LevelGenerator>();
    // False for a copy made by a later scene, because the first generator is still the Instance.
    // The copy then gets no folder or templates, as it is about to remove itself.
    if (LevelGenerator::Instance() == &generator) {
        generator.shippedDataFolder = Application::contentFolder();
        LevelTemplates::Supply(generator);
    }
    // AdManager calls analyticsLevel without a check when it reports a watched video, so it is set
    // as soon as the component exists.
    scene.CreateGameObject("AdManager").AddComponent<AdManager>().analyticsLevel = &GameManager::AnalyticsLevel;
    // The overlay is guarded by a search instead of removing its own copies, so a second call
    // creates none.
    if (!SceneManager::Find<RewardedVideoOverlay>()) RewardedVideoOverlay::Create(scene);
}

void LoadingScenes::BuildLoadingScreen(Scene& scene) {
    BringPersistentObjects(scene);
    Backdrop(scene);
    GameObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
    Title(canvas, "STICKFORGE", 300.0f);
    ui::Image& bar =
        UiFactory::CreateFillBar(canvas, "Loading Bar", {760.0f, 70.0f}, Palette::Current().gold);
    // The returned image is the fill, whose parent is the whole bar. Moving the parent keeps fill
    // and frame together.
    ui::RectTransform::Of(bar.gameObject().transform().parent()->gameObject()).SetAnchoredPosition({0.0f, -500.0f});
    scene.CreateGameObject("LoadingScreen").AddComponent<LoadingScreen>().loadingImage = bar;
}

void LoadingScenes::BuildLoader(Scene& scene) {
    Backdrop(scene);
    GameObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
    Title(canvas, "STICKFORGE", 300.0f);
    ui::Slider& slider =
        UiFactory::CreateSlider(canvas, "Progress", {760.0f, 70.0f}, Palette::Current().gold);
    // The slider only displays progress; the player must not be able to drag it.
    slider.interactable = false;
    ui::RectTransform::Of(slider.gameObject()).SetAnchoredPosition({0.0f, -500.0f});
    ui::Text& percentage = UiFactory::CreateLabel(canvas, "Percentage", "0%", 56.0f, {400.0f, 100.0f});
    ui::RectTransform::Of(percentage.gameObject()).SetAnchoredPosition({0.0f, -420.0f});
    ui::Text& loading = UiFactory::CreateLabel(canvas, "Loading", "Loading.", 64.0f, {600.0f, 100.0f});
    // Left-aligned, so the word stays in place if text is added at its end. The shift of 130 to
    // the right makes up for the alignment within the 600-wide box.
    loading.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    ui::RectTransform::Of(loading.gameObject()).SetAnchoredPosition({130.0f, -600.0f});

    SceneLoader& loader = scene.CreateGameObject("SceneLoader").AddComponent<SceneLoader>();
    loader.progressSlider = slider;
    loader.percentageText = percentage;
    loader.loadingText = loading;
}

} // namespace sf::game
