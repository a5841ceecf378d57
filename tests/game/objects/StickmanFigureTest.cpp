/*
 * Checks the jointed stickman figure: its bone hierarchy, shared material, animation clips, poses
 * read from JSON and its use as a collectable. SetUp loads an empty scene, and most tests add
 * figures with NewFigure, which hands back the root and, on request, the animator. The tests then
 * either advance the animator by hand or run whole frames, and look bones up by name to see how
 * they moved. The last test gets its figure from the level templates instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/json/Json.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/level/LevelGenerator.h"
#include "game/objects/PoseDef.h"
#include "game/objects/StickmanClips.h"
#include "game/objects/StickmanFigure.h"
#include "game/templates/LevelTemplates.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

const Color kBlue = Color::FromBytes(40, 120, 255);

class StickmanFigureTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SceneManager::Register("Figures", [](Scene&) {});
        SceneManager::LoadScene("Figures");
        SceneManager::EndFrame();
    }
    static Scene& scene() { return *SceneManager::activeScene(); }
    // The animator pointer is an optional output: it is filled when the caller passes an address
    // and skipped when it is null.
    static GameObject& NewFigure(Animator** animator = nullptr, float scale = 1.0f) {
        GameObject& root = scene().CreateGameObject("Stickman");
        Animator& a = StickmanFigure::Build(root, kBlue, scale);
        if (animator) *animator = &a;
        return root;
    }
    // Lists a parent before its children and siblings in child order. The rig test compares this
    // sequence directly with kBones, so changing the walk would break it.
    static void Collect(const Transform& t, std::vector<std::string>& names) {
        names.push_back(t.gameObject().name());
        for (size_t i = 0; i < t.childCount(); ++i) Collect(t.GetChild(i), names);
    }
    // Walks down from "Hips" with an explicit stack until the name matches. An unknown name
    // records a test failure and returns the hips, so the caller still gets a valid reference.
    static const Transform& Bone(const GameObject& root, std::string_view name) {
        // Relies on the model being the first child of the root; a figure with another child in
        // front of it would be searched in the wrong place.
        const Transform* rig = root.transform().GetChild(0).Find("Hips");
        if (name == "Hips") return *rig;
        std::vector<const Transform*> stack{rig};
        while (!stack.empty()) {
            const Transform* t = stack.back();
            stack.pop_back();
            if (t->gameObject().name() == name) return *t;
            for (size_t i = 0; i < t->childCount(); ++i) stack.push_back(&t->GetChild(i));
        }
        ADD_FAILURE() << "no bone " << name;
        return *rig;
    }
};

TEST_F(StickmanFigureTest, TheRigListsTheBonesInHierarchyOrderUnderTheModel) {
    Animator* animator = nullptr;
    GameObject& root = NewFigure(&animator);
    scene().CreateGameObject("Label", &root.transform()); // a later child stays after the model
    Transform& model = root.transform().GetChild(0);
    EXPECT_EQ(model.gameObject().name(), "Model");
    EXPECT_EQ(&animator->gameObject(), &model.gameObject());
    std::vector<std::string> names;
    Collect(*model.Find("Hips"), names);
    // The form of std::equal with four iterators also compares lengths, so a missing or extra bone
    // fails as well as one out of order.
    EXPECT_TRUE(std::equal(names.begin(), names.end(), StickmanFigure::kBones.begin(), StickmanFigure::kBones.end()));
    EXPECT_EQ(animator->boneCount(), StickmanFigure::kBones.size());
    EXPECT_EQ(animator->currentClipName(), "Idle");
    for (const char* clip : {"Idle", "Run", "Dance"}) EXPECT_TRUE(animator->HasClip(clip)) << clip;
}

TEST_F(StickmanFigureTest, FiguresOfOneColourShareOneMaterial) {
    const GameObject& a = NewFigure();
    const GameObject& b = NewFigure();
    const auto* bodyA = a.GetComponentInChildren<SkinnedMeshRenderer>();
    const auto* bodyB = b.GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_TRUE(bodyA && bodyB);
    // Compares the material itself, not its colour: two separate blue materials would fail here.
    EXPECT_EQ(bodyA->sharedMaterial(), bodyB->sharedMaterial());
    EXPECT_EQ(bodyA->partList().size(), StickmanFigure::kBones.size());
    EXPECT_EQ(bodyA->sharedMaterial()->color, kBlue);
}

TEST_F(StickmanFigureTest, EveryClipKeepsTheFeetOnTheRoadAndTheFigureMoving) {
    struct Case {
        const char* clip;
        float highestFoot; // units the lowest point may rise above the road
    };
    // A new figure is built for each clip and destroyed at the end, so no pose carries over from
    // one clip to the next. Run is allowed a higher lowest point, 0.25 against 0.05, because both
    // feet may leave the road in mid-stride.
    for (const Case& c : {Case{"Idle", 0.05f}, Case{"Run", 0.25f}, Case{"Dance", 0.05f}}) {
        Animator* animator = nullptr;
        GameObject& root = NewFigure(&animator);
        ASSERT_TRUE(animator->Play(c.clip));
        const auto* body = root.GetComponentInChildren<SkinnedMeshRenderer>();
        const Transform& hand = Bone(root, "Hand.L");
        // The starting values lie far outside any real height, so the first sample replaces both.
        float lowest = 1e9f;
        float highest = -1e9f;
        float handTravel = 0.0f;
        Vec3 lastHand = hand.position();
        for (int i = 0; i < 60; ++i) {
            // 60 steps of 1/60 s play one second of the clip. The animator is advanced directly,
            // without running whole frames of the scene.
            animator->Advance(1.0f / 60.0f);
            const float bottom = body->worldBounds().min.y;
            lowest = std::min(lowest, bottom);
            highest = std::max(highest, bottom);
            // Adds up the path instead of measuring from start to end, since a looping clip can
            // bring the hand back to where it began.
            handTravel += glm::length(hand.position() - lastHand);
            lastHand = hand.position();
        }
        EXPECT_GT(lowest, -0.08f) << c.clip << " sinks into the road";
        EXPECT_LT(highest, c.highestFoot) << c.clip << " floats above the road";
        EXPECT_GT(handTravel, 0.05f) << c.clip << " stands still";
        scene().Destroy(root);
    }
}

TEST_F(StickmanFigureTest, ATriggerTurnsTheIdlerIntoARunner) {
    Animator* animator = nullptr;
    GameObject& root = NewFigure(&animator);
    Frames(10);
    animator->SetTrigger("Run");
    // Leaves time for the change from Idle to Run before the clip name and the leg are read.
    Frames(30);
    EXPECT_EQ(animator->currentClipName(), "Run");
    // This is the size of the whole rotation in degrees, without a direction. Two readings 8
    // frames apart must differ by more than 10 degrees, which a leg held still could not do.
    const float thighSwing = glm::degrees(glm::angle(Bone(root, "UpperLeg.L").localRotation()));
    Frames(8); // about a quarter cycle on
    const float laterSwing = glm::degrees(glm::angle(Bone(root, "UpperLeg.L").localRotation()));
    EXPECT_GT(std::abs(thighSwing - laterSwing), 10.0f);
}

TEST_F(StickmanFigureTest, APoseReadFromJsonTurnsTheBonesItNames) {
    // The rig has no "Tail", so ApplyPose has to pass over that entry, turn the other two bones
    // and return 2.
    PoseDef pose;
    const JsonResult read = Json::Parse(R"({"name": "Hold", "bones": [
        {"bone": "UpperArm.R", "euler": {"x": -90, "y": 0, "z": 0}},
        {"bone": "Tail", "euler": {"x": 10, "y": 0, "z": 0}},
        {"bone": "Head", "euler": {"x": 0, "y": 30, "z": 0}}]})", pose, "pose");
    ASSERT_TRUE(read.ok()) << read.error;
    Animator* animator = nullptr;
    GameObject& root = NewFigure(&animator);
    // A running animator would write its clip over the bones again. With it disabled, the head
    // must still be at 30 degrees after the three frames at the end.
    animator->SetEnabled(false);
    Transform& rig = *root.transform().GetChild(0).Find("Hips");
    EXPECT_EQ(StickmanFigure::ApplyPose(rig, pose), 2);
    EXPECT_NEAR(std::abs(glm::dot(Bone(root, "UpperArm.R").localRotation(), EulerToQuat({-90, 0, 0}))), 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(Bone(root, "Head").localRotation(), EulerToQuat({0, 30, 0}))), 1.0f, 1e-5f);
    Frames(3);
    EXPECT_NEAR(std::abs(glm::dot(Bone(root, "Head").localRotation(), EulerToQuat({0, 30, 0}))), 1.0f, 1e-5f);
}

TEST_F(StickmanFigureTest, TheCollectableStickmanOnTheRoadIsAnIdlingFigure) {
    LevelGenerator& generator = scene().CreateGameObject("Generator").AddComponent<LevelGenerator>();
    // Fills in the generator's prefabs, so it has to run before the collectable is instantiated
    // from one of them.
    LevelTemplates::Supply(generator);
    GameObject& stickman = scene().Instantiate(generator._collectableStickmanPrefab);
    const auto* animator = stickman.GetComponentInChildren<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentClipName(), "Idle");
    EXPECT_EQ(&stickman.transform().GetChild(0).gameObject(), &animator->gameObject());
}

} // namespace
} // namespace sf::game::test
