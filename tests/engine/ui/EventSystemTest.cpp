/*
 * Checks how touches travel from the input queue through the EventSystem to buttons and other
 * pointer handlers. The fixture puts an EventSystem into the scene and makes buttons that write
 * their name into a shared click list, so a test lays out overlapping elements, taps, and reads
 * who answered in which order. Canvas groups, sibling order and activity are varied to see which
 * target wins or whether the touch is stopped. Events queued by hand through Input take effect
 * when a frame runs.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sf::ui::test {
namespace {

// Writes every pointer event it receives into a journal.
class Recorder final : public PointerHandler {
public:
    // Has to be set before the first event arrives, because Note uses it without a check. The
    // vector belongs to the test.
    std::vector<std::string>* journal = nullptr;
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
    void OnDrag(const PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEventData& e) override { Note("end", e); }

private:
    // Cuts x down to whole pixels. The tests use whole coordinates, so the text is exact, such as
    // "down 500".
    void Note(const char* what, const PointerEventData& e) {
        journal->push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)));
    }
};

class UiEventSystemTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene().CreateGameObject("EventSystem").AddComponent<EventSystem>();
    }
    // A button with an image, counting its clicks.
    Button& MakeButton(const char* name, Vec2 size, Vec2 position, Transform* parent = nullptr) {
        RectTransform& rt = Element(name, size, position, parent);
        rt.gameObject().AddComponent<Image>();
        Button& button = rt.gameObject().AddComponent<Button>();
        // The lambda keeps the bare pointer, so the name must outlive the button; the tests pass
        // string literals.
        button.onClick.Subscribe([this, name] { clicks.push_back(name); });
        return button;
    }
    // Covers the whole screen but has no graphic, so it is no touch target itself and merely
    // affects what is inside it.
    CanvasGroup& Group(const char* name, Transform* parent = nullptr) {
        return Element(name, {1080, 1920}, {0, 0}, parent).gameObject().AddComponent<CanvasGroup>();
    }

    std::vector<std::string> clicks;
};

constexpr Vec2 kCentre{540, 960};

TEST_F(UiEventSystemTest, ClickNeedsPressAndReleaseOverTheButton) {
    struct Case {
        const char* what;
        Vec2 press, release;
        bool clicked;
    };
    // clang-format off
    const Case cases[] = {
        {"inside", kCentre, kCentre + Vec2(90, 40), true},
        {"released outside", kCentre, {540, 200}, false},
        {"pressed outside, released inside", {540, 200}, kCentre, false},
    };
    // clang-format on
    MakeButton("play", {200, 100}, {0, 0});
    // The button spans x 440 .. 640 and y 910 .. 1010, so the first row's release at (630, 1000)
    // is still inside, while y 200 is well below it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        PressAt(c.press);
        ReleaseAt(c.release);
        EXPECT_EQ(clicks.size(), c.clicked ? 1u : 0u);
    }
}

TEST_F(UiEventSystemTest, DraggingOffAndBackStillClicksAndATapWithinOneFrameClicksOnce) {
    MakeButton("play", {200, 100}, {0, 0});
    PressAt(kCentre);
    // Far outside the button. Leaving it while pressed must not cancel the click, since the
    // release point is what counts.
    MoveTo({540, 300});
    MoveTo(kCentre);
    ReleaseAt(kCentre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));

    clicks.clear();
    // Both events are queued before a frame runs, so press and release are seen together. The
    // extra frames would reveal a click that is lost or repeated.
    Input::events().PointerDown(1, kCentre);
    Input::events().PointerUp(1, kCentre);
    Frames(3);
    EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));
}

TEST_F(UiEventSystemTest, TheTopmostTargetWins) {
    MakeButton("below", {300, 300}, {0, 0});
    Button& above = MakeButton("above", {300, 300}, {100, 0});
    // "below" spans x 390 .. 690 and "above" 490 .. 790. 600 is in both, 420 and 700 in one.
    Tap({600, 960}); // where both overlap
    EXPECT_EQ(clicks, (std::vector<std::string>{"above"}));
    Tap({420, 960}); // only the lower one
    Tap({700, 960}); // only the upper one
    EXPECT_EQ(clicks, (std::vector<std::string>{"above", "below", "above"}));

    clicks.clear();
    // Later siblings lie on top, so making this one the first puts "below" over it.
    above.transform().SetAsFirstSibling();
    Tap({600, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"below"}));
}

TEST_F(UiEventSystemTest, FadeGroupsDecideWhatTakesTheTouch) {
    struct Case {
        const char* what;
        bool outerBlocks, innerBlocks, innerIgnoresParents;
        bool outerInteractable, innerInteractable;
        const char* clicked; // nullptr: nothing
    };
    // clang-format off
    const Case cases[] = {
        {"both block: the overlay button on top", true, true, false, true, true, "overlay"},
        {"inner lets through: the button below", true, false, false, true, true, "below"},
        {"outer lets through, for all inside", false, true, false, true, true, "below"},
        {"inner ignores its parent's pass-through", false, true, true, true, true, "overlay"},
        {"not interactable: the touch stops there, no click", true, true, false, false, true, nullptr},
        {"inner not interactable", true, true, false, true, false, nullptr},
        {"inner ignores a non-interactable parent", true, true, true, false, true, "overlay"},
    };
    // clang-format on
    MakeButton("below", {400, 400}, {0, 0});
    // Created after "below", so the overlay button inside covers the same 400 × 400 area. Both
    // blocking flags off-target let the touch fall through to "below", whereas a group that is
    // merely not interactable still swallows it.
    CanvasGroup& outer = Group("popup layer");
    CanvasGroup& inner = Group("popup", &outer.transform());
    MakeButton("overlay", {400, 400}, {0, 0}, &inner.transform());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row sets all five flags, so nothing carries over from the row before.
        outer.blocksRaycasts = c.outerBlocks;
        inner.blocksRaycasts = c.innerBlocks;
        inner.ignoreParentGroups = c.innerIgnoresParents;
        outer.interactable = c.outerInteractable;
        inner.interactable = c.innerInteractable;
        clicks.clear();
        Tap(kCentre);
        if (c.clicked)
            EXPECT_EQ(clicks, (std::vector<std::string>{c.clicked}));
        else
            EXPECT_TRUE(clicks.empty());
    }
}

TEST_F(UiEventSystemTest, ANonInteractableButtonNeitherClicksNorLetsTheTouchThrough) {
    MakeButton("below", {400, 400}, {0, 0});
    Button& top = MakeButton("top", {400, 400}, {0, 0});
    top.interactable = false;
    Tap(kCentre);
    EXPECT_TRUE(clicks.empty());
    // The same tap now clicks, which shows that the flag, and not the layout, kept the first one
    // silent.
    top.interactable = true;
    Tap(kCentre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"top"}));
}

TEST_F(UiEventSystemTest, AGraphicWithoutHandlerPassesTheTouchToTheNearestHandlerAbove) {
    Button& button = MakeButton("shop", {300, 300}, {0, 0});
    // The tap hits this icon first; having no handler, it hands the touch up to its parent button.
    RectTransform& icon = Element("icon", {100, 100}, {0, 0}, &button.transform());
    icon.gameObject().AddComponent<Image>();
    Tap(kCentre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"shop"}));

    // A non-target graphic on top is ignored by the raycast altogether.
    Image& cover = Element("cover", {1080, 1920}).gameObject().AddComponent<Image>();
    cover.raycastTarget = false;
    Tap(kCentre);
    // The list was not cleared, so 2 means one click from before the cover and one through it.
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(UiEventSystemTest, AHandlerGetsDownDragUpClickInOrder) {
    std::vector<std::string> journal;
    RectTransform& area = Element("area", {1000, 1000});
    area.gameObject().AddComponent<Image>();
    area.gameObject().AddComponent<Recorder>().journal = &journal;
    PressAt({500, 960});
    // 5 pixels leave no entry in the journal. The next move, 30 pixels from the press, yields both
    // "begin" and the first "drag", with the same position.
    MoveTo({505, 960}); // under the drag threshold
    MoveTo({530, 960});
    MoveTo({560, 960});
    ReleaseAt({560, 960});
    // A drag does not rule out a click when the release is over the same handler. "end" comes
    // last, after the click.
    EXPECT_EQ(journal, (std::vector<std::string>{"down 500", "begin 530", "drag 530", "drag 560", "up 560",
                                                 "click 560", "end 560"}));
}

TEST_F(UiEventSystemTest, TwoFingersPressTwoButtonsAtOnce) {
    MakeButton("left", {200, 200}, {-300, 0});
    MakeButton("right", {200, 200}, {300, 0});
    Input::events().PointerDown(1, {240, 960});
    Input::events().PointerDown(2, {840, 960});
    Frame();
    // The fingers lift in the opposite order to their presses, and clicks follow the releases:
    // "right" comes first.
    Input::events().PointerUp(2, {840, 960});
    Frame();
    Input::events().PointerUp(1, {240, 960});
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"right", "left"}));
}

TEST_F(UiEventSystemTest, AButtonHiddenOrDestroyedWhilePressedDoesNotClick) {
    Button& button = MakeButton("play", {200, 100}, {0, 0});
    PressAt(kCentre);
    // The press is already held by the button here, so the release has to notice that its target
    // is gone.
    button.gameObject().SetActive(false);
    ReleaseAt(kCentre);
    EXPECT_TRUE(clicks.empty());

    button.gameObject().SetActive(true);
    PressAt(kCentre);
    // The reference must not be used from here on; the release must not reach the destroyed
    // button.
    scene().Destroy(button.gameObject());
    ReleaseAt(kCentre);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEventSystemTest, ASecondEventSystemStaysIdleUntilTheFirstGoesAway) {
    MakeButton("play", {200, 100}, {0, 0});
    Log::SetConsole(false);
    // Lives in the persistent scene, so the search in scene() below finds the first EventSystem
    // and not this one.
    GameObject& second = SceneManager::persistentScene().CreateGameObject("Kept EventSystem");
    second.AddComponent<EventSystem>();
    // Console output is muted just while the second system is added, and comes back before the
    // checks.
    Log::SetConsole(true);
    Tap(kCentre);
    EXPECT_EQ(clicks.size(), 1u); // not twice

    scene().Find<EventSystem>()->gameObject().SetActive(false);
    Tap(kCentre);
    EXPECT_EQ(clicks.size(), 2u); // the kept one took over
}

TEST_F(UiEventSystemTest, ReportsWhetherAPointerIsOverTheUI) {
    CanvasGroup& panel = Group("panel");
    Element("bar", {1080, 200}, {0, 860}, &panel.transform()).gameObject().AddComponent<Image>();
    Input::events().PointerDown(1, {540, 1900});
    Input::events().PointerDown(2, {540, 500});
    Frame();
    // Finger ids are read back from Input instead of assuming that they equal the pointer numbers
    // 1 and 2. The bar spans y 1720 .. 1920, so 1900 is on it and 500 is not.
    const int overBar = Input::GetTouch(0).fingerId, overGame = Input::GetTouch(1).fingerId;
    EXPECT_TRUE(EventSystem::IsPointerOverUI(overBar));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(overGame));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(7)); // no such touch
    // Without an id, one pointer over the UI is enough.
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    panel.blocksRaycasts = false;
    // No frame has run since the flag changed, so the answer has to reflect the group as it is
    // now.
    EXPECT_FALSE(EventSystem::IsPointerOverUI(overBar));
}

TEST_F(UiEventSystemTest, PressedButtonShrinksAndSpringsBackWithoutTouchingItsTransform) {
    Button& button = MakeButton("play", {200, 100}, {0, 0});
    PressAt(kCentre);
    // Gives the shrink time to settle at its final scale.
    Frames(10);
    EXPECT_FLOAT_EQ(button.visualScale(), button.pressedScale);
    EXPECT_EQ(button.transform().localScale(), Vec3(1.0f));
    Build();
    // Both sides shrink, so the area goes with the square of the scale: a scale of 0.9 would give
    // 20000 × 0.81 = 16200.
    EXPECT_NEAR(CoveredArea(list), 200.0f * 100.0f * button.pressedScale * button.pressedScale, 1.0f);
    EXPECT_EQ(list.vertices[0].color, button.colors.pressed);

    ReleaseAt(kCentre);
    // Catches the spring in the middle of its swing. The count depends on the length of the
    // animation, so a change in its timing can break the next check.
    Frames(8);
    EXPECT_GT(button.visualScale(), 1.0f); // the punch overshoots
    Frames(30);
    EXPECT_FLOAT_EQ(button.visualScale(), 1.0f);
    button.interactable = false;
    // The colour gets time to reach its disabled value before the geometry is built again.
    Frames(30);
    Build();
    EXPECT_EQ(list.vertices[0].color, button.colors.disabled);
}

} // namespace
} // namespace sf::ui::test
