/*
 * Pins down the life of objects and components within a scene: the order of hooks, the effect of
 * activating and enabling, the moment destruction takes hold and what the searches return. The
 * tests advance frames by hand and read the outcome from the journal that Recorder fills, from
 * Counter's tally or from Refs that turn false once their target is gone. On an active object
 * Awake and OnEnable run at once, Start waits for a frame, and a destroyed object stays in memory
 * until the frame ends.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/SceneFixture.h"

namespace sf::test {
namespace {

using Journal = std::vector<std::string>;

// Awake counts the journal at the time it runs, so a test can see what the template had set.
class Configured : public Component {
public:
    int fieldFromTemplate = 0;
    // Starts at -1 so that an Awake that never ran can be told from one that saw the field's
    // default of 0.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = fieldFromTemplate; }
};

// Counts the frames in which Update reached it, and serves as a plain component for the searches
// and Refs below.
class Counter : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST_F(SceneTest, HooksRunInOrderOverTheFirstFrames) {
    GameObject& object = scene().CreateGameObject("o");
    auto& r = object.AddComponent<Recorder>();
    r.journal = &journal;
    // Awake and OnEnable ran inside AddComponent, before the journal was attached.
    EXPECT_TRUE(journal.empty());
    // Start comes once, ahead of the first frame's FixedUpdate; the second frame repeats only the
    // three update hooks.
    Frame();
    Frame();
    const Journal expected{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate",
                           "r.FixedUpdate", "r.Update", "r.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, AwakeRunsInsideInstantiateAfterTheTemplateSetItsFields) {
    // On an active object AddComponent would run Awake before the assignment that follows it.
    // Instantiate holds Awake back until this function has returned, which is why Awake can see
    // the 7.
    const Template t("Configured", [](GameObject& root) { root.AddComponent<Configured>().fieldFromTemplate = 7; });
    GameObject& made = scene().Instantiate(t, Vec3(1, 2, 3), kIdentityRotation);
    auto* c = made.GetComponent<Configured>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->seenInAwake, 7);              // template values came first
    c->fieldFromTemplate = 9;                  // the caller's copy lands after Awake
    EXPECT_EQ(c->seenInAwake, 7);
    EXPECT_EQ(made.transform().position(), Vec3(1, 2, 3));
}

TEST_F(SceneTest, InactiveObjectsGetNoHooksUntilActivated) {
    GameObject& parent = scene().CreateGameObject("parent");
    parent.SetActive(false);
    // The child is itself active; only its parent's state keeps it inactive in the hierarchy.
    GameObject& child = scene().CreateGameObject("child", &parent.transform());
    auto& r = child.AddComponent<Recorder>();
    // Attached before the first activation, so this time Awake and OnEnable are recorded as well.
    r.journal = &journal;
    Frames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    Frame();
    const Journal expected{"r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, DeactivatingDisablesTheTreeAndReactivatingDoesNotAwakeAgain) {
    GameObject& parent = scene().CreateGameObject("parent");
    GameObject& child = scene().CreateGameObject("child", &parent.transform());
    auto& r = child.AddComponent<Recorder>();
    r.journal = &journal;
    parent.SetActive(false);
    parent.SetActive(true);
    // Both hooks run inside SetActive, with no frame needed. Awake had already run in
    // AddComponent, before the journal was attached, and a second one would show up here.
    EXPECT_EQ(journal, (Journal{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(SceneTest, DisabledComponentSkipsUpdatesButKeepsItsObject) {
    GameObject& object = scene().CreateGameObject("o");
    auto& counter = object.AddComponent<Counter>();
    Frame();
    counter.SetEnabled(false);
    Frames(3);
    // The three disabled frames are neither counted nor made up for later: the count goes from 1
    // to 2 on the next enabled frame.
    EXPECT_EQ(counter.updates, 1);
    counter.SetEnabled(true);
    Frame();
    EXPECT_EQ(counter.updates, 2);
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsDieWithTheObject) {
    GameObject& object = scene().CreateGameObject("o");
    Counter& counter = object.AddComponent<Counter>();
    Ref<GameObject> objectRef(object);
    Ref<Counter> counterRef(counter);

    scene().Destroy(object);
    EXPECT_TRUE(objectRef);                       // still there until the frame ends
    EXPECT_EQ(scene().Find<Counter>(), nullptr);  // but no longer found
    // Ending the frame without a tick is enough to carry out the destruction.
    SceneManager::EndFrame();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(counterRef);
    // A Ref whose target is gone also compares equal to nullptr, so both ways of testing it agree.
    EXPECT_TRUE(counterRef == nullptr);
}

TEST_F(SceneTest, DestroyWithDelayWaitsForPlayTime) {
    GameObject& object = scene().CreateGameObject("o");
    Ref<GameObject> ref(object);
    scene().Destroy(object, 0.5f);
    Frames(20, 0.02f); // 0.4 s
    EXPECT_TRUE(ref);
    // The delay is 25 steps of 0.02; the 26th leaves room for rounding in the summed time.
    Frames(6, 0.02f);  // 0.52 s
    EXPECT_FALSE(ref);
}

// Destroys another object, and itself, from inside Update.
class Destroyer : public Component {
public:
    Ref<GameObject> victim;
    void Update() override {
        // Both calls only mark their objects, so this component still exists when Update returns.
        // The Ref is tested first because it may be empty or its target gone.
        if (victim) scene().Destroy(*victim);
        scene().Destroy(gameObject());
    }
};

TEST_F(SceneTest, ObjectDestroyedDuringUpdateGetsNoMoreHooksAndGoesAtFrameEnd) {
    GameObject& victim = scene().CreateGameObject("victim");
    GameObject& killer = scene().CreateGameObject("killer");
    // The victim object was created first, yet this component updates first, because it is added
    // before the victim's Recorder.
    killer.AddComponent<Destroyer>().victim = victim;
    auto& r = victim.AddComponent<Recorder>(); // updates after the destroyer in the same frame
    r.journal = &journal;
    Frame();
    // Start and FixedUpdate had run before the Destroyer's Update marked the victim, so Update and
    // LateUpdate are missing. OnDisable and OnDestroy follow within the same frame, and both
    // objects are gone after it.
    EXPECT_EQ(journal, (Journal{"r.Start", "r.FixedUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(SceneTest, DestroyingAParentTakesItsChildrenWithIt) {
    GameObject& parent = scene().CreateGameObject("parent");
    GameObject& child = scene().CreateGameObject("child", &parent.transform());
    Ref<GameObject> childRef(child);
    scene().Destroy(parent);
    Frame();
    EXPECT_FALSE(childRef);
    // No root is left, so the child went with its parent instead of moving up to the top level.
    EXPECT_TRUE(scene().rootTransforms().empty());
}

TEST_F(SceneTest, DestroyingAComponentLeavesTheObject) {
    GameObject& object = scene().CreateGameObject("o");
    Counter& counter = object.AddComponent<Counter>();
    Ref<Counter> ref(counter);
    scene().Destroy(counter);
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Counter>(), nullptr);
    EXPECT_EQ(scene().objectCount(), 1u);
}

TEST_F(SceneTest, ComponentDisabledFromTheStartStartsOnceWhenEnabledFramesLater) {
    GameObject& object = scene().CreateGameObject("o");
    auto& r = object.AddComponent<Recorder>();
    // Disabled before any frame, so Start is still owed; Awake, OnEnable and OnDisable have run
    // unrecorded, as the journal is attached afterwards.
    r.SetEnabled(false);
    r.journal = &journal;
    Frames(3);
    EXPECT_TRUE(journal.empty());
    // Enabling twice before the frame must not queue Start twice. OnEnable is recorded first
    // because it runs inside SetEnabled, while Start waits for the frame.
    r.SetEnabled(true);
    r.SetEnabled(false);
    r.SetEnabled(true);
    Frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Start"), 1);
    EXPECT_EQ(journal.front(), "r.OnEnable");
}

TEST_F(SceneTest, ComponentAddedDuringUpdateStartsNextFrame) {
    class Spawner : public Component {
    public:
        Counter* spawned = nullptr;
        void Update() override {
            // The null test limits this to one spawn. The new Counter is added while the update
            // pass is under way and must not join that pass, so its count is 0 after the first
            // frame and 1 after the second.
            if (!spawned) spawned = &scene().CreateGameObject("spawned").AddComponent<Counter>();
        }
    };
    auto& spawner = scene().CreateGameObject("s").AddComponent<Spawner>();
    Frame();
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_EQ(spawner.spawned->updates, 0);
    Frame();
    EXPECT_EQ(spawner.spawned->updates, 1);
}

TEST_F(SceneTest, FindSkipsInactiveUnlessAsked) {
    GameObject& a = scene().CreateGameObject("a");
    a.AddComponent<Counter>();
    a.SetActive(false);
    GameObject& b = scene().CreateGameObject("b");
    Counter& active = b.AddComponent<Counter>();

    EXPECT_EQ(scene().Find<Counter>(), &active);
    EXPECT_EQ(scene().FindAll<Counter>().size(), 1u);
    EXPECT_EQ(scene().FindAll<Counter>(true).size(), 2u);
    // With inactive ones included, the Counter on the object created first is found before the
    // active one.
    EXPECT_EQ(scene().Find<Counter>(true), a.GetComponent<Counter>());
}

TEST_F(SceneTest, TagsNamesAndPaths) {
    GameObject& road = scene().CreateGameObject("Road");
    road.SetTag("Ground");
    GameObject& part = scene().CreateGameObject("Part", &road.transform());
    scene().CreateGameObject("Edge", &part.transform()).SetTag("Ground");

    EXPECT_EQ(scene().FindWithTag("Ground"), &road);
    // Edge lies two levels below Road, so the search goes through the whole hierarchy and not only
    // the roots.
    EXPECT_EQ(scene().FindAllWithTag("Ground").size(), 2u);
    EXPECT_EQ(scene().FindByName("Part"), &part);
    // A name with slashes is read as a path of parents and children; one missing part makes the
    // result null.
    ASSERT_NE(scene().FindByName("Road/Part/Edge"), nullptr);
    EXPECT_EQ(scene().FindByName("Road/Missing"), nullptr);
    EXPECT_EQ(scene().FindWithTag("Nothing"), nullptr);
}

TEST_F(SceneTest, LayersStayWithinRange) {
    GameObject& o = scene().CreateGameObject("o");
    o.SetLayer(31);
    // Values outside 0 to 31 are ignored, not clamped: clamping -1 would have left the layer at 0.
    o.SetLayer(32);
    o.SetLayer(-1);
    EXPECT_EQ(o.layer(), 31);
}

TEST_F(SceneTest, GetComponentSearchesChildrenAndParents) {
    GameObject& parent = scene().CreateGameObject("parent");
    GameObject& child = scene().CreateGameObject("child", &parent.transform());
    GameObject& hidden = scene().CreateGameObject("hidden", &parent.transform());
    hidden.SetActive(false);
    Counter& inChild = child.AddComponent<Counter>();
    hidden.AddComponent<Counter>();

    EXPECT_EQ(parent.GetComponentInChildren<Counter>(), &inChild);
    EXPECT_EQ(parent.GetComponentsInChildren<Counter>().size(), 1u);
    EXPECT_EQ(parent.GetComponentsInChildren<Counter>(true).size(), 2u);
    // The search upwards begins with the object itself, so child finds its own Counter, while
    // parent has none and does not look down at its children.
    EXPECT_EQ(child.GetComponentInParent<Counter>(), &inChild);
    EXPECT_EQ(parent.GetComponentInParent<Counter>(), nullptr);
}

TEST_F(SceneTest, SceneTeardownDestroysEveryObjectWithHooks) {
    auto& r = scene().CreateGameObject("o").AddComponent<Recorder>();
    r.journal = &journal;
    SceneManager::LoadScene("Main");
    // The load replaces the scene here without a tick, so the journal holds only the teardown
    // hooks. The Recorder is gone afterwards, but the journal belongs to the fixture.
    SceneManager::EndFrame();
    EXPECT_EQ(journal, (Journal{"r.OnDisable", "r.OnDestroy"}));
}

} // namespace
} // namespace sf::test
