#pragma once
// The scenery of one environment theme: its props along both sides of the road, placed by the
// theme's seed, built the first time the theme is shown and merged into one mesh per colour, so
// that a whole theme adds a few draws rather than one per prop. The merged meshes are kept for
// the run, so the next level of the theme on the same road shares them instead of merging again.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "game/templates/EnvironmentTheme.h"
#include "game/templates/SceneryCache.h"

namespace sf::game {

class EnvironmentManager;
class RoadPath;

class EnvironmentScenery : public Component {
public:
    static constexpr float kMinSpacing = 1.0f;   // metres between props of a row
    static constexpr float kMaxExtent = 2000.0f; // metres of road a theme may line

    EnvironmentTheme theme;

    // One inactive scenery per theme, handed to the manager with the theme's colours.
    static void Supply(EnvironmentManager& manager, const EnvironmentThemes& themes);

    void OnEnable() override;
    [[nodiscard]] std::size_t propCount() const noexcept { return props; }

private:
    void Build();
    [[nodiscard]] SceneryCache::Entry Merged(std::vector<Vec3> roadPoints) const;
    void Show(const SceneryCache::Entry& made);
    void PlaceRow(GameObject& parent, const PropRow& row, int rowIndex, int totalWeight);
    void PlaceProp(GameObject& parent, const PropModel& model, const Vec3& at, float size, float turnDegrees);

    bool built = false;
    std::size_t props = 0;
    std::shared_ptr<const RoadPath> road; // the level's curved road the rows follow; null when straight
};

} // namespace sf::game
