/*
 * Collects the runner's sideways position during levels and writes the list out. Start subscribes
 * to the game manager's level events: a level's start launches the Sampling routine and its finish
 * stops it. Samples of later levels are appended to the same list.
 */
#include "game/player/UserTracking.h"

#include <algorithm>
#include <fstream>

#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/core/GameManager.h"
#include "game/player/ICharacterController.h"
#include "game/player/Player.h"
#include "game/services/ServiceSettings.h"

namespace sf::game {

void UserTracking::Start() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    // Kept so that OnDestroy can unsubscribe from the same manager; the handlers capture this and
    // must not outlive it.
    gameManager = manager;
    levelStarted = manager->OnLevelStarted.Subscribe([this](int level) { StartGettingXPos(level); });
    levelFinished = manager->OnLevelFinished.Subscribe([this] { StopGettingXPos(); });
}

void UserTracking::OnDestroy() {
    if (GameManager* manager = gameManager.Get()) {
        manager->OnLevelStarted.Unsubscribe(levelStarted);
        manager->OnLevelFinished.Unsubscribe(levelFinished);
    }
}

void UserTracking::StartGettingXPos(int) {
    // Stopping first keeps a repeated start from leaving two routines filling one list.
    StopGettingXPos();
    // Room for a long level's samples up front, so sampling never allocates during play.
    const float interval = std::max(constantDataWriteInterval, kShortestInterval);
    // At the default interval this adds room for 600 / 0.5 + 1 = 1201 samples beyond those already
    // held.
    xPosses.reserve(xPosses.size() + static_cast<size_t>(kReservedSeconds / interval) + 1);
    sampling = StartRoutine(Sampling());
}

void UserTracking::StopGettingXPos() { StopRoutine(sampling); }

Routine UserTracking::Sampling() {
    const float interval = std::max(constantDataWriteInterval, kShortestInterval); // a zero interval would never yield a frame
    for (;;) {
        xPosses.push_back(GetPlayerXPos());
        co_await Wait{interval};
    }
}

float UserTracking::GetPlayerXPos() const {
    const Player* player = Player::Instance();
    const ICharacterController* controller = player ? player->cc() : nullptr;
    return controller ? controller->GetXPos() : 0.0f;
}

std::string UserTracking::OutputPath() {
    const std::string folder = ServiceSettings::Get().Find("xposses_folder").value_or(Application::dataFolder());
    return folder.empty() ? std::string() : folder + "/" + kFileName;
}

bool UserTracking::SendPlayerXPosses() const {
    const std::string path = OutputPath();
    std::ofstream file(path, std::ios::trunc);
    for (float x : xPosses) {
        char text[32];
        char* end = FloatChars::Write(text, text + sizeof text, x);
        file.write(text, end - text).put('\n');
    }
    // Closing flushes the buffer, so a failed last write shows in the state tested next. An empty
    // path fails at the open and ends in the same test.
    file.close();
    if (!file) Log::Error("cannot write the position samples to " + (path.empty() ? std::string(kFileName) : path));
    return static_cast<bool>(file);
}

} // namespace sf::game
