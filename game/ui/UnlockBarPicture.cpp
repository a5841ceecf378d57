/*
 * Renders an icon of the weapon the unlock bar is filling and stores it in that weapon's entry.
 * Start launches one coroutine, which waits a frame, looks the entry's gun name up in the weapon
 * table and ends early if a step finds nothing.
 */
#include "game/ui/UnlockBarPicture.h"

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/render/SceneRenderer.h"
#include "game/economy/UIFillable.h"
#include "game/weapons/WeaponIcons.h"
#include "game/weapons/WeaponTable.h"

namespace sf::game {

void UnlockBarPicture::Start() {
    if (SceneRenderer::main()) StartRoutine(Picture());
}

// Only the weapon being filled is pictured: each picture costs a render.
Routine UnlockBarPicture::Picture() {
    co_await NextFrame{};
    UIFillable* fillable = bar.Get();
    if (!fillable) co_return;
    fillable->InitValues();
    if (fillable->skipUIFillable) co_return;
    FillableData& entry = fillable->fillableDatas[static_cast<size_t>(fillable->currentFillableDataIndex)];
    const WeaponTable& table = WeaponTable::Load(Application::contentFolder());
    const auto weapon = std::find_if(table.weapons.begin(), table.weapons.end(),
                                     [&entry](const WeaponDef& w) { return w.name == entry.gunName; });
    if (weapon == table.weapons.end()) co_return;
    std::vector<Image> pictures = WeaponIcons::RenderAll(scene(), {*weapon});
    if (pictures.empty()) co_return;
    // The entry is a reference into the bar's own list, so the picture must be moved in before
    // Init runs.
    entry.fillableImage = std::move(pictures.front());
    fillable->Init(); // shows the picture on the bar
}

} // namespace sf::game
