/*
 * Fills in the default settings and restores them on Reset.
 */
#include "engine/physics/PhysicsSettings.h"

namespace sf {

PhysicsSettings::PhysicsSettings() {
    collides.fill(0xffffffffu);
    layerNames[0] = "Default";
}

void PhysicsSettings::Reset() {
    const std::uint64_t version = matrixVersion;
    *this = PhysicsSettings{};
    // Going back to 1 could equal the version a world has stored.
    matrixVersion = version + 1;
}

} // namespace sf
