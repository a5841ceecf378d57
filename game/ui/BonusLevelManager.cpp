/*
 * Keeps the stored states and the panel's buttons in step, matching them by position. Init
 * collects the selectors first, because LoadData sizes the state list to them, and then passes
 * each selector its state. Saving runs the other way: the list is rebuilt from what the selectors
 * hold at that moment.
 */
#include "game/ui/BonusLevelManager.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"
#include "game/core/SceneController.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/BonusLevelSelector.h"

namespace sf::game {
namespace {

constexpr const char* kKey = "BonusLevelData";
// Serves both as the default for a missing record and as the value compared with, so a first start
// skips the parse and logs no error.
constexpr const char* kNeverSaved = "Null";
constexpr int kLevelsPerButton = 5;
constexpr int kFirstButtonWithSkip = 9; // with the shotgun skip the first button waits past this level file

// The range test relies on Locked having the lowest value of the enum and Unlocked the highest.
bool IsKnown(BonusLevelButtonState state) {
    const int value = static_cast<int>(state);
    return value >= static_cast<int>(BonusLevelButtonState::Locked) &&
           value <= static_cast<int>(BonusLevelButtonState::Unlocked);
}

} // namespace

// The level must be strictly past the multiple of five: button 0 passes from level 6, button 1
// from level 11. With the shotgun skip, button 0 waits until level 10, and the others are
// unaffected.
bool BonusLevelManager::PassesThreshold(int index, int levelNo, bool skipToShotgun) {
    if (kLevelsPerButton * (index + 1) >= levelNo) return false;
    return index != 0 || levelNo > kFirstButtonWithSkip || !skipToShotgun;
}

void BonusLevelManager::Init() {
    bonusLevelSelectors.clear();
    for (BonusLevelSelector* selector : gameObject().GetComponentsInChildren<BonusLevelSelector>())
        bonusLevelSelectors.emplace_back(*selector);
    LoadData();
    for (size_t i = 0; i < bonusLevelSelectors.size(); ++i)
        if (BonusLevelSelector* selector = bonusLevelSelectors[i].Get()) selector->Init(data.states[i]);
}

void BonusLevelManager::LoadData() {
    data.states.clear();
    const std::string text = Prefs::GetString(kKey, kNeverSaved);
    if (text != kNeverSaved)
        if (const JsonResult read = Json::Parse(text, data, kKey); !read)
            Log::Error("bonus level states unreadable, every button starts locked: " + read.error);
    // Older or damaged records may hold fewer states than there are buttons, or values no button has.
    data.states.resize(std::max(data.states.size(), bonusLevelSelectors.size()), BonusLevelButtonState::Locked);
    // Without a scene controller the stored level number is used, or 1 if there is none.
    const int levelNo = SceneController::Instance() ? SceneController::Instance()->levelNo : Prefs::GetInt("LevelNo", 1);
    const bool skip = RemoteConfigManager::SkipToShotgun();
    for (size_t i = 0; i < data.states.size(); ++i) {
        BonusLevelButtonState& state = data.states[i];
        // Done before the threshold test, so a bad value first becomes locked and can still turn
        // unlockable in the same pass.
        if (!IsKnown(state)) {
            Log::Warning("bonus level button " + std::to_string(i) + " has the unknown stored state " +
                         std::to_string(static_cast<int>(state)) + "; it counts as locked");
            state = BonusLevelButtonState::Locked;
        }
        // Only locked entries are raised. A stored unlockable or unlocked state is kept, even if
        // the level no longer passes the threshold.
        if (state == BonusLevelButtonState::Locked && PassesThreshold(static_cast<int>(i), levelNo, skip))
            state = BonusLevelButtonState::Unlockable;
    }
}

// The order of the selectors is the order of the record, and LoadData relies on it because no
// index is stored.
void BonusLevelManager::SaveLevelButtonStates() {
    data.states.clear();
    for (const Ref<BonusLevelSelector>& ref : bonusLevelSelectors)
        if (const BonusLevelSelector* selector = ref.Get()) data.states.push_back(selector->buttonState);
    Prefs::SetString(kKey, Json::Serialise(data));
}

} // namespace sf::game
