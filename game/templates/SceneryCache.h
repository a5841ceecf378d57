#pragma once
// The merged scenery of the last themes shown, kept across level loads: a player goes from level
// to level, and merging a theme's props costs more than all the rest of a level's build. Levels
// come in runs of one theme, so two themes are kept (a theme's meshes are megabytes): the one
// being played and the one before, say a bonus level's. One entry per theme name; the theme
// changed or another road replaces it.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/templates/EnvironmentTheme.h"

namespace sf {
class Material;
class Mesh;
} // namespace sf

namespace sf::game {

class SceneryCache {
public:
    static constexpr std::size_t kKept = 2;

    // One merged renderer of a scenery, as it was made under the scenery's object.
    struct Look {
        std::string name;
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<Material> material;
        bool castShadows = true;
        bool receiveShadows = true;
    };
    struct Entry {
        EnvironmentTheme theme;
        std::vector<Vec3> road; // the points of the curved road the rows followed; empty when straight
        std::size_t props = 0;
        std::vector<Look> looks;
    };

    // The scenery made for this theme along this road, or null.
    [[nodiscard]] static const Entry* Find(const EnvironmentTheme& theme, const std::vector<Vec3>& road);
    static void Store(Entry entry);
    static void Clear();

private:
    static std::vector<Entry>& Entries();
};

} // namespace sf::game
