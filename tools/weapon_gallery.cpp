// Renders every weapon and skin of a weapon table, filled with posed stickmen, into one PNG:
//   weapon_gallery CONTENT_FOLDER OUTPUT.png
// Two columns per row: a weapon and its skin, in ladder order, each with its name, slot count,
// damage and shots per second, at about the size the progression strip shows them. Problems of
// the table are printed and fail the run.

#include "engine/core/Log.h"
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
#include "game/weapons/WeaponIcons.h"
#include "game/weapons/WeaponTable.h"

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

int Run(const std::string& content, const std::string& output) {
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
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: weapon_gallery CONTENT_FOLDER OUTPUT.png\n");
        return 2;
    }
    const sf::Engine engine;
    return Run(argv[1], argv[2]);
}
