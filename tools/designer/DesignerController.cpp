/*
 * Runs the level editor's frame loop: input changes the edit model, and the scene is built anew
 * from the model whenever its revision moves on. Panels and keys share the same actions, and each
 * leaves a message for the status line. Save and Play both rebuild first, then read the level back
 * out of the scene through the reader. While a play test runs, Update does nothing but wait for
 * the game to end.
 */
#include "tools/designer/DesignerController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/core/TemplateParts.h"
#include "game/level/EnvironmentManager.h"
#include "game/level/LevelGenerator.h"
#include "game/level/PrefabDataReader.h"
#include "tools/designer/LevelExport.h"

namespace sf::designer {
namespace {

constexpr float kPickRadius = 1.6f;  // scene units around an object that select it
constexpr float kScrollStep = 5.0f;  // scene units a key press moves the view along the road
constexpr float kTurnStep = 90.0f;   // degrees R turns; Shift+R turns back by a smaller step
constexpr float kFineTurn = 15.0f;
constexpr int kFramesBeforeReady = 2;

bool Control() { return Input::GetKey(Key::LeftControl) || Input::GetKey(Key::RightControl); }
bool Shift() { return Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift); }

} // namespace

void DesignerController::Start() {
    panels.Build(scene(), {[this](ObjectKind kind) { Arm(kind); },
                           [this](size_t field, int direction) {
                               // With nothing selected, the field buttons act on the level's own
                               // settings.
                               if (!model.selection()) model.Select(ObjectRef{ObjectKind::Level, 0});
                               model.StepField(field, direction);
                           },
                           [this](const std::string& name) { Tool(name); }});
    const std::string& path = options.levelPath;
    // Kept apart from the model's dirty state: a new level may have no edits yet and still not be
    // in any file.
    onDisk = std::filesystem::exists(path);
    if (!onDisk) {
        model.New();
        message = "New level: " + path + " is written when you save.";
    } else if (const JsonResult opened = model.Open(path); !opened) {
        onDisk = false; // what is on show is not what the file holds
        message = "Could not open " + path + ": a new level instead; a save writes it over the file.";
        Log::Error("level could not load: " + opened.error);
        panels.ShowOpenError(opened.error);
    } else {
        message = "Opened " + path;
    }
    Log::Info("designer: " + message);
    Rebuild();
}

// Choosing the armed kind again disarms it.
void DesignerController::Arm(ObjectKind kind) {
    armed = armed == kind ? std::nullopt : std::optional(kind);
    message = armed ? std::string("Click the road to place: ") + LevelObjects::Name(kind) : std::string();
    if (armed) Log::Info(std::string("designer: placing ") + LevelObjects::Name(kind));
}

// The model's calls return whether anything happened, which picks the message. No rebuild is
// needed here, as Update notices the new revision; an unknown name does nothing.
void DesignerController::Tool(const std::string& name) {
    if (name == "UNDO") message = model.Undo() ? "Undone." : "Nothing to undo.";
    else if (name == "REDO") message = model.Redo() ? "Redone." : "Nothing to redo.";
    else if (name == "ROTATE") message = model.Rotate(kTurnStep) ? "Turned." : "This object does not turn.";
    else if (name == "DELETE") message = model.Delete() ? "Deleted." : "Select something that can be deleted.";
    else if (name == "VIEW") ToggleView();
    else if (name == "PLAY") Play();
    else if (name == "SAVE") Save();
    else if (name == "LEVEL") model.Select(ObjectRef{ObjectKind::Level, 0});
}

void DesignerController::Save() {
    game::PrefabDataReader* r = reader.Get();
    if (!r) return;
    Rebuild(); // a fresh build: the one on show may have run frames that moved its objects
    const std::string error = LevelExport::Write(*r, options.levelPath);
    if (!error.empty()) {
        message = "NOT SAVED: " + error;
        Log::Error("level not saved: " + error);
        // Leaving before MarkSaved keeps the level marked as not saved after a failed write.
        return;
    }
    model.MarkSaved();
    onDisk = true;
    message = "Saved " + options.levelPath;
    Log::Info("level saved to " + options.levelPath);
}

// Hands the game the level as it stands in the editor, unsaved edits included, and leaves the
// level file and its saved state alone.
void DesignerController::Play() {
    game::LevelGenerator* g = generator.Get();
    game::PrefabDataReader* r = reader.Get();
    if (!g || !r || playing) return;
    Rebuild();
    // The scan collects the freshly built objects, so it must come between the rebuild and
    // Serialise.
    r->Scan();
    std::string text;
    if (!r->Serialise(text)) {
        message = "Cannot play: " + r->lastError();
        return;
    }
    const std::string error = playTest.Start(options.gameProgram, Application::contentFolder(), text, options.gameFlags);
    // Start returns an error text, and an empty one means the game is running.
    playing = error.empty();
    message = playing ? "Playing the level in the game; close its window to come back." : "Cannot play: " + error;
}

