#pragma once
// The designer's screen around the level view: the palette of object kinds on the left, the
// tool bar and status line on top, the inspector of the selected object (or of the level's own
// settings) on the right, and the panel that says a file could not be opened.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "tools/designer/LevelObjects.h"

namespace sf {
class Scene;
class GameObject;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace sf

namespace sf::designer {

class LevelEditModel;

// What the panels' controls ask for; the controller fills these in.
struct DesignerActions {
    std::function<void(ObjectKind)> arm;           // a palette entry: place this kind next
    std::function<void(size_t, int)> stepField;    // a field's - or + (or a flag's toggle)
    std::function<void(const std::string&)> tool;  // "UNDO", "REDO", "ROTATE", "DELETE", "VIEW", "PLAY", "SAVE", "LEVEL"
};

class DesignerPanels {
public:
    static constexpr float kPaletteWidth = 250.0f; // canvas units of the 1280 x 800 layout
    static constexpr float kInspectorWidth = 330.0f;
    static constexpr size_t kFieldRows = 5; // the most fields any record has

    void Build(Scene& scene, DesignerActions actions);
    // Redraws what changed: the armed palette entry, the inspector's values, the status line.
    void Refresh(const LevelEditModel& model, std::optional<ObjectKind> armed, const std::string& status);
    void ShowOpenError(const std::string& detail);

private:
    struct FieldRow {
        Ref<GameObject> row;
        Ref<ui::Text> label;
        Ref<ui::Button> minus;
        Ref<ui::Button> plus;
    };

    void BuildPalette(GameObject& canvas);
    void BuildToolBar(GameObject& canvas);
    void BuildInspector(GameObject& canvas);

    DesignerActions actions;
    std::vector<std::pair<ObjectKind, Ref<ui::Button>>> palette;
    std::vector<FieldRow> rows;
    Ref<ui::Text> title;
    Ref<ui::Text> placement;
    Ref<ui::Text> status;
    Ref<GameObject> errorPanel;
    Ref<GameObject> canvasObject;
};

} // namespace sf::designer
