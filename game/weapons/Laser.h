#pragma once
// A weapon's aim laser: a thin beam from the weapon out to the end of its aim, held by a small
// emitter figure. Shown only while the ladder has the laser unlocked and the weapon is current.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf {
class Renderer;
} // namespace sf

namespace sf::game {

class Gun;
class GunManager;

class Laser : public Component {
public:
    Ref<Gun> _gun;
    Ref<Renderer> stickmanMesh; // the emitter figure
    Ref<Renderer> lazerMesh;    // the beam: a cylinder along its local y, two units long at scale 1
    Ref<GunManager> _gunManager;

    // Finds its weapon, stretches the beam to the end of the weapon's aim, then closes.
    void Init();
    // Shows beam and emitter, only while the ladder has the laser unlocked.
    void OpenLaser();
    void CloseLaser();
    [[nodiscard]] bool isOpen() const;

    void Awake() override { Init(); }

private:
    void Show(bool visible);
};

} // namespace sf::game
