/*
 * Holds the level document and carries out edits on it with whole-document snapshots. An edit
 * first checks that it applies, then calls Record to save the state before it, changes the
 * document through LevelObjects, and calls Changed to give the result a new number. That order
 * matters, since a snapshot taken late would hold the edited level. Undo and Redo swap snapshots
 * between the two stacks, and the state number travels with them, serving both as the revision and
 * as the test for unsaved changes.
 */
#include "tools/designer/LevelEditModel.h"

#include <cmath>
#include <limits>

namespace sf::designer {

using game::LevelData;

LevelData LevelEditModel::NewLevel() {
    LevelData level;
    level.levelInfoData = {2, 0};
    // Six parts of 30 end to end cover z 0 to 180, so the finish at 160 lies on the last one,
    // which starts at 150.
    for (int i = 0; i < 6; ++i) level.roadParts.push_back({Vec3(0.0f, 0.0f, kRoadPartLength * static_cast<float>(i))});
    level.finishData = {Vec3(0.0f, 0.0f, 160.0f), game::FinishType::Cross};
    level.tutorials.push_back({Vec3(0.0f, 0.0f, 4.0f)});
    return level;
}

LevelEditModel::LevelEditModel() : document(NewLevel()) {}

// nextState is not reset with the rest, so the replacement gets a number no earlier document had,
// and a view comparing revisions sees a change even when the same file is opened again.
void LevelEditModel::Reset(LevelData level) {
    document = std::move(level);
    selected.reset();
    undoStack.clear();
    redoStack.clear();
    state = ++nextState;
    savedState = state;
    dragging = false;
}

void LevelEditModel::New() { Reset(NewLevel()); }

JsonResult LevelEditModel::Open(const std::string& path) {
    LevelData loaded;
    JsonResult result = LevelData::Load(path, loaded);
    // `loaded` is used only on success, so whatever a failed load left in it never reaches the
    // document.
    Reset(result ? std::move(loaded) : NewLevel());
    return result;
}

void LevelEditModel::Select(std::optional<ObjectRef> ref) {
    // A reference to an object the document doesn't have clears the selection instead of being
    // kept.
    selected = ref && LevelObjects::Exists(document, *ref) ? ref : std::nullopt;
}

Vec3 LevelEditModel::Snap(const Vec3& position) {
    Vec3 snapped;
    // Each axis, height included, goes to the nearest multiple of the grid: 1.23 / 0.1 is about
    // 12.3, which rounds to 12 and gives 1.2.
    for (int i = 0; i < 3; ++i) snapped[i] = std::round(position[i] / kGrid) * kGrid;
    return snapped;
}

void LevelEditModel::Record() {
    undoStack.push_back({document, selected, state});
    // A new edit starts a different future, so the undone states can no longer be reached.
    redoStack.clear();
}

// Takes a fresh number instead of adding one to `state`. After an undo from 5 to 4, the next edit
// becomes 6, not 5, so it can't be mistaken for the old state 5 if that was the one saved.
void LevelEditModel::Changed() { state = ++nextState; }

std::optional<ObjectRef> LevelEditModel::Place(ObjectKind kind, const Vec3& position) {
    if (!LevelObjects::IsPlaceable(kind)) return std::nullopt;
    Record();
    selected = ObjectRef{kind, LevelObjects::Add(document, kind, Snap(position))};
    Changed();
    return selected;
}

bool LevelEditModel::Move(const Vec3& position) {
    // Compared after snapping, so a move that stays within the same grid point leaves no undo
    // step.
    if (!selected || LevelObjects::Position(document, *selected) == Snap(position)) return false;
    Record();
    const bool moved = LevelObjects::SetPosition(document, *selected, Snap(position));
    if (moved) Changed();
    else undoStack.pop_back();
    return moved;
}

void LevelEditModel::BeginDrag() {
    dragging = selected.has_value();
    dragMoved = false;
}

bool LevelEditModel::DragTo(const Vec3& position) {
    if (!dragging || LevelObjects::Position(document, *selected) == Snap(position)) return false;
    if (!dragMoved) Record(); // the whole drag undoes at once
    if (!LevelObjects::SetPosition(document, *selected, Snap(position))) {
        // Only the snapshot pushed by this very call is taken back. Once the drag has moved, the
        // top of the stack is the state before the whole drag and must stay.
        if (!dragMoved) undoStack.pop_back();
        return false;
    }
    dragMoved = true;
    Changed();
    return true;
}

void LevelEditModel::EndDrag() { dragging = false; }

bool LevelEditModel::Rotate(float degreesAboutUp) {
    if (!selected || !LevelObjects::HasRotation(selected->kind)) return false;
    Record();
    Vec3 rotation = LevelObjects::Rotation(document, *selected);
    rotation.y += degreesAboutUp;
    LevelObjects::SetRotation(document, *selected, rotation);
    Changed();
    return true;
}

bool LevelEditModel::Delete() {
    if (!selected || !LevelObjects::IsPlaceable(selected->kind)) return false;
    Record();
    LevelObjects::Remove(document, *selected);
    // The index no longer names the deleted object and could come to mean another. Undo brings the
    // selection back from the snapshot.
    selected.reset();
    Changed();
    return true;
}

bool LevelEditModel::SetField(size_t field, double value) {
    if (!selected) return false;
    const std::vector<FieldValue> before = LevelObjects::Fields(document, *selected);
    if (field >= before.size()) return false;
    Record();
    LevelObjects::SetField(document, *selected, field, value);
    if (LevelObjects::Fields(document, *selected)[field].value == before[field].value) {
        undoStack.pop_back(); // clamped to where it already was: nothing to undo
        return false;
    }
    Changed();
    return true;
}

bool LevelEditModel::StepField(size_t field, int direction) {
    if (!selected) return false;
    const std::vector<FieldValue> fields = LevelObjects::Fields(document, *selected);
    if (field >= fields.size()) return false;
    const FieldValue& f = fields[field];
    // A flag ignores the direction: 0 becomes 1 and 1 becomes 0. Other fields move by their step,
    // so 5 with step 0.5 and direction -1 asks for 4.5, and SetField settles what is kept.
    return SetField(field, f.isFlag ? 1.0 - f.value : f.value + f.step * direction);
}

// Serves both directions: the present state goes onto `to`, and the top of `from` takes its place.
// `from` must not be empty. `back` refers into `from`, so the pop comes last. Because the number
// is restored too, saving at state 7, editing to 8 and undoing gives 7 again, and IsDirty is
// false.
void LevelEditModel::Restore(std::vector<Snapshot>& from, std::vector<Snapshot>& to) {
    to.push_back({document, selected, state});
    Snapshot& back = from.back();
    document = std::move(back.level);
    selected = back.selection;
    state = back.state;
    from.pop_back();
    dragging = false;
}

bool LevelEditModel::Undo() {
    if (undoStack.empty()) return false;
    Restore(undoStack, redoStack);
    return true;
}

bool LevelEditModel::Redo() {
    if (redoStack.empty()) return false;
    Restore(redoStack, undoStack);
    return true;
}

std::optional<ObjectRef> LevelEditModel::PickAt(const Vec3& ground, float radius) const {
    std::optional<ObjectRef> best;
    float bestDistance = std::numeric_limits<float>::max();
    auto consider = [&](ObjectRef ref) {
        const Vec3 at = LevelObjects::Position(document, ref);
        // Height is left out, so an object raised above the road is picked by the spot beneath it.
        // On equal distances the one considered first wins, beginning with the finish.
        const float distance = std::hypot(at.x - ground.x, at.z - ground.z);
        if (distance <= radius && distance < bestDistance) {
            bestDistance = distance;
            best = ref;
        }
    };
    consider({ObjectKind::Finish, 0});
    for (ObjectKind kind : LevelObjects::PlaceableKinds()) {
        if (kind == ObjectKind::RoadPart) continue;
        for (size_t i = 0; i < LevelObjects::Count(document, kind); ++i) consider({kind, i});
    }
    if (best) return best;
    for (size_t i = 0; i < document.roadParts.size(); ++i) {
        const Vec3& start = document.roadParts[i].position;
        // The near end counts and the far end doesn't, so with parts at 0 and 30 a click at z 30
        // picks only the second. `radius` plays no part here, and where parts overlap the earlier
        // in the list wins.
        if (std::abs(ground.x - start.x) <= kRoadHalfWidth && ground.z >= start.z && ground.z < start.z + kRoadPartLength)
            return ObjectRef{ObjectKind::RoadPart, i};
    }
    return std::nullopt;
}

} // namespace sf::designer
