#pragma once
// One button of the start screen's bonus-level panel. It starts bonus level file
// `bonusLevelIndex`; an unlockable button asks for a rewarded video first, every time, because
// playing sets it back to unlockable.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/BonusLevelSelectorData.h"

#include <array>

namespace sf::game {

class BonusLevelSelector : public Component {
public:
    int bonusLevelIndex = 1; // the file BonusLevelsData/<index>.json, 1..kMostBonusLevels
    BonusLevelButtonState buttonState = BonusLevelButtonState::Locked;
    // The button's look in each state: locked, unlockable (offers the video), unlocked.
    std::array<Ref<GameObject>, 3> buttonObjects;

    // Takes the stored state and shows its look; the other looks stay as they are.
    void Init(BonusLevelButtonState state);
    // The unlockable look's button: a video, then the level; "Ad Not Loaded." without one.
    void OpenRewardedBonusLevelVideo();
    void HandleOnRewardedVideoFinishedWatching();
    void DisplayErrorMessage();
    void UnlockLevel();
    // Stores the request, sets the button back to unlockable and loads the game scene.
    void PlayBonusLevel();

    // The two stored values the level manager reads at the next game scene start.
    static void StorePlayRequest(int index);

private:
    void ShowLook(BonusLevelButtonState state, bool shown);
    void Notice();
};

} // namespace sf::game
