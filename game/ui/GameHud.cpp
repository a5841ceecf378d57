#include "game/ui/GameHud.h"

#include "engine/ui/UiFactory.h"
#include "game/feedback/FloatingText.h"
#include "game/feedback/UICollectable.h"
#include "game/ui/OffScreenObjectIndicator.h"
#include "game/ui/TemporaryUIObject.h"
#include "game/weapons/GunProgressionSlide.h"

namespace sf::game {

void GameHud::Build(Scene& scene) {
    GameObject& canvas = ui::UiFactory::CreateCanvas(scene, OffScreenObjectIndicator::kHudName, kSortOrder);
    ui::UiFactory::CreateFullScreen(canvas, "Indicators");
    UICollectable::Create(canvas);
    // The strip comes in with the run, on the first touch.
    GunProgressionSlide::Create(canvas).transform().SetLocalScale(Vec3(0.0f));
    // Notices read over every panel and offer, under the scene-change cover.
    FloatingText::Create(ui::UiFactory::CreateCanvas(scene, "Notices Canvas", kNoticesSortOrder));
    TemporaryUIObject::Create(canvas);
}

} // namespace sf::game
