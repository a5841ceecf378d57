/*
 * Builds one scene that puts the engine's parts on show side by side. World sets up the light,
 * fog, shapes, particles and a physics trigger; Cameras adds the main camera and two virtual ones
 * that take turns; Screen lays the UI over it. The small components carry the behaviour that goes
 * on after the build, and those that work on other objects are handed them right after being
 * added. No group looks up objects made by another, so each can be changed alone.
 */
#include "tools/engine_showcase/ShowcaseScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipRecipe.h"
#include "engine/audio/ClipSynth.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/haptics/HapticsDevice.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"

namespace sf {
namespace {

// [SECTION] colours the screenshot test looks for
const Color kSkyTop = Color::FromBytes(90, 170, 255);
// Serves as the fog colour and the lower background colour too, so the far ground fades into the
// sky without a hard edge.
const Color kSkyHorizon = Color::FromBytes(200, 235, 255);
const Color kGround = Color::FromBytes(120, 200, 120);
const Color kRed = Color::FromBytes(235, 60, 50);
const Color kBlue = Color::FromBytes(40, 120, 255);
const Color kGold = Color::FromBytes(255, 196, 30);
const Color kPanel = Color::FromBytes(30, 40, 90);

// [SECTION] 3D

MeshRenderer& Shape(Scene& scene, const char* name, PrimitiveType type, const Vec3& position, const Vec3& scale,
                    std::shared_ptr<Material> material) {
    GameObject& o = scene.CreateGameObject(name);
    o.transform().SetPosition(position);
    o.transform().SetLocalScale(scale);
    return o.AddComponent<MeshRenderer>(Primitives::Shared(type), std::move(material));
}

// Passes back and forth through a trigger; the lamp glows green while it is inside.
class TriggerLamp final : public Component {
public:
    Ref<MeshRenderer> lamp;
    // Counted instead of kept as a flag: with two colliders inside, one leaving brings it from 2
    // to 1 and the lamp stays lit.
    int inside = 0;
    void OnTriggerEnter(Collider&) override { Light(++inside > 0); }
    void OnTriggerExit(Collider&) override { Light(--inside > 0); }

private:
    void Light(bool on) {
        if (MeshRenderer* r = lamp.Get()) r->material().color = on ? Color::FromBytes(80, 255, 120) : Color::FromBytes(60, 70, 80);
    }
};

// Every four seconds the other virtual camera takes over and the brain blends to it.
class CameraSwitcher final : public Component {
public:
    // Has to be filled before the first wait ends, as Cycle takes a remainder by its size. Cameras
    // does so during the build.
    std::vector<Ref<VirtualCamera>> cameras;
    void Start() override { StartRoutine(Cycle()); }

private:
    Routine Cycle() {
        // Begins at 1 because Cameras has already put camera 0 in front. With two cameras next
        // runs 1, 0, 1, 0 and so on, and the routine has no end of its own.
        for (size_t next = 1;; next = (next + 1) % cameras.size()) {
            co_await Wait{4.0f};
            if (VirtualCamera* c = cameras[next].Get()) c->Prioritize();
        }
    }
};

void World(Scene& scene) {
    RenderSettings& settings = scene.System<RenderSettings>();
    settings.fog = true;
    settings.fogColor = kSkyHorizon;
    settings.fogStartDistance = 12.0f;
    settings.fogEndDistance = 60.0f;
    scene.CreateGameObject("Sun").AddComponent<DirectionalLight>().SetDirection({-0.5f, -1.0f, 0.5f});

    Shape(scene, "Ground", PrimitiveType::Plane, {0, 0, 10}, {8, 1, 8}, std::make_shared<Material>(kGround));
    // Five shapes share one material; the box asks for its own copy and turns red.
    auto shared = std::make_shared<Material>(kBlue);
    MeshRenderer& box = Shape(scene, "Box", PrimitiveType::RoundedBox, {-1.8f, 0.6f, 2.0f}, Vec3(1.2f), shared);
    box.material().color = kRed;
    Shape(scene, "Sphere", PrimitiveType::Sphere, {0.0f, 0.6f, 2.4f}, Vec3(1.2f), shared);
    MeshRenderer& capsule = Shape(scene, "Capsule", PrimitiveType::Capsule, {1.8f, 1.0f, 2.0f}, Vec3(0.7f), shared);
    capsule.material().color = kGold;
    Shape(scene, "Cone", PrimitiveType::Cone, {-1.0f, 0.5f, 5.0f}, Vec3(1.0f), shared);
    Shape(scene, "Cylinder", PrimitiveType::Cylinder, {1.0f, 0.5f, 5.0f}, Vec3(1.0f), shared);

    // Each loop adds a full turn in 3 seconds, or 120 degrees a second. Linear easing keeps that
    // speed across the seam between loops.
    Tweens::Rotate(box.transform(), {0, 360, 0}, 3.0f, RotateMode::FullWay).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    Tweens::PunchScale(capsule.transform(), Vec3(0.25f), 0.6f, 8, 1).SetLoops(-1).SetDelay(0.5f);
    // The target is the cone's own position, so it hops on the spot. The lookup by name needs the
    // cone to have been created above.
    Tweens::Jump(scene.FindByName("Cone")->transform(), {-1.0f, 0.5f, 5.0f}, 1.2f, 1, 1.2f).SetLoops(-1);

    GameObject& fountain = scene.CreateGameObject("Fountain");
    fountain.transform().SetPosition({0.0f, 0.2f, 7.0f});
    fountain.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    ParticleEmitterDef sparks;
    sparks.looping = true;
    sparks.burstCount = 0;
    // With no burst there is only a steady stream. At 60 a second and at most 1.4 seconds each,
    // about 84 sparks are alive at once, well below the cap of 200.
    sparks.emissionRate = 60.0f;
    sparks.lifetime = {0.8f, 1.4f};
    sparks.startSpeed = {4.0f, 6.0f};
    sparks.startSize = {0.15f, 0.3f};
    sparks.startColor = kGold;
    sparks.colorOverLife = ColorGradient::Linear(Colors::white, Colors::white.WithAlpha(0.0f));
    sparks.gravity = 6.0f;
    sparks.shape = EmitterShape::Cone;
    sparks.maxParticles = 200;
    fountain.AddComponent<ParticleSystem>(sparks);

    GameObject& label = scene.CreateGameObject("Label");
    label.transform().SetPosition({0.0f, 2.6f, 2.4f});
    TextLabel3D& text = label.AddComponent<TextLabel3D>();
    text.SetFontSize(0.6f);
    text.outlineWidth = 0.15f;
    text.SetText("<color=#FFC41E>+5</color>");

    // A ball swings through a trigger box; the lamp beside it reports enter and exit.
    GameObject& gateObject = scene.CreateGameObject("Trigger Gate");
    gateObject.transform().SetPosition({2.6f, 0.6f, 6.5f});
    BoxCollider& gate = gateObject.AddComponent<BoxCollider>();
    gate.SetSize(Vec3(1.0f));
    gate.SetIsTrigger(true);
    MeshRenderer& lamp = Shape(scene, "Lamp", PrimitiveType::Sphere, {2.6f, 1.6f, 6.5f}, Vec3(0.4f),
                               std::make_shared<Material>(Color::FromBytes(60, 70, 80), Shading::Unlit));
    gateObject.AddComponent<TriggerLamp>().lamp = lamp;
    MeshRenderer& ball = Shape(scene, "Ball", PrimitiveType::Sphere, {0.8f, 0.6f, 6.5f}, Vec3(0.5f),
                               std::make_shared<Material>(kRed));
    ball.gameObject().AddComponent<SphereCollider>();
    ball.gameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
    // The swing runs from x 0.8 to 4.4 with its middle at 2.6, the gate's centre. The gate covers
    // 2.1 to 3.1, so the ball is clear of it at both ends and crosses it once in each direction.
    Tweens::MoveX(ball.transform(), 4.4f, 1.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void Cameras(Scene& scene) {
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.background = CameraBackground::Gradient;
    camera.backgroundColor = kSkyHorizon;
    camera.backgroundTopColor = kSkyTop;
    cameraObject.AddComponent<CameraBrain>();

    GameObject& focus = scene.CreateGameObject("Focus");
    focus.transform().SetPosition({0.0f, 1.8f, 5.0f});
    CameraSwitcher& switcher = scene.CreateGameObject("Camera Switcher").AddComponent<CameraSwitcher>();
    // Added to the focus at (0, 1.8, 5), these place one camera at (0, 5.3, -8) and the other at
    // (-8, 4.8, -4).
    const Vec3 offsets[] = {{0.0f, 3.5f, -13.0f}, {-8.0f, 3.0f, -9.0f}};
    for (const Vec3& offset : offsets) {
        VirtualCamera& view = scene.CreateGameObject("Virtual Camera").AddComponent<VirtualCamera>();
        view.follow = focus.transform();
        view.lookAt = focus.transform();
        view.offsetSpace = OffsetSpace::World;
        view.followOffset = offset;
        view.lens.fieldOfView = 55.0f;
        // Shorter than the 4 seconds between switches, so a blend ends and the view rests for 2.5
        // seconds before the next.
        view.blendTime = 1.5f;
        view.noise.amplitudeGain = 0.0f;
        switcher.cameras.push_back(view);
    }
    switcher.cameras[0]->Prioritize();
}

// [SECTION] UI

// A button that pops and rumbles: the audio and haptic path of the engine.
class PopButton final : public Component {
public:
    void Awake() override {
        device = AudioDevice::Open();
        pop = std::make_unique<AudioClip>(ClipSynth::Render(
            {.name = "Pop",
             .voices = {{.startHz = 420.0f, .endHz = 1100.0f, .length = 0.06f,
                         .envelope = {.attack = 0.002f, .decay = 0.06f, .release = 0.02f}}}}));
        source = std::make_unique<AudioSource>(*device);
    }
    // Unscaled time keeps the sound going at its own pace when the game's time is slowed or
    // stopped.
    void Update() override { device->Update(Time::unscaledDeltaTime()); }
    void Press() {
        if (pop) source->PlayOneShot(*pop);
        haptics.Play(HapticKind::Light);
    }

private:
    // Must stay declared ahead of the source: members are destroyed in reverse order, so the
    // source goes before the device it was built on.
    std::unique_ptr<AudioDevice> device;
    std::unique_ptr<AudioClip> pop;
    std::unique_ptr<AudioSource> source;
    HapticsDevice haptics;
};

// Renders a small model into a picture once, for a UI image: how icons of 3D objects are made.
// Headless there is no renderer and the image stays empty.
class ModelIcon final : public Component {
public:
    Ref<GameObject> model;
    Ref<ui::Image> target;
    void Start() override {
        SceneRenderer* renderer = SceneRenderer::main();
        if (renderer && model && target && renderer->RenderToImage(*model, IconShotDef{}, picture)) {
            target->sprite = Sprite{&picture, 0, 0, picture.width, picture.height};
            target->color = Colors::white;
        }
        // Done whether or not the picture was taken, so the model takes no further part in the
        // scene.
        if (model) model->SetActive(false);
    }

private:
    // A member and not a local of Start, since the sprite is given its address. The component sits
    // on the image's own object, so the two go together.
    Image picture;
};

// Waves the title's characters up and down, one after another.
class WaveText final : public Component {
public:
    Ref<ui::Text> text;
    void Update() override {
        ui::Text* t = text.Get();
        if (!t) return;
        // Each character trails the one before by half a radian, which at 5 radians a second is
        // 0.1 seconds. One full wave takes about 1.26 seconds and moves a character 10 units
        // either way.
        for (int i = 0; i < t->characterCount(); ++i)
            t->GetCharacter(i).offset.y = 10.0f * std::sin(Time::time() * 5.0f - static_cast<float>(i) * 0.5f);
    }
};

void Screen(Scene& scene) {
    using ui::RectTransform;
    using ui::UiFactory;
    GameObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");

    GameObject& header = UiFactory::CreatePanel(canvas, "Header", {1000.0f, 220.0f}, kPanel);
    // With both anchors on the top middle point the panel keeps its size, and its offset counts
    // from the top edge at whatever screen height. The footer does the same from the bottom.
    RectTransform::Of(header).SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    RectTransform::Of(header).SetAnchoredPosition({0.0f, -150.0f});
    ui::Text& title = UiFactory::CreateLabel(header, "Title", "<b>STICK<color=#FFC41E>FORGE</color></b> <size=56>engine</size>",
                                             96.0f, {960.0f, 200.0f});
    scene.CreateGameObject("Wave").AddComponent<WaveText>().text = title;

    GameObject& footer = UiFactory::CreatePanel(canvas, "Footer", {1000.0f, 560.0f}, kPanel);
    RectTransform::Of(footer).SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    RectTransform::Of(footer).SetAnchoredPosition({0.0f, 320.0f});

    ui::Image& ring = UiFactory::CreateImage(footer, "Ring", "ring", {200.0f, 200.0f}, kGold);
    ring.type = ui::Image::Type::Filled;
    ring.fillMethod = ui::Image::FillMethod::Radial360;
    RectTransform::Of(ring.gameObject()).SetAnchoredPosition({-360.0f, 130.0f});
    ring.fillAmount = 0.25f;
    // The lambdas bind to the component and not to the local name, so they still work after this
    // function returns, for as long as the ring exists. The fill starts at 0.25, and the tween
    // goes between that and 1.
    Tweens::To(ring, [&ring] { return ring.fillAmount; }, [&ring](float f) { ring.fillAmount = f; }, 1.0f, 2.0f)
        .SetLoops(-1, LoopType::Yoyo);

    ui::Image& bar = UiFactory::CreateFillBar(footer, "Bar", {560.0f, 60.0f}, Color::FromBytes(80, 220, 120));
    // The fill image is what comes back, so the whole bar is moved through its parent.
    RectTransform::Of(bar.transform().parent()->gameObject()).SetAnchoredPosition({100.0f, 190.0f});
    Tweens::To(bar, [&bar] { return bar.fillAmount; }, [&bar](float f) { bar.fillAmount = f; }, 1.0f, 2.5f)
        .SetLoops(-1, LoopType::Yoyo);

    ui::Slider& slider = UiFactory::CreateSlider(footer, "Slider", {560.0f, 60.0f}, kBlue);
    slider.SetRange(0.0f, 10.0f);
    slider.SetWholeNumbers(true);
    slider.SetValue(6.0f);
    RectTransform::Of(slider.gameObject()).SetAnchoredPosition({100.0f, 90.0f});

    GameObject& toggleObject = UiFactory::CreatePanel(footer, "Toggle", {110.0f, 110.0f}, Color(1, 1, 1, 0.25f));
    RectTransform::Of(toggleObject).SetAnchoredPosition({-360.0f, -100.0f});
    ui::Image& check = UiFactory::CreateImage(toggleObject, "Check", "check", {90.0f, 90.0f}, Color::FromBytes(80, 220, 120));
    // Lets a click pass through the check mark to the panel under it, where the toggle sits.
    check.raycastTarget = false;
    ui::Toggle& toggle = toggleObject.AddComponent<ui::Toggle>();
    toggle.graphic = check;
    toggle.SetIsOn(true);

    ui::Button& button = UiFactory::CreateButton(footer, "Pop", "POP <sprite=0>", {420.0f, 150.0f}, kRed);
    RectTransform::Of(button.gameObject()).SetAnchoredPosition({140.0f, -100.0f});
    PopButton& pop = button.gameObject().AddComponent<PopButton>();
    // The captured component sits on the button's own object, so the two share one lifetime.
    button.onClick.Subscribe([&pop] { pop.Press(); });

    // A little tower of primitives, drawn once into the icon beside the toggle.
    GameObject& model = scene.CreateGameObject("Icon Model");
    // Far below the ground, out of the cameras' sight until ModelIcon has drawn it and switched it
    // off.
    model.transform().SetPosition({0.0f, -50.0f, 0.0f});
    auto part = [&model](PrimitiveType type, const Vec3& at, const Vec3& size, const Color& color) {
        GameObject& p = model.scene().CreateGameObject("Part", &model.transform());
        p.transform().SetLocalPosition(at);
        p.transform().SetLocalScale(size);
        p.AddComponent<MeshRenderer>(Primitives::Shared(type), std::make_shared<Material>(color));
    };
    // The centres are 0.6 apart, the same as the height scale of the two lower parts, so the
    // pieces stack into a tower.
    part(PrimitiveType::RoundedBox, {0, 0.3f, 0}, {1.4f, 0.6f, 1.4f}, kRed);
    part(PrimitiveType::Cylinder, {0, 0.9f, 0}, {0.8f, 0.6f, 0.8f}, kBlue);
    part(PrimitiveType::Sphere, {0, 1.5f, 0}, Vec3(0.7f), kGold);
    ui::Image& modelIcon = UiFactory::CreateImage(footer, "Model Icon", "white", {150.0f, 150.0f}, Colors::clear);
    RectTransform::Of(modelIcon.gameObject()).SetAnchoredPosition({-190.0f, -100.0f});
    ModelIcon& maker = modelIcon.gameObject().AddComponent<ModelIcon>();
    maker.model = model;
    maker.target = modelIcon;

    const char* icons[] = {"check", "star", "heart", "lock", "gear", "play", "video"};
    // Seven icons, 130 apart, run from -390 to 390 and so are centred on the footer. Adding one
    // means moving this start as well.
    float x = -390.0f;
    for (const char* icon : icons) {
        ui::Image& image = UiFactory::CreateImage(footer, icon, icon, {96.0f, 96.0f});
        RectTransform::Of(image.gameObject()).SetAnchoredPosition({x, -220.0f});
        x += 130.0f;
    }
}

} // namespace

void ShowcaseScene::Build(Scene& scene) {
    World(scene);
    Cameras(scene);
    Screen(scene);
}

} // namespace sf