void DesignerController::ToggleView() {
    view = view == View::Above ? View::Game : View::Above;
    message = view == View::Above ? "Seen from above." : "Seen by the game's camera.";
}

void DesignerController::Update() {
    // The first frame compiles the shaders and can take seconds; scripts wait for this line.
    if (!ready && Time::frameCount() > kFramesBeforeReady) {
        ready = true;
        Log::Info("designer: ready");
    }
    if (playing) {
        // Keys, mouse and panels all rest until the game closes, so the level can't change
        // meanwhile.
        if (playTest.IsRunning()) return;
        playing = false;
        message = "Back from the game (it ended with code " + std::to_string(playTest.exitCode()) + ").";
    }
    HandleKeys();
    HandleMouse();
    // Comes after all input, so several edits in one frame cost one rebuild, and before the
    // marker, which is placed from the same model.
    if (model.revision() != shownRevision) Rebuild();
    PlaceMarker();
    PlaceCamera();
    panels.Refresh(model, armed, StatusLine());
}

void DesignerController::OnDestroy() {
    if (model.IsDirty()) Log::Warning("designer: closed with changes not saved; " + options.levelPath + " is as it was");
}

void DesignerController::HandleKeys() {
    if (Control()) {
        if (Input::GetKeyDown(Key::Z)) Tool(Shift() ? "REDO" : "UNDO");
        if (Input::GetKeyDown(Key::Y)) Tool("REDO");
        if (Input::GetKeyDown(Key::S)) Save();
        // Plain keys must not see a Ctrl combination: Ctrl+S would otherwise also scroll the view
        // back through S.
        return;
    }
    // Turns the model directly because Tool's ROTATE knows only the 90 degree step; with Shift it
    // is 15 degrees the other way.
    if (Input::GetKeyDown(Key::R)) message = model.Rotate(Shift() ? -kFineTurn : kTurnStep) ? "Turned." : "This object does not turn.";
    if (Input::GetKeyDown(Key::X) || Input::GetKeyDown(Key::Backspace)) Tool("DELETE");
    if (Input::GetKeyDown(Key::Tab)) ToggleView();
    if (Input::GetKeyDown(Key::P)) Play();
    if (Input::GetKeyDown(Key::Escape)) {
        armed.reset();
        model.Select(std::nullopt);
    }
    if (Input::GetKeyDown(Key::W) || Input::GetKeyDown(Key::Up)) focusZ += kScrollStep;
    if (Input::GetKeyDown(Key::S) || Input::GetKeyDown(Key::Down)) focusZ -= kScrollStep;
    // Height stays between 12 and 120: from 15 a press gives 12, not 9. It affects only the view
    // from above.
    if (Input::GetKeyDown(Key::Q)) height = std::max(12.0f, height - 6.0f);
    if (Input::GetKeyDown(Key::E)) height = std::min(120.0f, height + 6.0f);
}

// Gives the point where the pointer's ray meets the plane y = 0, or nothing without a camera or
// when the ray doesn't go down.
std::optional<Vec3> DesignerController::PointerOnRoad() const {
    const Camera* c = camera.Get();
    if (!c) return std::nullopt;
    const Ray ray = c->ScreenPointToRay(Input::mousePosition());
    if (ray.direction.y >= -1e-4f) return std::nullopt; // looking above the horizon
    // The distance at which y reaches 0: from a height of 7.5 with direction y of -0.5 it is 15.
    // The check above keeps the divisor away from 0 and the distance positive.
    return ray.GetPoint(-ray.origin.y / ray.direction.y);
}

void DesignerController::HandleMouse() {
    if (Input::GetMouseButtonDown(MouseButton::Left)) {
        // Decided once at the press and kept until release, so a drag begun on a panel never moves
        // an object when it slides onto the road.
        mouseOnLevel = !ui::EventSystem::IsPointerOverUI();
        const std::optional<Vec3> at = PointerOnRoad();
        if (!mouseOnLevel || !at) return;
        if (armed) {
            // The position is read back from the model, so the log tells where the object stands
            // and not just where the click was.
            const Vec3 placed = LevelObjects::Position(model.level(), *model.Place(*armed, *at));
            Log::Info(std::string("designer: placed ") + LevelObjects::Name(*armed) + " at x " + std::to_string(placed.x) +
                      " z " + std::to_string(placed.z));
            message = std::string("Placed: ") + LevelObjects::Name(*armed) + (Shift() ? "" : ". Shift+click places more.");
            // Holding Shift keeps the kind armed for the next click.
            if (!Shift()) armed.reset();
            return;
        }
        // Selecting comes before BeginDrag so that the drag starts with the object just picked.
        model.Select(model.PickAt(*at, kPickRadius));
        model.BeginDrag();
        return;
    }
    if (Input::GetMouseButton(MouseButton::Left) && mouseOnLevel) {
        if (const std::optional<Vec3> at = PointerOnRoad()) {
            // Objects keep their height above the road while they are dragged.
            const Vec3 start = model.selection() ? LevelObjects::Position(model.level(), *model.selection()) : Vec3(0.0f);
            model.DragTo({at->x, start.y, at->z});
        }
    }
    // Runs for every release, including one whose press was on a panel, so no drag state outlives
    // the button.
    if (Input::GetMouseButtonUp(MouseButton::Left)) {
        model.EndDrag();
        mouseOnLevel = false;
    }
}

