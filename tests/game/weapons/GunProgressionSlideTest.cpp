/*
 * Drives the weapon progress strip with a ladder of slot counts and reads back what it shows. The
 * fixture loads a scene whose builder puts the strip on a HUD canvas, then fetches it through its
 * instance. A test calls Init with a ladder, which sets up waypoints, names and marks, then passes
 * counts to UpdateProgress or pictures to SetIcon. The weapon name is checked right after the
 * call, while the slide, the punch and the fades are checked after stepping frames.
 */
#include "game/weapons/GunProgressionSlide.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/weapons/WeaponIcons.h"
#include "game/weapons/WeaponTable.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace sf::game::test {
namespace {

using Rung = GunProgressionSlide::Rung;

// Slot counts 3, 6 and 10: waypoints 0, 4, 7 and 11.
const std::vector<Rung> kLadder = {{3, "Pistol"}, {6, "Uzi"}, {10, "Rifle"}};

// The tests read the strip's own members directly, so they pin its layout as well as its
// behaviour. A fatal assertion in SetUp keeps the test body from running, so the bodies use the
// pointer without checking it again.
class GunProgressionSlideTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SceneManager::Register(
            "Game", [](Scene& s) { GunProgressionSlide::Create(ui::UiFactory::CreateCanvas(s, "HUD")); });
        SceneManager::LoadScene("Game");
        // The frame is ended before the instance is fetched, so the scene's builder has run by
        // then.
        SceneManager::EndFrame();
        slide = GunProgressionSlide::Instance();
        ASSERT_NE(slide, nullptr);
    }
    [[nodiscard]] float StripX() const { return slide->sliderTrasform->anchoredPosition().x; }
    [[nodiscard]] std::string Name() const { return slide->weaponNameText->text(); }
    // Gives null for a mark without a child, so a missing picture shows up as a failed assertion
    // and not as a crash on child 0.
    [[nodiscard]] static ui::Image* Icon(GameObject& mark) {
        return mark.transform().childCount() > 0
                   ? mark.transform().GetChild(0).gameObject().GetComponent<ui::Image>()
                   : nullptr;
    }

    GunProgressionSlide* slide = nullptr;
};

TEST_F(GunProgressionSlideTest, WaypointsAreTheCountsAtWhichEachWeaponIsReached) {
    slide->Init(10, kLadder);
    // Each waypoint after 0 is a rung's slot count plus one: 3 + 1 = 4, 6 + 1 = 7, 10 + 1 = 11. A
    // full Pistol with 3 is therefore still a Pistol, and the Uzi starts at 4.
    EXPECT_EQ(slide->waypoints, (std::vector<int>{0, 4, 7, 11}));
    EXPECT_EQ(slide->names, (std::vector<std::string>{"Pistol", "Uzi", "Rifle"}));
}

TEST_F(GunProgressionSlideTest, TheStripSlidesToTheCountAndNamesItsWeapon) {
    slide->Init(10, kLadder);
    // 3 and 4 stand on either side of the first change of weapon. The last row goes from 10 down
    // to 2, so the strip must also slide back and return to an earlier name.
    const struct {
        int count;
        const char* name;
    } cases[] = {{0, "Pistol"}, {3, "Pistol"}, {4, "Uzi"},   {5, "Uzi"},
                 {7, "Rifle"},  {10, "Rifle"}, {2, "Pistol"}};
    for (const auto& c : cases) {
        slide->UpdateProgress(c.count);
        EXPECT_EQ(Name(), c.name) << c.count; // at once, before the slide
        Frames(15);                           // 0.25 s: the 0.2 s slide is over
        EXPECT_FLOAT_EQ(StripX(), -GunProgressionSlide::kStep * static_cast<float>(c.count)) << c.count;
    }
    slide->UpdateProgress(5);
    Frames(15);
    // The literal pins the step itself: 5 counts at 40 units each put the strip at -200. The loop
    // above would pass with a different kStep.
    EXPECT_FLOAT_EQ(StripX(), -200.0f);
}

TEST_F(GunProgressionSlideTest, ANewCountStopsTheRunningSlide) {
    slide->Init(10, kLadder);
    slide->UpdateProgress(10);
    // One frame leaves the slide towards -400 barely begun. If it kept running beside the second
    // one, the strip could end there and not at -40.
    Frame();
    slide->UpdateProgress(1); // mid-slide: the strip turns towards the new count
    Frames(15);
    EXPECT_FLOAT_EQ(StripX(), -40.0f);
}

