// Renders every weapon and skin of a weapon table, filled with posed stickmen, into one PNG:
//   weapon_gallery CONTENT_FOLDER OUTPUT.png [FIRING.png]
// Two columns per row: a weapon and its skin, in ladder order, each with its name, slot count,
// damage and shots per second, at about the size the progression strip shows them. With a third
// name, every weapon of the ladder is also shown mid-shot, as a player sees it: full of
// stickmen, firing at a block on the road, flash, shots in flight and impacts, one cell each.
// Problems of the table are printed and fail the run.

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenGlContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFont.h"
#include "engine/ui/UiFactory.h"
#include "game/core/Extentions.h"
#include "game/core/GameManager.h"
#include "game/core/Palette.h"
#include "game/core/SceneController.h"
#include "game/core/TemplateParts.h"
#include "game/objects/BreakableObstacle.h"
#include "game/objects/CollectableStickman.h"
#include "game/scenes/InitOrder.h"
#include "game/templates/GunTemplate.h"
#include "game/templates/LevelTemplates.h"
#include "game/weapons/FlameThrower.h"
#include "game/weapons/Gun.h"
#include "game/weapons/ParticleEffectTables.h"
#include "game/weapons/ParticleManager.h"
#include "game/weapons/WeaponIcons.h"
#include "game/weapons/WeaponTable.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace sf;
using namespace sf::game;

constexpr int kCellWidth = 520, kCellHeight = 320, kIconSize = 220, kColumns = 4;
const Color kBackground = Color::FromBytes(34, 40, 56);
const Color kCard = Color::FromBytes(70, 84, 112);

struct Entry {
    const WeaponDef* def;
    Image icon;
};

std::string Caption(const WeaponDef& def) {
    return def.name + "\n<size=26>" + def.kind + "  " + std::to_string(def.slots.size()) + " slots  dmg " +
           std::to_string(def.damage) + "  " + Extentions::FormatFloat(1.0f / def.fireInterval, "0.0") +
           "/s</size>";
}

void AddCell(GameObject& canvas, int index, Entry& entry) {
    const float x = static_cast<float>(index % kColumns) * kCellWidth + kCellWidth * 0.5f;
    const float y = static_cast<float>(index / kColumns) * kCellHeight + kCellHeight * 0.5f;
    GameObject& card =
        ui::UiFactory::CreatePanel(canvas, "Card", {kCellWidth - 16.0f, kCellHeight - 16.0f}, kCard);
    ui::RectTransform& rect = ui::RectTransform::Of(card);
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetAnchoredPosition({x, -y});
    ui::Image& picture = ui::UiFactory::CreateImage(card, "Icon", "white", {kIconSize, kIconSize});
    picture.sprite = Sprite{&entry.icon, 0, 0, entry.icon.width, entry.icon.height};
    picture.preserveAspect = true;
    ui::RectTransform::Of(picture.gameObject()).SetAnchoredPosition({0.0f, 30.0f});
    ui::Text& label =
        ui::UiFactory::CreateLabel(card, "Name", Caption(*entry.def), 34.0f, {kCellWidth - 24.0f, 80.0f});
    ui::RectTransform::Of(label.gameObject()).SetAnchoredPosition({0.0f, -kCellHeight * 0.5f + 50.0f});
}

// The firing sheet: cells of a phone's width in thirds, the shots crossing each from left to right.
constexpr int kShotWidth = 480, kShotHeight = 300, kShotColumns = 5;
constexpr float kTargetAhead = 9.0f;  // units from the muzzle to the block
constexpr float kFiringSeconds = 0.7f; // shots before the picture: impacts and smoke on the block
constexpr int kFramesAfterLastShot = 3;
constexpr float kDt = 1.0f / 60.0f;

void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        SceneManager::Tick(kDt);
        SceneManager::EndFrame();
    }
}

// The block the weapon fires at: never broken, so every shot lands.
Transform& Target(Scene& scene, const Vec3& at) {
    GameObject& o = scene.CreateGameObject("Block");
    o.SetLayer(Breakable::kLayer);
    o.transform().SetPosition(at);
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetSize(Vec3(1.6f));
    box.SetCenter({0.0f, 0.8f, 0.0f});
    box.SetIsTrigger(true);
    BreakableObstacle& block = o.AddComponent<BreakableObstacle>();
    block.health = 1'000'000'000;
    block.breakableObstacleModel = TemplateParts::Add(o, "Model", PrimitiveType::RoundedBox, {0.0f, 0.8f, 0.0f},
                                                      Vec3(1.6f), Palette::Current().CourseBlocks()[0])
                                       .transform();
    return o.transform();
}

