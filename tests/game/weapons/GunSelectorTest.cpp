/*
 * Checks the shop display that shows one gun at a time with its name and bonus text. Two static
 * helpers, BuffText and TypeInto, are tested without a scene. The other tests load a shop scene in
 * which BuildDisplays takes the shipped weapon table, then call SelectGun and step frames.
 * Selecting switches the active display and the bonus text at once, while the typed name, the
 * bonus fade and the punch play out over the following frames.
 */
#include "game/weapons/GunSelector.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/weapons/WeaponTable.h"
#include "tests/game/GameFixture.h"

#include <cctype>
#include <gtest/gtest.h>

namespace sf::game::test {
namespace {

// Odd indices are skins, and their bonus repeats every three skins: Income, Damage, Range. For 29
// the pair is 29 / 2 = 14, and 14 % 3 = 2 gives Range. -1 is odd too, but must give an empty text.
TEST(GunSelectorBuffTest, ASkinNamesItsBonusAndAPlainWeaponNone) {
    const struct {
        int index;
        std::string_view buff;
    } cases[] = {{0, ""},          {1, "+2 Income"}, {2, ""},          {3, "+2 Damage"},
                 {4, ""},          {5, "+2 Range"},  {7, "+2 Income"}, {9, "+2 Damage"},
                 {11, "+2 Range"}, {29, "+2 Range"}, {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(GunSelector::BuffText(c.index), c.buff) << c.index;
}

TEST(GunSelectorTypingTest, TypedCharactersShowAndTheRestAreDigits) {
    // A fixed seed makes the scrambled digits the same on each run.
    Random::Seed(7);
    std::string out;
    // Half of 13 characters is 6.5, so the 6 of "Golden" must stand. For "Uzi" inside its tag,
    // 0.34 of three letters is 1.02, which fits the single "U" expected behind the opening tag.
    // The full length is expected at each progress, so the text does not grow while it is typed.
    const struct {
        std::string_view text;
        float progress;
        std::string_view typedPrefix; // what must stand before the scrambled part
        size_t length;
    } cases[] = {
        {"Golden Pistol", 0.0f, "", 13},
        {"Golden Pistol", 0.5f, "Golden", 13},
        {"Golden Pistol", 1.0f, "Golden Pistol", 13},
        {"<b>Uzi</b>", 0.34f, "<b>U", 10},
        {"<color=yellow>Neon</color> LMG", 1.0f, "<color=yellow>Neon</color> LMG", 30},
        {"", 0.5f, "", 0},
    };
    for (const auto& c : cases) {
        // The same string is reused for each case, so TypeInto must replace what it holds. The
        // last case has to shrink it from 30 characters to none.
        GunSelector::TypeInto(out, c.text, c.progress);
        EXPECT_EQ(out.size(), c.length) << c.text << " " << c.progress;
        EXPECT_EQ(out.substr(0, c.typedPrefix.size()), c.typedPrefix) << c.text << " " << c.progress;
        for (size_t i = c.typedPrefix.size(); i < out.size(); ++i) {
            // Spaces and the characters of the bold tag need not be digits. The 'b' can be skipped
            // because no case has a visible b behind its typed prefix.
            if (c.text[i] == ' ' || c.text[i] == '<' || c.text[i] == '/' || c.text[i] == '>' ||
                c.text[i] == 'b')
                continue;
            // The cast is needed because isdigit is undefined for negative char values.
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(out[i])))
                << c.text << " at " << i << ": " << out;
        }
    }
    GunSelector::TypeInto(out, "Golden Pistol", 0.0f);
    // Index 6 is the gap between the two words. The loop above skips spaces, so this line is what
    // checks that they are kept.
    EXPECT_EQ(out[6], ' '); // spaces stay, so the word shapes show while typing
}

// The scene is built from the real content folder, so the display count and the names follow the
// shipped table. Tests take their expected names from the table or the selector and not from
// literals.
class GunSelectorTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SceneManager::Register("Shop", [](Scene& s) {
            GunSelector& display = GunSelector::Create(ui::UiFactory::CreateCanvas(s, "Shop UI"));
            GameObject& stand = s.CreateGameObject("Stand");
            display.BuildDisplays(WeaponTable::Load(std::string(SF_SOURCE_DIR) + "/content"),
                                  stand.transform());
        });
        SceneManager::LoadScene("Shop");
        SceneManager::EndFrame();
        selector = GunSelector::Instance();
        ASSERT_NE(selector, nullptr);
    }
    [[nodiscard]] std::string Name() const { return selector->gunNameDisplayText->text(); }
    [[nodiscard]] std::string Buff() const { return selector->gunBuffText->text(); }
    [[nodiscard]] float BuffAlpha() const { return selector->buffCanvas->alpha; }

