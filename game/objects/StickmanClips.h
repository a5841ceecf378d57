#pragma once
// The stickman's procedural clips, built once and shared by every figure.

#include <memory>

namespace sf {
class AnimationClip;
}

namespace sf::game {

class StickmanClips {
public:
    [[nodiscard]] static std::shared_ptr<const AnimationClip> Idle(); // breathing, a slight sway
    [[nodiscard]] static std::shared_ptr<const AnimationClip> Run();  // a springy run cycle
    [[nodiscard]] static std::shared_ptr<const AnimationClip> Dance(); // arms up, bouncing
    [[nodiscard]] static std::shared_ptr<const AnimationClip> Die();   // a fall onto the back, held
    [[nodiscard]] static constexpr float HipsHeight() { return 0.62f; } // rest height of the hips
};

} // namespace sf::game
