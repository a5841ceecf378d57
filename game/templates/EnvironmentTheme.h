#pragma once
// One environment theme as content/scenes/environments.json gives it: the colours of sky, fog,
// ground and road, and the props that line the road, each a few coloured primitives. Rows say
// where along the sides the props stand.

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/json/JsonFields.h"
#include "game/core/Palette.h"

namespace sf::game {

struct PropPart {
    std::string shape = "Box"; // Box, Sphere, Cylinder or Cone; low-poly and faceted
    Vec3 position{0.0f};       // metres from the prop's foot
    Vec3 scale{1.0f};
    Vec3 rotation{0.0f}; // Euler degrees
    Color color = Colors::white;

    void Fields(JsonFields& f) {
        f.Field("shape", shape);
        f.Field("position", position);
        f.Field("scale", scale);
        f.Field("rotation", rotation);
        f.Field("color", color);
    }

    friend bool operator==(const PropPart&, const PropPart&) = default;
};

struct PropModel {
    std::string name = "Prop";
    int weight = 1; // how often it is chosen against the theme's other props, >= 0
    std::vector<PropPart> parts;

    void Fields(JsonFields& f) {
        f.Field("name", name);
        f.Field("weight", weight);
        f.Field("parts", parts);
    }

    friend bool operator==(const PropModel&, const PropModel&) = default;
};

// Props on both sides of the road, one every `spacing` metres, between `nearOffset` and
// `farOffset` metres from the road's centre line.
struct PropRow {
    float spacing = 8.0f; // metres, >= 1
    float nearOffset = 6.0f;
    float farOffset = 10.0f;
    float minSize = 0.8f; // scale range of the props in this row
    float maxSize = 1.2f;

    void Fields(JsonFields& f) {
        f.Field("spacing", spacing);
        f.Field("nearOffset", nearOffset);
        f.Field("farOffset", farOffset);
        f.Field("minSize", minSize);
        f.Field("maxSize", maxSize);
    }

    friend bool operator==(const PropRow&, const PropRow&) = default;
};

struct EnvironmentTheme {
    std::string name = "Theme";
    // A theme that leaves a colour out keeps the palette's built-in one.
    Color skyTop = Palette{}.skyTop;
    Color background = Palette{}.fog; // fog and the sky's horizon
    Color ground = Palette{}.ground;
    Color road = Palette{}.road;
    Color roadEdge = Palette{}.roadEdge;
    float startZ = -40.0f; // the stretch of road the props line, metres
    float endZ = 1100.0f;
    int seed = 1; // same seed, same placement
    std::vector<PropRow> rows;
    std::vector<PropModel> props;

    void Fields(JsonFields& f) {
        f.Field("name", name);
        f.Field("skyTop", skyTop);
        f.Field("background", background);
        f.Field("ground", ground);
        f.Field("road", road);
        f.Field("roadEdge", roadEdge);
        f.Field("startZ", startZ);
        f.Field("endZ", endZ);
        f.Field("seed", seed);
        f.Field("rows", rows);
        f.Field("props", props);
    }

    friend bool operator==(const EnvironmentTheme&, const EnvironmentTheme&) = default;
};

struct EnvironmentThemes {
    std::vector<EnvironmentTheme> themes; // indexed by a level's environment index

    void Fields(JsonFields& f) { f.Field("themes", themes); }

    // The shipped themes; none (and one logged line) when the file is unreadable.
    [[nodiscard]] static EnvironmentThemes Load(const std::string& contentFolder);
};

} // namespace sf::game
