#pragma once
// A breakable case on the road that holds a weapon skin. Every hit flicks its lid and wobbles
// it, alternately left and right; shot open, the skin flies to the runner and the lid swings
// up, then the case shrinks away (its object stays). Run into, it is gone.

#include "engine/core/Math.h"
#include "game/objects/Breakable.h"

namespace sf::game {

class SkinCase : public Breakable {
public:
    Vec3 initialModelPosition{0.0f}; // the model's local position at Init
    Ref<Transform> caseCap;          // the lid, hinged at its back edge
    Ref<Transform> skinMisille;      // the skin inside, flies to the runner
    int skinIndex = 0;               // the skin the case holds; from the level file
    bool isVault = false;            // not used by the case
    float rotationMultiplier = 1.0f; // sign of the next wobble, flipped at every hit

    static constexpr float kWobbleDegrees = 8.0f;
    static constexpr int kLevelEndContactDamage = 50; // heavier cases belong to the level-end course

    // Creation-time setup: the level-end damage factor.
    void Awake() override;
    void Init() override;
    void Interract(Transform& interractor) override;
    // Ignored once open; no level-end factor.
    void TakeDamage(int amount) override;
    void OnDestroyed() override {}

private:
    void FlickLid();
    void Wobble();
    void Open();
    // The skin flies to the runner; when it lands the weapon takes the skin. A case without a
    // skin model hands it over at once.
    void LaunchSkin();
    static void GiveSkin(int index);
};

} // namespace sf::game