// Seen from the runner's right and a little behind, as the game's camera leans: muzzle to the right.
void Stage(Scene& scene, const Vec3& from, const Vec3& to) {
    const Vec3 middle = 0.5f * (from + to) - Vec3(0.0f, 0.0f, 1.0f); // the weapon's body lies behind its muzzle
    GameObject& eye = scene.CreateGameObject("Camera");
    eye.SetTag(Camera::kMainCameraTag);
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 40.0f;
    camera.backgroundColor = Palette::Current().skyHorizon;
    const Vec3 position = middle + Vec3(12.0f, 4.0f, -2.0f);
    eye.transform().SetPosition(position);
    eye.transform().SetRotation(LookRotation(middle - position));
    scene.CreateGameObject("Sun").AddComponent<DirectionalLight>().SetDirection({0.35f, -1.0f, 0.6f});
    TemplateParts::Add(scene.CreateGameObject("Road"), "Surface", PrimitiveType::Box, {0.0f, -0.25f, middle.z},
                       {7.0f, 0.5f, 40.0f}, Palette::Current().road);
}

void Caption(Scene& scene, const WeaponDef& def) {
    GameObject& canvas = ui::UiFactory::CreateCanvas(scene, "Canvas");
    ui::Canvas& layout = *canvas.GetComponent<ui::Canvas>();
    layout.referenceResolution = {static_cast<float>(kShotWidth), static_cast<float>(kShotHeight)};
    layout.SetScreenSize({static_cast<float>(kShotWidth), static_cast<float>(kShotHeight)});
    ui::Text& label = ui::UiFactory::CreateLabel(canvas, "Name", def.name + "  <size=20>" + def.kind + "</size>", 30.0f,
                                                 {kShotWidth - 20.0f, 44.0f});
    ui::RectTransform::Of(label.gameObject()).SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    ui::RectTransform::Of(label.gameObject()).SetAnchoredPosition({0.0f, -28.0f});
    layout.UpdateLayout();
}

// The weapon full of stickmen, firing at its interval for a while; the picture three frames after
// the last shot, while it is still in the air.
bool RenderFiring(SceneRenderer& renderer, const WeaponDef& def, Image& out) {
    SceneManager::Register("Range", [def](Scene& s) {
        GameObject& managers = s.CreateGameObject("Managers");
        managers.AddComponent<SceneController>();
        managers.AddComponent<GameManager>().initOrder = InitOrder::Managers();
        managers.AddComponent<ParticleManager>().Fill(ParticleEffectTables{});
        s.Instantiate(GunTemplate::Build(def), {0.0f, 1.1f, 0.0f}, kIdentityRotation);
    });
    SceneManager::LoadScene("Range");
    SceneManager::EndFrame();
    Scene& scene = *SceneManager::activeScene();
    std::vector<Gun*> guns = SceneManager::FindAll<Gun>();
    if (guns.empty()) return false;
    Gun& gun = *guns.front();
    gun.Init();
    const Template stickman = LevelTemplates::CollectableStickman();
    for (int i = 0; i < gun.slotCount(); ++i)
        gun.AddToGun(*scene.Instantiate(stickman, {0.0f, 0.0f, -2.0f}, kIdentityRotation).GetComponent<CollectableStickman>());
    Step(120); // seated
    gun._isAssembling = false;
    // The ladder lights a flamethrower's flame while it is the current weapon; here it always is.
    if (auto* flamer = dynamic_cast<FlameThrower*>(&gun)) flamer->StartFlameEffect();
    const Vec3 muzzle = gun._firingPoint->position();
    Transform& target = Target(scene, {muzzle.x, 0.0f, muzzle.z + kTargetAhead});
    Stage(scene, muzzle, target.position());
    Caption(scene, def);
    const int everyFrames = std::max(1, static_cast<int>(def.fireInterval / kDt + 0.5f));
    const int shots = std::max(1, static_cast<int>(kFiringSeconds / (everyFrames * kDt)));
    for (int shot = 0; shot < shots; ++shot) {
        gun.Fire(target);
        Step(shot + 1 < shots ? everyFrames : kFramesAfterLastShot);
    }
    DrawList2D overlay;
    ui::Canvas::BuildAll(overlay);
    std::array<Scene*, 1> scenes{&scene};
    renderer.Render(scenes, kShotWidth, kShotHeight, &overlay);
    return renderer.CaptureWindow(out);
}