// Replaces the level in the scene with one built from the model, then adds the labels and the
// theme. Without a generator it returns before noting the revision, so Update tries again on the
// next frame.
void DesignerController::Rebuild() {
    game::LevelGenerator* g = generator.Get();
    if (!g) return;
    LevelExport::Build(model.level(), *g);
    // Without this Update would rebuild on every frame.
    shownRevision = model.revision();
    if (GameObject* root = g->_baseLevelObject.Get()) Annotate(*root);
    if (game::EnvironmentManager* e = environment.Get()) {
        // Only the chosen theme's scenery shows, as in the game.
        for (const game::EnvironmentData& theme : e->environmentDatas)
            if (GameObject* scenery = theme.environmentObject.Get()) scenery->SetActive(false);
        // Comes after all scenery is switched off, so a theme shown earlier doesn't stay on beside
        // the new one.
        e->SelectEnvironment(model.level().levelInfoData.environmentIndex);
    }
}

// Adds a label for each active gate half, 1.5 to the left or right of the pair and 3.6 above it. A
// value of 5 reads "+5"; a negative one brings its own sign.
void DesignerController::Annotate(GameObject& levelRoot) const {
    // Gate values stand upright in the game; from above they need labels of their own.
    for (const game::MathGateData& gates : model.level().mathGates)
        for (const auto& [side, value, shown] : {std::tuple{-1.5f, gates.leftGateValue, gates.isLeftGateActive},
                                                 std::tuple{1.5f, gates.rightGateValue, gates.isRightGateActive}})
            if (shown)
                game::TemplateParts::AddLabel(levelRoot, "Gate Note", (value >= 0 ? "+" : "") + std::to_string(value),
                                              gates.position + Vec3(side, 3.6f, 0.0f), 1.1f);
}

// Sets fog, field of view and pose in both branches on every frame, so switching views leaves
// nothing over from the other.
void DesignerController::PlaceCamera() {
    Camera* c = camera.Get();
    if (!c) return;
    RenderSettings& render = scene().System<RenderSettings>();
    if (view == View::Above) {
        // Fog hides what is far away, and from above the whole road may be up to 120 units off.
        render.fog = false;
        c->fieldOfView = 50.0f;
        c->transform().SetPositionAndRotation({0.0f, height, focusZ}, EulerToQuat({90.0f, 0.0f, 0.0f}));
    } else {
        render.fog = true;
        c->fieldOfView = 60.0f;
        // Stands 14 behind the focus at 7.5 up. Tilted down 24 degrees, its centre line meets the
        // road about 16.8 ahead, some 2.8 past focusZ.
        c->transform().SetPositionAndRotation({0.0f, 7.5f, focusZ - 14.0f}, EulerToQuat({24.0f, 0.0f, 0.0f}));
    }
}

void DesignerController::PlaceMarker() {
    GameObject* m = marker.Get();
    if (!m) return;
    const std::optional<ObjectRef>& selected = model.selection();
    // The level as a whole can be selected but has no place to mark.
    const bool shown = selected && selected->kind != ObjectKind::Level;
    m->SetActive(shown);
    if (!shown) return;
    Vec3 at = LevelObjects::Position(model.level(), *selected);
    Vec3 size(2.6f, 1.0f, 2.6f);
    if (selected->kind == ObjectKind::RoadPart) {
        // A road part's position is its near end, so half a length moves the marker to the middle.
        at.z += LevelEditModel::kRoadPartLength * 0.5f;
        size = {LevelEditModel::kRoadHalfWidth * 2.0f + 0.6f, 1.0f, LevelEditModel::kRoadPartLength};
    }
    // Lies just above the road at y = 0 whatever the object's own height, so the two surfaces
    // don't flicker through each other.
    m->transform().SetPosition({at.x, 0.02f, at.z});
    m->transform().SetLocalScale(size);
}

std::string DesignerController::StatusLine() const {
    std::string line = std::filesystem::path(options.levelPath).filename().string();
    // Either reason is enough: edits since the last save, or a level the file doesn't hold, as
    // after a failed open.
    if (model.IsDirty() || !onDisk) line += "  <color=#ffb020><b>NOT SAVED</b></color>";
    else line += "  saved";
    line += view == View::Above ? "   view: above" : "   view: game camera";
    if (!message.empty()) line += "\n" + message;
    return line;
}

} // namespace sf::designer
