#include "game/core/PlayTimeLedger.h"

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace sf::game {

PlayTimeLedger& PlayTimeLedger::Get() {
    Scene& persistent = SceneManager::persistentScene();
    if (PlayTimeLedger* ledger = persistent.Find<PlayTimeLedger>(true)) return *ledger;
    GameObject& holder = persistent.CreateGameObject("Play Time Ledger");
    return holder.AddComponent<PlayTimeLedger>();
}

void PlayTimeLedger::Awake() { previousPlayTime = Prefs::GetFloatInRange("PreviousPlayTime", 0.0f, 0.0f, kMostSeconds); }

float PlayTimeLedger::GetTotalPlayTime() const { return previousPlayTime + Time::time(); }

void PlayTimeLedger::Store() const { Prefs::SetFloat("PreviousPlayTime", GetTotalPlayTime()); }

// A phone may end an app in the background without a quit notice: the pause keeps the time too.
void PlayTimeLedger::OnApplicationPause(bool paused) {
    if (paused) Store();
}

void PlayTimeLedger::OnApplicationQuit() { Store(); }

} // namespace sf::game
