#pragma once
// A level-design aid: samples the runner's sideways position from the level's start at a fixed
// interval and, when the application quits, writes the samples of the scene to "xposses.txt",
// one per line, in the folder of the setting "xposses_folder" (the data folder when unset).

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"

namespace sf::game {

class GameManager;

class UserTracking : public MonoSingleton<UserTracking> {
public:
    static constexpr const char* kFileName = "xposses.txt";
    static constexpr float kReservedSeconds = 600.0f; // of play sampled without growing the list
    static constexpr float kShortestInterval = 0.01f;

    float constantDataWriteInterval = 0.5f; // seconds of play time between samples, > 0
    std::vector<float> xPosses;
    Event<> OnCollidedWithObstacle; // for scene listeners

    void StartGettingXPos(int level);
    void StopGettingXPos();
    [[nodiscard]] float GetPlayerXPos() const; // 0 without a runner
    // False (logged) when the file cannot be written.
    bool SendPlayerXPosses() const;
    [[nodiscard]] static std::string OutputPath();

    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { SendPlayerXPosses(); }

private:
    Routine Sampling();

    Ref<GameManager> gameManager;
    EventToken levelStarted, levelFinished;
    RoutineHandle sampling;
};

} // namespace sf::game
