/*
 * Turns each manager type into a small function that finds its manager and starts it, and returns
 * these in a list whose positions are the start order. The list holds no managers itself, so it
 * can be made before they exist.
 */
#include "game/scenes/InitOrder.h"

#include "game/core/AudioManager.h"
#include "game/core/TimeManager.h"
#include "game/level/EnvironmentManager.h"
#include "game/levelend/Finish.h"
#include "game/objects/BreakableObstacleManager.h"
#include "game/objects/CollectableStickmanManager.h"
#include "game/objects/MoneyManager.h"
#include "game/objects/StartStickman.h"
#include "game/ui/BonusLevelManager.h"
#include "game/ui/PopUpManager.h"
#include "game/ui/UIManager.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/ParticleManager.h"

namespace sf::game {
namespace {

template <typename Manager> std::function<void()> Step() {
    return [] {
        // Looked up at each call, so no pointer from an earlier scene is kept. A type used here
        // needs a static Instance() and an Init() callable without arguments.
        if (Manager* manager = Manager::Instance()) manager->Init();
    };
}

} // namespace

std::vector<std::function<void()>> InitOrder::Managers() {
    return {Step<BonusLevelManager>(),
            Step<PopUpManager>(),
            Step<GunManager>(),
            Step<TimeManager>(),
            Step<UIManager>(),
            Step<EnvironmentManager>(),
            [] {
                // The UI's second step, apart from its Init two places earlier so that the
                // environment starts in between.
                if (UIManager* ui = UIManager::Instance()) ui->InitUnlockBar();
            },
            Step<ParticleManager>(),
            Step<AudioManager>(),
            Step<StartStickman>(),
            Step<CollectableStickmanManager>(),
            Step<BreakableObstacleManager>(),
            Step<Finish>(), // through its own static Instance
            Step<MoneyManager>()};
}

} // namespace sf::game
