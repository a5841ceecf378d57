#pragma once
// The designer at work: turns the mouse and keys into the edit model's operations, rebuilds the
// level on show with the real templates whenever the document changes, points the camera (from
// above, or as the game's camera sees the road), saves through the exporter and play-tests.

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tools/designer/DesignerPanels.h"
#include "tools/designer/LevelEditModel.h"
#include "tools/designer/PlayTest.h"

namespace sf {
class Camera;
}

namespace sf::game {
class EnvironmentManager;
class LevelGenerator;
class PrefabDataReader;
} // namespace sf::game

namespace sf::designer {

struct DesignerOptions {
    std::string levelPath;              // the file opened, and the one a save writes
    std::string gameProgram;            // the game the play-test runs
    std::vector<std::string> gameFlags; // passed on to it (its window size)
};

class DesignerController : public Component {
public:
    enum class View { Above, Game };

    DesignerOptions options;
    Ref<game::LevelGenerator> generator;
    Ref<game::PrefabDataReader> reader;
    Ref<game::EnvironmentManager> environment;
    Ref<Camera> camera;
    Ref<GameObject> marker; // under the selected object

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Arm(ObjectKind kind);
    void Tool(const std::string& name);
    void Save();
    void Play();
    void ToggleView();

private:
    void HandleKeys();
    void HandleMouse();
    [[nodiscard]] std::optional<Vec3> PointerOnRoad() const;
    void Rebuild();
    void Annotate(GameObject& levelRoot) const;
    void PlaceCamera();
    void PlaceMarker();
    [[nodiscard]] std::string StatusLine() const;

    LevelEditModel model;
    DesignerPanels panels;
    PlayTest playTest;
    std::optional<ObjectKind> armed;
    View view = View::Above;
    float focusZ = 20.0f;     // the stretch of road in view
    float height = 30.0f;     // of the camera above the road, seen from above
    unsigned shownRevision = 0;
    bool playing = false;
    bool onDisk = false;
    bool ready = false;        // said once the first frames are drawn       // the file exists: opened from it or saved to it
    bool mouseOnLevel = false; // the press began over the level, not over a panel
    std::string message;
};

} // namespace sf::designer
