/*
 * Tests the editing model behind the designer: placing, moving, turning, changing fields, picking,
 * undo and redo, and opening files. Edits act on the current selection, which Place sets to the
 * new object, so most tests place something first and then change it. States are compared by their
 * serialised text, which catches any difference that would reach the file. Edits report by their
 * return value whether anything changed, and only a change becomes an undo step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/engine/prefs/TempFolder.h"
#include "tools/designer/LevelEditModel.h"

namespace sf::designer::test {
namespace {

// The whole level as text, used as a snapshot.
std::string Text(const LevelEditModel& model) { return model.level().Serialise(); }

TEST(LevelEditModelTest, EveryKindPlacesMovesTurnsAndDeletesAndEachStepUndoesAndRedoes) {
    for (ObjectKind kind : LevelObjects::PlaceableKinds()) {
        SCOPED_TRACE(LevelObjects::Name(kind));
        LevelEditModel model;
        const size_t before = LevelObjects::Count(model.level(), kind);
        // Holds the level as it was before each edit, beginning with the untouched one, so its
        // size is also the number of undos expected.
        std::vector<std::string> states = {Text(model)};

        // The x of 1.04 is off the grid on purpose and must come out as 1.0.
        const std::optional<ObjectRef> placed = model.Place(kind, {1.04f, 0.0f, 42.0f});
        ASSERT_TRUE(placed);
        EXPECT_EQ(LevelObjects::Count(model.level(), kind), before + 1);
        EXPECT_EQ(model.selection(), placed);
        EXPECT_EQ(LevelObjects::Position(model.level(), *placed), Vec3(1.0f, 0.0f, 42.0f)); // on the grid
        states.push_back(Text(model));

        EXPECT_TRUE(model.Move({-1.5f, 0.0f, 50.0f}));
        EXPECT_EQ(LevelObjects::Position(model.level(), *placed), Vec3(-1.5f, 0.0f, 50.0f));
        states.push_back(Text(model));

        // A kind without rotation refuses the turn, and no state is recorded for it.
        EXPECT_EQ(model.Rotate(90.0f), LevelObjects::HasRotation(kind));
        if (LevelObjects::HasRotation(kind)) {
            states.push_back(Text(model));
            // From 90, a turn of -135 gives -45, which is stored as -45 + 360 = 315.
            EXPECT_TRUE(model.Rotate(-135.0f));
            EXPECT_FLOAT_EQ(LevelObjects::Rotation(model.level(), *placed).y, 315.0f); // kept within 0..360
            states.push_back(Text(model));
        }

        EXPECT_TRUE(model.Delete());
        EXPECT_EQ(LevelObjects::Count(model.level(), kind), before);
        EXPECT_FALSE(model.selection());
        const std::string last = Text(model);

        // The decrement sits in the condition, so the unsigned index runs from size - 1 down to 0
        // without wrapping. A kind that turns has five edits and five undos, any other three.
        for (size_t i = states.size(); i-- > 0;) {
            ASSERT_TRUE(model.Undo());
            EXPECT_EQ(Text(model), states[i]) << "undo to state " << i;
        }
        EXPECT_FALSE(model.Undo());
        // Starts at 1, as the undos have already brought back state 0.
        for (size_t i = 1; i < states.size(); ++i) {
            ASSERT_TRUE(model.Redo());
            EXPECT_EQ(Text(model), states[i]) << "redo to state " << i;
        }
        // One more redo repeats the deletion, whose result is kept in last and not in the list.
        ASSERT_TRUE(model.Redo());
        EXPECT_EQ(Text(model), last);
        EXPECT_FALSE(model.Redo());
    }
}

// Ten moves, z = 31 to 40, each change the level, yet the single Undo afterwards must go back to
// where the drag began.
TEST(LevelEditModelTest, ADragIsOneStepAndANewEditDropsTheRedos) {
    LevelEditModel model;
    model.Place(ObjectKind::MathGates, {0, 0, 30});
    const std::string placed = Text(model);
    model.BeginDrag();
    for (float z = 31; z <= 40; z += 1) EXPECT_TRUE(model.DragTo({0, 0, z}));
    EXPECT_FALSE(model.DragTo({0, 0, 40})); // no move, no change
    model.EndDrag();
    EXPECT_FALSE(model.DragTo({0, 0, 60})); // the drag is over
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(Text(model), placed);

    // Undoing the drag left it open to redo; placing something new must discard that.
    model.Place(ObjectKind::Sign, {3, 0, 10});
    EXPECT_FALSE(model.CanRedo());
}

TEST(LevelEditModelTest, FieldsStayWithinTheirRangesAndAnEditThatChangesNothingIsNoStep) {
    struct Case {
        ObjectKind kind;
        // Index into the list that LevelObjects::Fields returns for the kind.
        size_t field;
        double set;
        double expected;
    };
    const Case cases[] = {
        {ObjectKind::MathGates, 0, 5000, 1000},      // gate values within ±1000
        {ObjectKind::MathGates, 1, -7.4, -7},        // whole numbers
        {ObjectKind::BreakableObstacle, 0, -5, 0},   // health from 0
        {ObjectKind::BreakableObstacle, 2, 12, 10},  // reward types 0..10
        {ObjectKind::Obstacle, 0, -4, 0},            // four models
        {ObjectKind::EscapingGiant, 0, 2.5, 2.5},    // a size may be a fraction
        {ObjectKind::JumpRamp, 1, 30, 10},           // jump time up to 10 s
        {ObjectKind::SkinCase, 2, 100, 99},
    };
    for (const Case& c : cases) {
        LevelEditModel model;
        const ObjectRef ref = *model.Place(c.kind, {0, 0, 20});
        // Returns true only if the level changed, so each expected value must differ from what a
        // newly placed object has.
        EXPECT_TRUE(model.SetField(c.field, c.set));
        EXPECT_DOUBLE_EQ(LevelObjects::Fields(model.level(), ref)[c.field].value, c.expected)
            << LevelObjects::Name(c.kind) << " field " << c.field;
        const std::string set = Text(model);
        EXPECT_FALSE(model.SetField(c.field, c.set)); // clamped to where it already is
        // One undo must already change the text. Had the repeated SetField been recorded as a
        // step, this undo would only take back that one and the text would still equal set.
        ASSERT_TRUE(model.Undo());
        EXPECT_NE(Text(model), set);
    }
}

TEST(LevelEditModelTest, StepsFlipFlagsAndTheLevelAndFinishAreEditedButNeverRemoved) {
    LevelEditModel model;
    const ObjectRef gates = *model.Place(ObjectKind::MathGates, {0, 0, 30});
    // The steps below address fields by number, so this makes sure that field 2 is the left gate's
    // flag.
    ASSERT_EQ(LevelObjects::Fields(model.level(), gates)[2].name, "Left gate");
    EXPECT_TRUE(model.StepField(2, +1));
    EXPECT_FALSE(model.level().mathGates.back().isLeftGateActive);
    // The gate value goes down by one, to 4.
    EXPECT_TRUE(model.StepField(0, -1));
    EXPECT_EQ(model.level().mathGates.back().leftGateValue, 4);

    // The level itself and the finish are selected like objects, with index 0, and share the field
    // editing.
    model.Select(ObjectRef{ObjectKind::Level, 0});
    EXPECT_TRUE(model.StepField(1, +1)); // the theme
    EXPECT_EQ(model.level().levelInfoData.environmentIndex, 1);
    EXPECT_FALSE(model.Move({0, 0, 10})); // the level has no place
    EXPECT_FALSE(model.Delete());

    model.Select(ObjectRef{ObjectKind::Finish, 0});
    EXPECT_TRUE(model.StepField(0, -1));
    EXPECT_EQ(model.level().finishData.finishType, game::FinishType::Breakable);
    EXPECT_TRUE(model.Move({0, 0, 200}));
    EXPECT_FALSE(model.Delete());
    EXPECT_FALSE(model.Rotate(90));

    // The finish was selected until now, so a reference to nothing clears the selection and does
    // not keep the old one.
    model.Select(ObjectRef{ObjectKind::Sign, 5}); // no such sign
    EXPECT_FALSE(model.selection());
}

// Dirty means being away from the saved state, not having edited since: undoing past the save
// makes the model dirty, and redoing back to it makes it clean. Saving keeps the undo history,
// while New drops it.
TEST(LevelEditModelTest, DirtyUntilSavedAndAgainAfterAnUndoPastTheSave) {
    LevelEditModel model;
    EXPECT_FALSE(model.IsDirty());
    model.Place(ObjectKind::Money, {0, 0.5f, 12});
    EXPECT_TRUE(model.IsDirty());
    model.MarkSaved();
    EXPECT_FALSE(model.IsDirty());
    model.Undo();
    EXPECT_TRUE(model.IsDirty());
    model.Redo();
    EXPECT_FALSE(model.IsDirty());
    model.New();
    EXPECT_FALSE(model.IsDirty());
    EXPECT_FALSE(model.CanUndo());
}

TEST(LevelEditModelTest, PicksTheNearestObjectAndTheRoadOnlyWhereNothingElseLies) {
    LevelEditModel model; // road parts every 30 from 0, finish at 160, a tutorial at 4
    const ObjectRef near = *model.Place(ObjectKind::CollectableStickman, {1.5f, 0, 40});
    const ObjectRef far = *model.Place(ObjectKind::BreakableObstacle, {-1.5f, 0, 40});
    // The point is about 0.71 from the stickman and 2.55 from the obstacle, so only the stickman
    // is within 1.6.
    EXPECT_EQ(model.PickAt({1.0f, 0, 40.5f}, 1.6f), near);
    EXPECT_EQ(model.PickAt({-1.2f, 0, 39.5f}, 1.6f), far);
    EXPECT_EQ(model.PickAt({0, 0, 160.3f}, 1.6f), (ObjectRef{ObjectKind::Finish, 0}));
    // Part 2 covers z = 60 to 90. The road is hit anywhere on its surface, even though this point
    // is 15 from the part's position, far outside the pick radius.
    EXPECT_EQ(model.PickAt({2.0f, 0, 75.0f}, 1.6f), (ObjectRef{ObjectKind::RoadPart, 2}));
    EXPECT_FALSE(model.PickAt({5.0f, 0, 75.0f}, 1.6f)); // beside the road
    EXPECT_FALSE(model.PickAt({0, 0, 400.0f}, 1.6f));   // past its end
}

TEST(LevelEditModelTest, AFileThatCannotBeReadOpensAsAnErrorOverANewLevel) {
    TempFolder folder;
    // Writes one case and returns its full path, so the list below can hold paths only.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    };
    // A folder with a file's name: the path exists but cannot be read as a file.
    std::filesystem::create_directory(folder / "folder.json");
    // The binary case passes its length because a zero byte would otherwise end the string at
    // once. The huge one holds 2 << 20 = 2097152 spaces, valid JSON that is refused for its size.
    const std::string cases[] = {
        write("syntax.json", "{\"RoadParts\": [ {\"Position\": "),
        write("types.json", "{\"RoadParts\": \"many\"}"),
        write("range.json", "{\"MathGates\": [{\"LeftGateValue\": 99999999}]}"),
        write("nan.json", "{\"Signs\": [{\"Position\": {\"x\": 1e999}}]}"),
        write("binary.json", std::string("\x00\xff\xfe{", 4)),
        write("huge.json", "{\"Signs\": [" + std::string(2u << 20, ' ') + "]}"),
        folder / "folder.json",
        folder / "missing.json",
    };
    for (const std::string& path : cases) {
        LevelEditModel model;
        // An edit made beforehand shows that a failed Open still replaces the level and clears the
        // undo history.
        model.Place(ObjectKind::Sign, {3, 0, 10});
        const JsonResult opened = model.Open(path);
        EXPECT_FALSE(opened) << path;
        EXPECT_NE(opened.error.find(path), std::string::npos) << opened.error;
        EXPECT_EQ(Text(model), LevelEditModel::NewLevel().Serialise()) << path;
        EXPECT_FALSE(model.CanUndo());
    }
    LevelEditModel model;
    // The counterpart to the cases above: a proper level file opens without error.
    ASSERT_TRUE(model.Open(SF_SOURCE_DIR "/tests/fixtures/content/LevelsData/7.json"));
    EXPECT_FALSE(model.level().jumpRamps.empty());
}

} // namespace
} // namespace sf::designer::test