TEST_F(GunProgressionSlideTest, TheNamePunchesOnlyWhenTheWeaponChanges) {
    slide->Init(10, kLadder);
    // Lets whatever Init set in motion run out, so the scale rests at 1 before the first step is
    // measured.
    Frames(30);
    Transform& name = slide->weaponNameText->transform();
    // Going from 5 back to 3 changes Uzi to Pistol and punches as well, so a change downwards
    // counts. Repeating 3 must do nothing.
    const struct {
        int count;
        bool punches;
    } steps[] = {{1, false}, {3, false}, {4, true}, {5, false}, {3, true}, {3, false}};
    for (const auto& step : steps) {
        slide->UpdateProgress(step.count);
        Frames(5);
        // Five frames in, a punch is still under way. After 30 more the scale must be exactly 1,
        // so a punch leaves no remainder for the next one to build on.
        EXPECT_EQ(name.localScale() != Vec3(1.0f), step.punches) << step.count;
        Frames(30);
        EXPECT_EQ(name.localScale(), Vec3(1.0f));
    }
}

TEST_F(GunProgressionSlideTest, ACountPastTheTopWeaponStillNamesTheTopWeapon) {
    slide->Init(10, kLadder);
    // The ladder has four waypoints but three names. Count 11 reaches waypoint index 3, and the
    // name lookup has to stay at index 2, the last one.
    slide->UpdateProgress(11); // the last waypoint, one past the top weapon's slots
    EXPECT_EQ(Name(), "Rifle");
    slide->UpdateProgress(40);
    EXPECT_EQ(Name(), "Rifle");
}

TEST_F(GunProgressionSlideTest, AWeaponMarkAtEveryWaypointAndAStepMarkAtEveryOtherCount) {
    std::vector<Image> icons(3);
    for (Image& icon : icons)
        icon = Image(4, 4);
    slide->Init(10, kLadder, std::move(icons));
    // Marks run from count 0 to the top count inclusive, which makes 11 for a top of 10. The last
    // waypoint, 11, lies beyond them and has no mark.
    ASSERT_EQ(slide->markCount(), 11);
    for (int j = 0; j <= 10; ++j) {
        GameObject* mark = slide->Mark(j);
        ASSERT_NE(mark, nullptr) << j;
        EXPECT_FLOAT_EQ(ui::RectTransform::Of(*mark).anchoredPosition().x, 40.0f * static_cast<float>(j));
        const bool waypoint = j == 0 || j == 4 || j == 7;
        EXPECT_EQ(mark->name(), waypoint ? "Waypoint" : "Progress") << j;
    }
    // Icons go to the weapon marks in ladder order.
    for (int k = 0; k < 3; ++k) {
        ui::Image* icon = Icon(*slide->Mark(slide->waypoints[static_cast<size_t>(k)]));
        ASSERT_NE(icon, nullptr);
        // The sprite must point at the picture held in the strip's own vector, not at a copy.
        // Anything that makes that vector reallocate would leave these pointers dangling.
        EXPECT_EQ(icon->sprite.image, &slide->weaponIcons[static_cast<size_t>(k)]);
    }
}

TEST_F(GunProgressionSlideTest, WithoutIconsTheWeaponMarksShowNoPicture) {
    // One picture for three weapons: the Pistol gets it, and the marks at 4 and 7 must keep a
    // picture object that is fully transparent.
    slide->Init(10, kLadder, {Image(4, 4)}); // headless: fewer or empty pictures
    EXPECT_EQ(Icon(*slide->Mark(0))->sprite.image, &slide->weaponIcons[0]);
    for (int count : {4, 7}) {
        ui::Image* icon = Icon(*slide->Mark(count));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->color.a, 0.0f) << count;
    }
}

