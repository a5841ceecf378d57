#pragma once
// The desktop stand-in for a rewarded video: a full-screen overlay with a countdown ring and a
// close button. Watching to the end reports Finished, closing early Skipped. Runs in real time,
// so it plays on while the game is paused or slowed.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/services/QMAdvertisementManager.h"

namespace sf::ui {
class Image;
class Text;
} // namespace sf::ui

namespace sf::game {

class RewardedVideoOverlay : public Component, public RewardedVideoPlayer {
public:
    // Builds the overlay on its own root canvas, hidden, kept across scene loads, and makes it
    // the ad network's player.
    static RewardedVideoOverlay& Create(Scene& scene);

    void Play(float seconds) override;
    void Close(); // the close button: the video ends as skipped
    [[nodiscard]] bool isShowing() const noexcept { return remaining > 0.0f; }

    void Update() override;
    void OnDestroy() override;

private:
    void End(QMRewardedAdResult result);

    Ref<GameObject> screen;
    Ref<ui::Image> ring;
    Ref<ui::Text> countdown;
    float length = 0.0f;
    float remaining = 0.0f;
};

} // namespace sf::game
