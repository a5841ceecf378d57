#pragma once
// The designer's edit model, apart from any window: the level document being edited, the
// selected object, the edit operations and their undo and redo. Every operation that changes
// the document is one undo step; a drag, however many moves it makes, is one step too.

#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonResult.h"
#include "game/core/LevelData.h"
#include "tools/designer/LevelObjects.h"

namespace sf::designer {

class LevelEditModel {
public:
    static constexpr float kGrid = 0.1f;          // scene units placed positions snap to
    static constexpr float kRoadPartLength = 30.0f; // a road part runs this far from its position
    static constexpr float kRoadHalfWidth = 3.0f;

    // A short straight road with its finish: where a new level starts.
    [[nodiscard]] static game::LevelData NewLevel();

    LevelEditModel();

    // Replace the document; the history is cleared and the new document counts as saved.
    void New();
    // On failure the document is a new level and the result says why.
    [[nodiscard]] JsonResult Open(const std::string& path);

    [[nodiscard]] const game::LevelData& level() const noexcept { return document; }
    [[nodiscard]] const std::optional<ObjectRef>& selection() const noexcept { return selected; }
    void Select(std::optional<ObjectRef> ref);

    // The edits; each returns whether it changed the document.
    std::optional<ObjectRef> Place(ObjectKind kind, const Vec3& position);
    bool Move(const Vec3& position);
    void BeginDrag();
    bool DragTo(const Vec3& position);
    void EndDrag();
    bool Rotate(float degreesAboutUp);
    bool Delete();
    bool SetField(size_t field, double value);
    // Adds one step of the field (`direction` +1 or -1); a flag flips.
    bool StepField(size_t field, int direction);

    bool Undo();
    bool Redo();
    [[nodiscard]] bool CanUndo() const noexcept { return !undoStack.empty(); }
    [[nodiscard]] bool CanRedo() const noexcept { return !redoStack.empty(); }

    [[nodiscard]] bool IsDirty() const noexcept { return state != savedState; }
    void MarkSaved() noexcept { savedState = state; }
    // Changes whenever the document does (edits, undo, redo, open): the view rebuilds on it.
    [[nodiscard]] unsigned revision() const noexcept { return state; }

    // The object nearest `ground` (on the road plane) within `radius`; a road part only where
    // nothing smaller lies, anywhere over its stretch of road.
    [[nodiscard]] std::optional<ObjectRef> PickAt(const Vec3& ground, float radius) const;

    [[nodiscard]] static Vec3 Snap(const Vec3& position);

private:
    struct Snapshot {
        game::LevelData level;
        std::optional<ObjectRef> selection;
        unsigned state;
    };

    void Record(); // the state before an edit, onto the undo stack
    void Changed();
    void Restore(std::vector<Snapshot>& from, std::vector<Snapshot>& to);
    void Reset(game::LevelData level);

    game::LevelData document;
    std::optional<ObjectRef> selected;
    std::vector<Snapshot> undoStack;
    std::vector<Snapshot> redoStack;
    unsigned state = 0;
    unsigned savedState = 0;
    unsigned nextState = 0;
    bool dragging = false;
    bool dragMoved = false;
};

} // namespace sf::designer
