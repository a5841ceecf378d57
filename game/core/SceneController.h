#pragma once
// Owns the three level numbers of the game scene, advances them when the player moves on and
// reloads the scene. The numbers live in stored preferences; the fields are copies loaded at
// scene start.

#include <string>

#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"

namespace sf::game {

class SceneController : public MonoSingleton<SceneController> {
public:
    static constexpr int kLastLevelFile = 80;
    static constexpr int kFirstRepeatedLevelFile = 75; // after 80 the files 75..80 repeat
    // The analytics and shown numbers never wrap; a stored one beyond this is not believed.
    static constexpr int kMostLevelNumber = 10'000'000;

    int levelNo = 1;                   // the level file to build, 1..80
    int levelNoText = 1;               // the analytics level number, never wraps
    float sceneTransitionTime = 1.0f;  // seconds of the cross-fade panel scaling
    Ref<Transform> crossFadePanel;     // scaled by the smooth transitions

    // The number shown after "LEVEL ", stored at once; read within 1..kMostLevelNumber.
    [[nodiscard]] static int LevelDisplayNo();
    static void SetLevelDisplayNo(int value);

    void Awake() override { Init(); }
    void Init();
    void NextScene(float delay);
    void RetryScene();
    void IncrementLevelNo(int incremetor);
    void LoadScene(const std::string& sceneName);
    // The cross-fade panel grows from 13 times its size to its own, or the other way.
    void SmoothTransitionIn();
    void SmoothTransitionOut();
    void CheckTokenByLevelNo() const;

    // A stored file number outside 1..80 brought back into the game's cycle.
    [[nodiscard]] static int NormaliseLevelFile(int levelNo);

private:
    Routine NextLevelRoutine(float delay);
};

} // namespace sf::game