    GunSelector* selector = nullptr;
};

TEST_F(GunSelectorTest, DisplaysComeInPairsOfWeaponAndSkinEachBuiltWhenFirstShown) {
    const WeaponTable& table = WeaponTable::Load(std::string(SF_SOURCE_DIR) + "/content");
    ASSERT_EQ(selector->guns.size(), table.weapons.size() * 2);
    ASSERT_EQ(selector->gunNames.size(), selector->guns.size());
    // Weapon k sits at index 2k and its skin at 2k + 1. Index 5 below is therefore the skin of
    // weapon 2.
    for (size_t k = 0; k < table.weapons.size(); ++k) {
        EXPECT_EQ(selector->gunNames[2 * k], table.weapons[k].name);
        EXPECT_EQ(selector->gunNames[2 * k + 1], table.skins[k].name);
    }
    // The slots exist from the start but hold empty references until SelectGun needs them. Code
    // that walks this list must expect nulls.
    for (const Ref<GameObject>& display : selector->guns)
        EXPECT_FALSE(display);
    selector->SelectGun(5);
    ASSERT_TRUE(selector->guns[5]);
    EXPECT_EQ(selector->guns[5]->name(), table.skins[2].name);
    const Ref<GameObject> built = selector->guns[5];
    selector->SelectGun(0);
    selector->SelectGun(5);
    EXPECT_EQ(selector->guns[5], built); // built once, shown again
}

TEST_F(GunSelectorTest, SelectingShowsThatDisplayAloneAndTypesItsName) {
    // The second 3 comes after its display was built and hidden, so it covers showing an existing
    // display as well as making a new one.
    for (int index : {3, 4, 0, 3}) {
        selector->SelectGun(index);
        for (size_t i = 0; i < selector->guns.size(); ++i) {
            if (const GameObject* display = selector->guns[i].Get()) {
                EXPECT_EQ(display->activeSelf(), static_cast<int>(i) == index) << index << " " << i;
            }
        }
        Frames(6); // 0.1 s of the 0.4 s
        // After a quarter of the typing time the name must be incomplete but already at full
        // length. The next 24 frames bring the total to 0.5 s, past the end of the typing.
        EXPECT_NE(Name(), selector->gunNames[static_cast<size_t>(index)]);
        EXPECT_EQ(Name().size(), selector->gunNames[static_cast<size_t>(index)].size());
        Frames(24);
        EXPECT_EQ(Name(), selector->gunNames[static_cast<size_t>(index)]);
    }
}

TEST_F(GunSelectorTest, ASkinShowsItsBonusAndAPlainWeaponFadesItOut) {
    selector->SelectGun(3);
    EXPECT_EQ(Buff(), "+2 Damage");
    Frames(15);
    EXPECT_FLOAT_EQ(BuffAlpha(), 1.0f);
    selector->SelectGun(4);
    // The text is emptied at once, while the canvas takes some frames to reach zero alpha.
    EXPECT_EQ(Buff(), "");
    Frames(15);
    EXPECT_FLOAT_EQ(BuffAlpha(), 0.0f);
}

TEST_F(GunSelectorTest, EverySelectionPunchesTheDisplayAndSettlesBack) {
    selector->SelectGun(1);
    Frames(3);
    EXPECT_NE(selector->transform().localScale(), Vec3(1.0f));
    // If the second punch took the half-punched scale as its resting value, the display would
    // settle there and not at 1.
    selector->SelectGun(2); // the running punch is finished first, not stacked
    Frames(20);
    EXPECT_EQ(selector->transform().localScale(), Vec3(1.0f));
}

TEST_F(GunSelectorTest, AnIndexWithoutADisplayChangesNothing) {
    selector->SelectGun(2);
    // Waits for the typing to finish, so the remembered name is the complete one and not a
    // scrambled stage.
    Frames(30);
    const std::string shown = Name();
    // These are the nearest invalid indices on both sides, since the last valid one is size() - 1.
    for (int index : {-1, static_cast<int>(selector->guns.size())}) {
        selector->SelectGun(index);
        Frames(30);
        EXPECT_EQ(Name(), shown);
        EXPECT_TRUE(selector->guns[2]->activeSelf());
    }
}

} // namespace
} // namespace sf::game::test
