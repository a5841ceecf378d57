/*
 * Moves the player between levels by changing stored numbers and then loading the scene "Game"
 * again. Init fills the fields from preferences when the component wakes, so a number that must
 * outlast the reload has to be stored before the load call. NextScene raises the shown number at
 * once, while its routine waits, fades the panel in, moves the file and analytics numbers and
 * loads. RetryScene loads without touching a number, so the same level comes back.
 */
#include "game/core/SceneController.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/core/ILevelPanels.h"
#include "game/services/Attribution.h"
#include "game/services/RemoteConfigManager.h"

namespace sf::game {

int SceneController::LevelDisplayNo() { return Prefs::GetIntInRange("LevelDisplayNo", 1, 1, kMostLevelNumber); }
void SceneController::SetLevelDisplayNo(int value) { Prefs::SetInt("LevelDisplayNo", value); }

// The cycle is 80 - 75 + 1 = 6 files long: 81 gives 75 + 6 % 6 = 75, and 84 gives 75 + 9 % 6 = 78.
int SceneController::NormaliseLevelFile(int file) {
    if (file < 1) return 1;
    if (file <= kLastLevelFile) return file;
    const int cycle = kLastLevelFile - kFirstRepeatedLevelFile + 1;
    return kFirstRepeatedLevelFile + (file - kFirstRepeatedLevelFile) % cycle;
}

void SceneController::Init() {
    const int stored = Prefs::GetInt("LevelNo", 1);
    levelNo = NormaliseLevelFile(stored);
    if (levelNo != stored) {
        // Only a quit between a level skip and the next-level step leaves such a number.
        Log::Warning("stored level file " + std::to_string(stored) + " is outside 1.." + std::to_string(kLastLevelFile) +
                     "; continuing with " + std::to_string(levelNo));
        Prefs::SetInt("LevelNo", levelNo);
    }
    levelNoText = Prefs::GetIntInRange("LevelNoText", 1, 1, kMostLevelNumber);
    // A shown number of 1 beside a higher analytics number takes that one over: with 12 stored for
    // analytics, 12 is shown.
    if (levelNoText > 1 && LevelDisplayNo() == 1) SetLevelDisplayNo(levelNoText);
}

void SceneController::NextScene(float delay) {
    SetLevelDisplayNo(LevelDisplayNo() + 1);
    StartRoutine(NextLevelRoutine(delay));
}

Routine SceneController::NextLevelRoutine(float delay) {
    co_await Wait{delay};
    if (ILevelPanels* panels = ILevelPanels::Find()) panels->FadeInLevelTransitionPanel();
    co_await Wait{0.25f};
    // From file 1 the skip adds 4 and the step below one more, so file 6 is next.
    if (levelNo - 1 == 0 && RemoteConfigManager::SkipToShotgun()) IncrementLevelNo(4);
    // The field keeps the number of the level being left, which CheckTokenByLevelNo reads below;
    // only the stored number moves on.
    Prefs::SetInt("LevelNoText", levelNoText + 1);
    // 80 becomes 74 here so that the step below lands on 75.
    if (levelNo >= kLastLevelFile) levelNo = kFirstRepeatedLevelFile - 1;
    levelNo += 1;
    CheckTokenByLevelNo();
    Prefs::SetInt("LevelNo", levelNo);
    SceneManager::LoadScene("Game");
}

void SceneController::RetryScene() { SceneManager::LoadScene("Game"); }

void SceneController::IncrementLevelNo(int incremetor) {
    levelNo += incremetor;
    levelNoText += incremetor;
    Prefs::SetInt("LevelNo", levelNo);
    Prefs::SetInt("LevelNoText", levelNoText);
}

void SceneController::LoadScene(const std::string& sceneName) {
    SceneManager::LoadScene(sceneName);
    if (ILevelPanels* panels = ILevelPanels::Find()) panels->FadeInLevelTransitionPanel();
}

void SceneController::SmoothTransitionIn() {
    if (!crossFadePanel) return;
    crossFadePanel->SetLocalScale(Vec3(13.0f));
    Tweens::Scale(*crossFadePanel, 1.0f, sceneTransitionTime);
}

void SceneController::SmoothTransitionOut() {
    if (!crossFadePanel) return;
    crossFadePanel->SetLocalScale(Vec3(1.0f));
    Tweens::Scale(*crossFadePanel, 13.0f, sceneTransitionTime);
}

// Compares for equality, so a jump from 8 to 12 reports nothing for 10.
void SceneController::CheckTokenByLevelNo() const {
    static constexpr std::array<int, 6> milestones{10, 20, 30, 40, 50, 75};
    for (int milestone : milestones)
        if (levelNoText == milestone) Attribution::TrackEvent("level_" + std::to_string(milestone), "Level", std::to_string(milestone));
}

} // namespace sf::game