bool SaveFiringSheet(const std::vector<WeaponDef>& weapons, const std::string& output) {
    OffscreenGlContext context;
    if (!context.Create(kShotWidth, kShotHeight)) return false;
    auto renderer = std::make_unique<SceneRenderer>();
    if (!renderer->Initialize()) return false;
    renderer->SetFont(&ui::TextFont::Default().font());
    const int rows = (static_cast<int>(weapons.size()) + kShotColumns - 1) / kShotColumns;
    Image sheet(kShotColumns * kShotWidth, rows * kShotHeight);
    for (size_t i = 0; i < weapons.size(); ++i) {
        Image cell;
        if (!RenderFiring(*renderer, weapons[i], cell) || cell.width != kShotWidth || cell.height != kShotHeight) {
            std::fprintf(stderr, "%s: no picture of it firing\n", weapons[i].name.c_str());
            SceneManager::Reset();
            return false;
        }
        const int x0 = static_cast<int>(i) % kShotColumns * kShotWidth;
        const int y0 = static_cast<int>(i) / kShotColumns * kShotHeight;
        for (int y = 0; y < kShotHeight; ++y)
            std::copy_n(cell.At(0, y), static_cast<size_t>(kShotWidth) * 4, sheet.At(x0, y0 + y));
    }
    SceneManager::Reset(); // the scenes go before the renderer and the context
    return Screenshot::SavePng(sheet, output);
}

int Run(const std::string& content, const std::string& output, const std::string& firing) {
    WeaponTable table;
    const std::vector<std::string> problems = WeaponTable::Read(content + "/weapons.json", table);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "%s\n", problem.c_str());
    if (!problems.empty()) return 1;

    std::vector<Entry> entries;
    for (size_t i = 0; i < table.weapons.size(); ++i) {
        entries.push_back({&table.weapons[i], {}});
        entries.push_back({i < table.skins.size() ? &table.skins[i] : &table.weapons[i], {}});
    }
    const int rows = (static_cast<int>(entries.size()) + kColumns - 1) / kColumns;
    const int width = kColumns * kCellWidth, height = rows * kCellHeight;

    OffscreenGlContext context;
    if (!context.Create(width, height)) return 1;
    auto renderer = std::make_unique<SceneRenderer>();
    if (!renderer->Initialize()) return 1;
    renderer->SetFont(&ui::TextFont::Default().font());

    SceneManager::Register("Gallery", [](Scene&) {});
    SceneManager::LoadScene("Gallery");
    SceneManager::EndFrame();
    Scene& scene = *SceneManager::activeScene();
    for (Entry& entry : entries)
        if (!WeaponIcons::Render(*renderer, scene, *entry.def, entry.icon, kIconSize * 2))
            std::fprintf(stderr, "%s draws nothing\n", entry.def->name.c_str());

    GameObject& canvas = ui::UiFactory::CreateCanvas(scene, "Canvas");
    ui::Canvas& layout = *canvas.GetComponent<ui::Canvas>();
    layout.referenceResolution = {static_cast<float>(width), static_cast<float>(height)};
    layout.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    ui::UiFactory::CreatePanel(canvas, "Back", {static_cast<float>(width), static_cast<float>(height)},
                               kBackground);
    for (size_t i = 0; i < entries.size(); ++i)
        AddCell(canvas, static_cast<int>(i), entries[i]);
    SceneManager::Tick(0.0f);
    layout.UpdateLayout();

    DrawList2D overlay;
    ui::Canvas::BuildAll(overlay);
    std::array<Scene*, 1> none{nullptr};
    renderer->Render(std::span<Scene* const>(none.data(), 0), width, height, &overlay);
    Image picture;
    const bool saved = renderer->CaptureWindow(picture) && Screenshot::SavePng(picture, output);
    SceneManager::Reset(); // the scenes go before the renderer and the context
    if (!saved) return 1;
    std::printf("%zu weapons, %zu skins -> %s\n", table.weapons.size(), table.skins.size(), output.c_str());
    if (firing.empty()) return 0;
    renderer.reset();
    if (!SaveFiringSheet(table.weapons, firing)) return 1;
    std::printf("%zu weapons firing -> %s\n", table.weapons.size(), firing.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: weapon_gallery CONTENT_FOLDER OUTPUT.png [FIRING.png]\n");
        return 2;
    }
    const sf::Engine engine;
    return Run(argv[1], argv[2], argc == 4 ? argv[3] : "");
}
