#pragma once
// A still pose of the stickman, kept as data: the local rotation of each bone it names.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/JsonFields.h"

namespace sf::game {

struct BoneRotation {
    std::string bone;      // one of StickmanFigure::kBones
    Vec3 euler{0.0f};      // local Euler angles, degrees
    void Fields(JsonFields& f) {
        f.Field("bone", bone);
        f.Field("euler", euler);
    }
};

struct PoseDef {
    std::string name;
    std::vector<BoneRotation> bones; // bones left out keep their rest rotation
    void Fields(JsonFields& f) {
        f.Field("name", name);
        f.Field("bones", bones);
    }
};

} // namespace sf::game