TEST_F(GunProgressionSlideTest, AnIconDrawnAfterInitLandsOnItsWeaponsMarkAndKeepsTheOthers) {
    slide->Init(10, kLadder);
    // Weapon 1 is filled before weapon 0, with different sizes. Width 6 on the first mark and 4 on
    // the second shows that neither picture went to the wrong mark and that the later call left
    // the earlier one in place.
    slide->SetIcon(1, Image(4, 4));
    slide->SetIcon(0, Image(6, 6));
    slide->SetIcon(7, Image(2, 2)); // no such weapon: ignored
    for (int k = 0; k < 2; ++k) {
        ui::Image* icon = Icon(*slide->Mark(slide->waypoints[static_cast<size_t>(k)]));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->sprite.image, &slide->weaponIcons[static_cast<size_t>(k)]) << k;
        EXPECT_EQ(icon->sprite.width, k == 0 ? 6 : 4) << k;
        EXPECT_EQ(icon->color, Colors::white) << k;
    }
    // Mark 7 is the mark at count 7, where weapon index 2 begins. It has nothing to do with the
    // ignored weapon index 7 above.
    EXPECT_EQ(Icon(*slide->Mark(7))->color.a, 0.0f) << "weapon 2 has no picture yet";
}

TEST_F(GunProgressionSlideTest, HeadlessIconsComeBackEmptyAndTheStripStillBuilds) {
    const WeaponTable table = WeaponTable::Load(std::string(SF_SOURCE_DIR) + "/content");
    std::vector<Rung> ladder;
    // A rung's count is the number of slots in the weapon's definition, so the strip follows the
    // shipped content without a second list to maintain.
    for (const WeaponDef& weapon : table.weapons)
        ladder.push_back({static_cast<int>(weapon.slots.size()), weapon.name});
    std::vector<Image> icons = WeaponIcons::RenderAll(*SceneManager::activeScene(), table.weapons);
    // The list keeps one entry per weapon even when the pictures are empty, so the indices still
    // match the ladder.
    ASSERT_EQ(icons.size(), table.weapons.size());
    for (const Image& icon : icons)
        EXPECT_FALSE(icon.IsValid());
    const int top = static_cast<int>(table.weapons.back().slots.size());
    slide->Init(top, ladder, std::move(icons));
    EXPECT_EQ(slide->markCount(), top + 1);
    slide->UpdateProgress(top);
    EXPECT_EQ(Name(), table.weapons.back().name);
}

TEST_F(GunProgressionSlideTest, AgainInitReplacesTheMarks) {
    slide->Init(10, kLadder);
    const Ref<GameObject> old = *slide->Mark(3);
    slide->Init(6, {{3, "Pistol"}, {6, "Uzi"}});
    // The old mark outlives the Init call but must be inactive at once. It is gone only after the
    // next frame, when the Ref turns false.
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->activeSelf()); // not drawn again with the pictures it showed
    Frame();
    EXPECT_EQ(slide->markCount(), 7);
    EXPECT_EQ(slide->waypoints, (std::vector<int>{0, 4, 7}));
    EXPECT_FALSE(old);
    // Counts 0 to 6 give 7 children. Leftovers from the first ladder would add up to 11 more.
    EXPECT_EQ(slide->sliderTrasform->transform().childCount(), 7u);
}

TEST_F(GunProgressionSlideTest, MarksFarFromThePointerFadeOutAndReachedOnesLightUp) {
    slide->Init(40, {{10, "A"}, {20, "B"}, {40, "C"}});
    slide->UpdateProgress(20);
    Frames(15);
    EXPECT_TRUE(slide->Mark(20)->activeSelf());
    EXPECT_FLOAT_EQ(slide->Mark(20)->GetComponent<ui::CanvasGroup>()->alpha, 1.0f);
    EXPECT_FALSE(slide->Mark(0)->activeSelf());  // 800 units to the left
    EXPECT_FALSE(slide->Mark(40)->activeSelf()); // 800 units to the right
    // The waypoints here are 0, 11, 21 and 41, so 19 and 22 are both step marks. What differs
    // between them is that the count of 20 has passed one and not the other.
    const Color reached = slide->Mark(19)->GetComponent<ui::Image>()->color;
    const Color ahead = slide->Mark(22)->GetComponent<ui::Image>()->color;
    EXPECT_NE(reached, ahead);
}

TEST_F(GunProgressionSlideTest, TheStripShowsOnlyOnceItKnowsTheLadder) {
    ui::CanvasGroup* group = slide->gameObject().GetComponent<ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0.0f);
    slide->Init(10, kLadder);
    Frames(15);
    EXPECT_EQ(group->alpha, 1.0f);
}

} // namespace
} // namespace sf::game::test
