#pragma once
// Shows the environment theme the level file names: its scenery, its ground and road colours,
// and fog and sky tinted to match. The themes come with the scene, each scenery inactive until
// chosen.

#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"

namespace sf {
class GameObject;
class MeshRenderer;
} // namespace sf

namespace sf::game {

struct EnvironmentData {
    Ref<GameObject> environmentObject; // the scenery of this theme, inactive until chosen
    Color backgroundColor;             // fog colour and the sky's colour at the horizon
    Color skyTopColor;                 // the sky's colour at the top of the screen
    Color groundColor;
    Color roadColor;
    Color roadEdgeColor;
};

class EnvironmentManager : public MonoSingleton<EnvironmentManager> {
public:
    // The road parts carry this tag; their surface and edges are the children named below.
    static constexpr std::string_view kRoadPartTag = "RoadPart";
    static constexpr std::string_view kRoadName = "Road";
    static constexpr std::string_view kRoadEdgeName = "Edge";

    std::vector<EnvironmentData> environmentDatas;
    Ref<MeshRenderer> ground; // the scene's ground, tinted with the theme

    // Shows the theme of the scene's level.
    void Init();
    // An index with no theme keeps the scene's own look, with one logged line.
    void SelectEnvironment(int environmentIndex);

private:
    void TintRoad(const EnvironmentData& data) const;
};

} // namespace sf::game
