/*
 * Checks how a JSON weapon table becomes weapons, slots and skins, how faults in it are reported,
 * and what the shipped table promises. The first tests write small tables to a temporary folder
 * and either read the file with Read, which returns a list of problems, or load the folder with
 * Load, which logs the problem and falls back to one built-in pistol. The next group reads the
 * shipped file afresh for each test and checks its ladder, parts and skins. The last test builds
 * game objects from the shipped data and compares them slot by slot, since slot order is the
 * contract between data and built weapon.
 */
#include "game/weapons/WeaponTable.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/objects/StickmanDummy.h"
#include "game/objects/StickmanFigure.h"
#include "game/templates/GunTemplate.h"
#include "game/weapons/Gun.h"
#include "tests/game/GameFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace sf::game::test {
namespace {

// The match is exact, including case and the side suffix, so "upperarm.l" would not count as
// "UpperArm.L".
bool KnownBone(const std::string& name) {
    return std::find(StickmanFigure::kBones.begin(), StickmanFigure::kBones.end(), name) !=
           StickmanFigure::kBones.end();
}

// A weapon without parts gives false, because any_of over an empty range is false.
bool HasPart(const WeaponDef& weapon, const std::string& name) {
    return std::any_of(weapon.parts.begin(), weapon.parts.end(),
                       [&](const WeaponPartDef& p) { return p.name == name; });
}

// A weapons file in a folder of its own, removed again with the test.
class WeaponFile {
public:
    // Must be created inside a running test: the folder is named after the current test, and
    // current_test_info() is null outside one. Naming it this way keeps tests with different names
    // from writing over each other's file.
    explicit WeaponFile(const std::string& text) {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterised tests have names such as "Something/Syntax". Left in, the slash would make
        // a nested folder, and removing the inner one would leave the outer one behind.
        std::replace(name.begin(), name.end(), '/', '_');
        folder = std::filesystem::temp_directory_path() / ("sf_weapons_" + name);
        std::filesystem::create_directories(folder);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the test reads it.
        std::ofstream(folder / "weapons.json") << text;
    }
    // Removes the folder with all its contents, so a WeaponFile has to outlive every read of its
    // path.
    ~WeaponFile() { std::filesystem::remove_all(folder); }
    // For Read, which takes the file itself; Load takes the folder, given by dir().
    [[nodiscard]] std::string path() const { return (folder / "weapons.json").string(); }
    [[nodiscard]] std::string dir() const { return folder.string(); }

private:
    std::filesystem::path folder;
};

// A fragment, not a whole JSON document: it has no outer braces, so each user puts "{" before it
// and continues with a comma and the next key. Rows refer to these two poses by name, and each
// turns a single bone, which keeps the expected result easy to check.
const std::string kPoses = R"("poses": {"Lie": {"bones": [{"bone": "UpperArm.L", "euler": {"z": 170}}]},
                                         "Sit": {"bones": [{"bone": "UpperLeg.L", "euler": {"x": -90}}]}})";

// Weapons whose slot counts are `counts`, each one row of lying stickmen.
std::string Ladder(const std::vector<int>& counts, const std::string& skins = "[]") {
    // Ladder({4, 6}) gives W0 with 4 slots and W1 with 6. The skins argument is pasted in as it
    // stands, so it must be a complete JSON array.
    std::string weapons;
    for (size_t i = 0; i < counts.size(); ++i) {
        // The comma goes before each weapon except the first, as JSON allows none after the last
        // element.
        if (i > 0) weapons += ",";
        // The raw string stops in the middle of the quoted name so that the index can be added;
        // the next one begins with the closing quote.
        weapons += R"({"name": "W)" + std::to_string(i) +
                   R"(", "rows": [{"from": {"z": 0}, "to": {"z": 3}, "count": )" + std::to_string(counts[i]) +
                   R"(, "pose": "Lie"}]})";
    }
    return "{" + kPoses + R"(, "weapons": [)" + weapons + R"(], "skins": )" + skins + "}";
}

// Pins down both the geometry of rows and the order in which slots are listed. The JSON gives the
// flat slot first, then the line, then the ring, but the ring is expected at the front because it
// rides on a part.
TEST(WeaponTableTest, RowsSpreadTheirSlotsEvenlyAndRingsTurnEachSlotAroundTheBarrel) {
    const WeaponFile file("{" + kPoses + R"(, "weapons": [{"name": "Drum",
        "parts": [{"name": "_middlePart"}],
        "slots": [{"position": {"y": -1}, "pose": {"name": "Own", "bones": [{"bone": "Head", "euler": {"x": 10}}]}}],
        "rows": [{"from": {"z": 1}, "to": {"z": 3}, "count": 3, "euler": {"x": 90}, "pose": "Lie"},
                 {"from": {"z": 5}, "count": 4, "radius": 2, "pose": "Sit", "part": "_middlePart"}]}]})");
    WeaponTable table;
    // Read returns one string per problem, so an empty list means success. The test stops here
    // otherwise, because front() below needs a weapon.
    ASSERT_TRUE(WeaponTable::Read(file.path(), table).empty());
    const std::vector<WeaponSlotDef>& slots = table.weapons.front().slots;
    // One flat slot, three in the line and four in the ring make 8. The indices used below rely on
    // it.
    ASSERT_EQ(slots.size(), 8u);
    // The slots riding on a part come before the body's, as the weapon takes them.
    const Vec3 ring[] = {{0, 2, 5}, {-2, 0, 5}, {0, -2, 5}, {2, 0, 5}};
    // Four slots at radius 2 are a quarter turn apart. The first lies on +Y at (0, 2, 5) and a
    // positive turn about Z takes it to (-2, 0, 5), and so on round. The row gives no "to", so all
    // four stay at z = 5.
    for (int i = 0; i < 4; ++i) {
        const WeaponSlotDef& slot = slots[static_cast<size_t>(i)];
        EXPECT_NEAR(glm::distance(slot.position, ring[i]), 0.0f, 1e-4f) << i;
        EXPECT_EQ(slot.part, "_middlePart");
        // Each one stands with its feet on the axis side: turned by its place on the ring.
        const Vec3 up = EulerToQuat(slot.euler) * Vec3s::up;
        // Half the ring position less (0, 0, 2.5) is the unit vector pointing away from the
        // barrel: (0, 2, 5) gives (0, 1, 0), and (-2, 0, 5) gives (-1, 0, 0). The tolerance covers
        // rounding in the sines and cosines.
        EXPECT_NEAR(glm::distance(up, ring[i] / 2.0f - Vec3(0, 0, 2.5f)), 0.0f, 1e-4f) << i;
    }
    EXPECT_EQ(slots[4].pose.name, "Own"); // then the body's: the flat slots before the rows
    // Both ends of a row hold a slot, so 3 slots from z = 1 to z = 3 are (3 - 1) / (3 - 1) = 1
    // apart.
    const float lineZ[] = {1.0f, 2.0f, 3.0f};
    for (int i = 0; i < 3; ++i) {
        // The line starts at index 5, after the four ring slots and the one flat slot.
        const WeaponSlotDef& slot = slots[static_cast<size_t>(5 + i)];
        EXPECT_NEAR(slot.position.z, lineZ[i], 1e-5f);
        EXPECT_NEAR(slot.euler.x, 90.0f, 1e-3f);
        EXPECT_EQ(slot.pose.name, "Lie");
        // A row names its pose only, so finding the bone here shows that the name was resolved
        // into the pose's own data.
        ASSERT_EQ(slot.pose.bones.size(), 1u);
        EXPECT_EQ(slot.pose.bones.front().bone, "UpperArm.L");
    }
}

// The skin's JSON leaves out damage, interval and rows, so these must come from the weapon. What
// it does give either replaces a value (slotColor), recolours the weapon's props (trim) or is
// added after them (props).
TEST(WeaponTableTest, ASkinIsItsWeaponInAnotherLook) {
    const WeaponFile file("{" + kPoses + R"(, "weapons": [{"name": "Pistol", "damage": 3, "fireInterval": 0.3,
        "props": [{"shape": "Box", "color": {"r": 0, "g": 0, "b": 0, "a": 1}}],
        "rows": [{"from": {"z": 0}, "to": {"z": 2}, "count": 2, "pose": "Lie"}]}],
      "skins": [{"name": "Golden Pistol", "slotColor": {"r": 1, "g": 0.8, "b": 0, "a": 1},
                 "trim": {"r": 1, "g": 0.7, "b": 0, "a": 1}, "props": [{"shape": "Sphere"}]}]})");
    WeaponTable table;
    ASSERT_TRUE(WeaponTable::Read(file.path(), table).empty());
    ASSERT_EQ(table.skins.size(), 1u);
    const WeaponDef& weapon = table.weapons.front();
    const WeaponDef& skin = table.skins.front();
    EXPECT_EQ(skin.name, "Golden Pistol");
    EXPECT_EQ(skin.damage, weapon.damage);
    EXPECT_EQ(skin.fireInterval, weapon.fireInterval);
    // Both lists are indexed together below, so unequal sizes must end the test here.
    ASSERT_EQ(skin.slots.size(), weapon.slots.size());
    for (size_t i = 0; i < skin.slots.size(); ++i)
        EXPECT_EQ(skin.slots[i].position, weapon.slots[i].position);
    EXPECT_EQ(skin.slotColor, Color(1, 0.8f, 0, 1));
    ASSERT_EQ(skin.props.size(), 2u); // the weapon's, recoloured, and its own
    EXPECT_EQ(skin.props[0].color, Color(1, 0.7f, 0, 1));
    EXPECT_EQ(skin.props[1].shape, "Sphere");
    // The weapon's own prop is still black: the trim must colour the skin's props without reaching
    // back into the weapon they came from.
    EXPECT_EQ(weapon.props[0].color, Color(0, 0, 0, 1));
}

// One faulty table: the whole text of its weapons.json and a piece of the log line it must cause.
struct BadTable {
    // Becomes the end of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    std::string text;
    const char* problem; // what the log says, naming the weapon
};

class WeaponTableProblemTest : public ::testing::TestWithParam<BadTable> {};

// Runs once per BadTable. A faulty table must not be used in part: whatever is wrong, the result
// is exactly one weapon and no skins.
TEST_P(WeaponTableProblemTest, IsReportedWithItsWeaponAndTheBuiltInPistolIsUsed) {
    const WeaponFile file(GetParam().text);
    std::vector<std::string> logged;
    // The errors are expected, so they are kept off the console and gathered in a list instead.
    Log::SetConsole(false);
    // The line arrives as a string_view, so emplace_back makes a string of its own that can still
    // be searched after the callback has returned.
    Log::SetListener([&logged](LogLevel, std::string_view line) { logged.emplace_back(line); });
    const WeaponTable table = WeaponTable::Load(file.dir());
    // The listener holds a reference to the local list and must be gone before the test returns.
    // It is removed before the first ASSERT, since a failing one would leave the function early.
    Log::SetListener({});
    Log::SetConsole(true);

    ASSERT_EQ(table.weapons.size(), 1u);
    // The slot count serves as the mark by which the built-in pistol is recognised.
    EXPECT_EQ(table.weapons.front().slots.size(), WeaponTable::BuiltInPistol().slots.size());
    EXPECT_TRUE(table.skins.empty());
    // A substring is enough, so a case may give only the part that matters, without the text a log
    // line may carry around it.
    const bool said = std::any_of(logged.begin(), logged.end(), [](const std::string& line) {
        return line.find(GetParam().problem) != std::string::npos;
    });
    EXPECT_TRUE(said) << "no log line with: " << GetParam().problem;
}

// The skin brings a row of its own, so its 3 slots count and not those of its weapon. Skins pair
// with weapons by index, which sets this one against W0 with its 4 slots.
const std::string kOneSkinOfThree =
    R"([{"name": "Bad Skin", "rows": [{"from": {}, "to": {"z": 1}, "count": 3, "pose": "Lie"}]}])";

// Two styles of message are expected. Faults in meaning start with the weapon's name, as in
// "Empty: no slot", while values out of range give their JSON path, as in weapons[0].damage. The
// ladder cases rest on a climb of at least 2 slots: in {4, 6, 7} W1 passes with 4 + 2 = 6, but W2
// has 7 where 6 + 2 = 8 are needed. The lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Files, WeaponTableProblemTest,
    ::testing::Values(
        BadTable{"Missing", "", "weapons.json"}, BadTable{"Syntax", R"({"weapons": [)", "weapons.json"},
        BadTable{"NoWeapon", R"({"weapons": []})", "no weapon"},
        BadTable{"NoSlot", R"({"weapons": [{"name": "Empty"}]})", "Empty: no slot"},
        BadTable{"NoRange",
                 "{" + kPoses + R"(, "weapons": [{"name": "Short", "range": 0, "rows": [{"pose": "Lie"}]}]})",
                 "Short: range must be positive"},
        BadTable{"UnknownPose",
                 "{" + kPoses + R"(, "weapons": [{"name": "Rifle", "rows": [{"pose": "Lay"}]}]})",
                 "Rifle: unknown pose \"Lay\""},
        BadTable{
            "UnknownBoneInAPose",
            R"({"poses": {"Odd": {"bones": [{"bone": "Tail"}]}}, "weapons": [{"name": "Uzi", "rows": [{"pose": "Odd"}]}]})",
            "poses: pose \"Odd\" turns unknown bone \"Tail\""},
        BadTable{
            "UnknownBoneInASlot",
            R"({"weapons": [{"name": "Uzi", "slots": [{"pose": {"name": "Own", "bones": [{"bone": "Wing.L"}]}}]}]})",
            "Uzi: pose \"Own\" turns unknown bone \"Wing.L\""},
        BadTable{
            "UnknownPartOfARow",
            "{" + kPoses +
                R"(, "weapons": [{"name": "Revolver", "rows": [{"pose": "Lie", "part": "_middlePart"}]}]})",
            "Revolver: unknown part \"_middlePart\""},
        BadTable{
            "UnknownPartOfAProp",
            "{" + kPoses +
                R"(, "weapons": [{"name": "LMG", "props": [{"part": "Lid"}], "rows": [{"pose": "Lie"}]}]})",
            "LMG: unknown part \"Lid\""},
        BadTable{
            "UnknownPropShape",
            "{" + kPoses +
                R"(, "weapons": [{"name": "Taser", "props": [{"shape": "Torus"}], "rows": [{"pose": "Lie"}]}]})",
            "Taser: unknown prop shape \"Torus\""},
        BadTable{
            "EmptyRow",
            "{" + kPoses +
                R"(, "weapons": [{"name": "Sniper", "rows": [{"pose": "Lie"}, {"pose": "Lie", "count": 0}]}]})",
            "Sniper: a row of 0 slots"},
        BadTable{"HugeRow",
                 "{" + kPoses +
                     R"(, "weapons": [{"name": "Minigun", "rows": [{"pose": "Lie", "count": 2000000000}]}]})",
                 "Minigun: more than 500 slots"},
        BadTable{"NegativeDamage",
                 "{" + kPoses + R"(, "weapons": [{"name": "Uzi", "damage": -5, "rows": [{"pose": "Lie"}]}]})",
                 "weapons.json: weapons[0].damage is -5, outside 0 to 100000"},
        BadTable{"NoTimeBetweenShots",
                 "{" + kPoses + R"(, "weapons": [{"name": "Uzi", "fireInterval": 0, "rows": [{"pose": "Lie"}]}]})",
                 "weapons[0].fireInterval is 0, outside 0.01 to 60"},
        BadTable{"FarAwayProp",
                 "{" + kPoses +
                     R"(, "weapons": [{"name": "Uzi", "props": [{"position": {"x": 3e38}}], "rows": [{"pose": "Lie"}]}]})",
                 "weapons[0].props[0].position.x is 3e+38, outside -100 to 100"},
        BadTable{"ColourAboveOne",
                 "{" + kPoses +
                     R"(, "weapons": [{"name": "Uzi", "slotColor": {"r": 2}, "rows": [{"pose": "Lie"}]}]})",
                 "weapons[0].slotColor.r is 2, outside 0 to 1"},
        BadTable{"PoseTurnedPastAFullTurn",
                 R"({"poses": {"Odd": {"bones": [{"bone": "Head", "euler": {"x": 720}}]}}, "weapons": [{"name": "Uzi", "rows": [{"pose": "Odd"}]}]})",
                 "poses.Odd.bones[0].euler.x is 720, outside -360 to 360"},
        BadTable{"UnknownKind",
                 "{" + kPoses + R"(, "weapons": [{"name": "Uzi", "kind": "Lazer", "rows": [{"pose": "Lie"}]}]})",
                 "weapons.json: weapons[0].kind is \"Lazer\", not a weapon kind"},
        BadTable{"KindInTheWrongCase",
                 "{" + kPoses + R"(, "weapons": [{"name": "Uzi", "kind": "uzi", "rows": [{"pose": "Lie"}]}]})",
                 "weapons[0].kind is \"uzi\""},
        BadTable{"ClimbOfOne", Ladder({4, 6, 7}), "W2: 7 slots, at least 8 needed above W1"},
        BadTable{"ClimbDown", Ladder({6, 4}), "W1: 4 slots, at least 8 needed above W0"},
        BadTable{"SkinOfOtherSize", Ladder({4, 6}, kOneSkinOfThree), "Bad Skin: 3 slots where W0 has 4"},
        BadTable{"MoreSkinsThanWeapons", Ladder({4}, R"([{"name": "A"}, {"name": "B"}])"),
                 "2 skins for 1 weapons"}),
    [](const auto& param) { return std::string(param.param.name); });

// The shipped table: what the ladder, the weapon kinds and the shop rely on.
class ShippedWeaponsTest : public ::testing::Test {
protected:
    // Reads the table anew for every test. Read is used and not Load, because Load would put the
    // built-in pistol in place of a faulty table and hide the cause.
    void SetUp() override {
        const std::vector<std::string> problems =
            WeaponTable::Read(std::string(SF_SOURCE_DIR) + "/content/weapons.json", table);
        // Every problem is listed as a failure of its own before the assertion below stops the
        // test; a fatal failure in SetUp keeps the test body from running.
        for (const std::string& problem : problems)
            ADD_FAILURE() << problem;
        ASSERT_TRUE(problems.empty());
    }
    WeaponTable table;
};

TEST_F(ShippedWeaponsTest, FifteenKindsFromThePistolUpEachClimbLandingOnTheNext) {
    const std::set<std::string> kinds = {
        "AssaultRifle", "FlameThrower", "GrenadeLauncher", "HaloGun",        "LazerGun", "LMG",    "Minigun",
        "PaintballGun", "Pistol",       "Revolver",        "RocketLauncher", "Shotgun",  "Sniper", "Taser",
        "Uzi"};
    // Together with the comparison of the sets below, the equal count proves that each kind occurs
    // exactly once: a duplicate would leave the set one short.
    ASSERT_EQ(table.weapons.size(), kinds.size());
    std::set<std::string> shipped;
    for (const WeaponDef& weapon : table.weapons)
        shipped.insert(weapon.kind);
    EXPECT_EQ(shipped, kinds);
    EXPECT_EQ(table.weapons.front().kind, "Pistol");
    // Starts at 1, as the first weapon has none below it. Each weapon needs 2 more slots than the
    // one before and more damage for its interval: damage 3 every 0.3 makes 10, so the next must
    // exceed 10.
    for (size_t i = 1; i < table.weapons.size(); ++i) {
        const WeaponDef& below = table.weapons[i - 1];
        const WeaponDef& here = table.weapons[i];
        EXPECT_GE(here.slots.size(), below.slots.size() + 2) << here.name;
        // A climb is worth it: the next weapon hits harder over time.
        EXPECT_GT(static_cast<float>(here.damage) / here.fireInterval,
                  static_cast<float>(below.damage) / below.fireInterval)
            << here.name;
    }
    for (const WeaponDef& weapon : table.weapons) {
        // The ratio above divides by this interval, and a zero would make it infinite.
        EXPECT_GT(weapon.fireInterval, 0.0f) << weapon.name;
        for (const WeaponSlotDef& slot : weapon.slots)
            for (const BoneRotation& bone : slot.pose.bones)
                EXPECT_TRUE(KnownBone(bone.bone)) << bone.bone;
    }
}

// Only weapons are looked at here, not skins. Parts are looked up by name, and a weapon may have
// more parts than the list asks for.
TEST_F(ShippedWeaponsTest, EveryKindHasThePartsItsRecoilMovesRestingAtTheBody) {
    // FlameThrower, RocketLauncher and Taser are not listed, so no particular part is demanded of
    // them. The check for resting at zero further down still covers any parts they have.
    const struct {
        const char* kind;
        std::vector<std::string> parts;
    } cases[] = {
        {"Pistol", {"_topPart"}},
        {"Uzi", {"_topPart"}},
        {"AssaultRifle", {"_topPart"}},
        {"LMG", {"_topPart"}},
        {"Sniper", {"_topPart"}},
        {"Shotgun", {"_topPart"}},
        {"Revolver", {"_middlePart", "_topPart"}},
        {"GrenadeLauncher", {"_middlePart"}},
        {"Minigun", {"constantRotator"}},
        {"HaloGun", {"constantRotator"}},
        {"LazerGun", {"_topPart", "constantRotator"}},
        {"PaintballGun", {"_magazinePart"}},
    };
    for (const auto& c : cases) {
        const auto weapon = std::find_if(table.weapons.begin(), table.weapons.end(),
                                         [&](const WeaponDef& w) { return w.kind == c.kind; });
        // Must be fatal: the iterator is dereferenced in the loop below, which is not allowed for
        // end().
        ASSERT_NE(weapon, table.weapons.end()) << c.kind;
        for (const std::string& part : c.parts)
            EXPECT_TRUE(HasPart(*weapon, part)) << c.kind << " " << part;
    }
    // A kick sets a part to (0, 0, -d) and back to zero: a part placed elsewhere would jump.
    for (const WeaponDef& weapon : table.weapons)
        for (const WeaponPartDef& part : weapon.parts)
            EXPECT_EQ(part.position, Vec3(0.0f)) << weapon.name;
}

TEST_F(ShippedWeaponsTest, EverySkinCanTakeOverItsWeaponsStickmenAndLooksApart) {
    // A skin belongs to the weapon at the same index, so the lists must be equally long before
    // they are walked together.
    ASSERT_EQ(table.skins.size(), table.weapons.size());
    std::set<std::string> names;
    for (size_t i = 0; i < table.skins.size(); ++i) {
        const WeaponDef& weapon = table.weapons[i];
        const WeaponDef& skin = table.skins[i];
        ASSERT_EQ(skin.slots.size(), weapon.slots.size()) << skin.name;
        // Stickmen keep their slot index when the skin takes over, so slot s must be in the same
        // place and on the same part in both. Pose and rotation are not compared.
        for (size_t s = 0; s < skin.slots.size(); ++s) {
            EXPECT_EQ(skin.slots[s].position, weapon.slots[s].position) << skin.name << " slot " << s;
            EXPECT_EQ(skin.slots[s].part, weapon.slots[s].part) << skin.name << " slot " << s;
        }
        EXPECT_EQ(skin.kind, weapon.kind);
        EXPECT_NE(skin.slotColor, weapon.slotColor) << skin.name;
        // The skin's name contains its weapon's name and adds to it, as "Golden Pistol" does with
        // "Pistol".
        EXPECT_NE(skin.name.find(weapon.name), std::string::npos) << skin.name;
        EXPECT_NE(skin.name, weapon.name);
        names.insert(weapon.name);
        names.insert(skin.name);
    }
    // A set drops duplicates, so 15 weapons and 15 skins reach 30 only if no two names are alike.
    EXPECT_EQ(names.size(), table.weapons.size() * 2); // the shop tells every version apart by name
    // so a built weapon's name leads back to its data (its icon is drawn from it).
    for (const std::vector<WeaponDef>* list : {&table.weapons, &table.skins})
        for (const WeaponDef& def : *list)
            EXPECT_EQ(table.Find(def.name), &def) << def.name;
    // An unknown name gives null and no substitute, so callers have to check the result.
    EXPECT_EQ(table.Find("Water Pistol"), nullptr);
}

// The built weapon takes its slots in the order of its object tree: each slot of the data must
// be the same slot of the weapon, or stickmen sit where another slot's pose belongs.
class ShippedWeaponObjectsTest : public GameTest {};

// Covers the whole path from data to objects: each weapon and skin is built from its template,
// initialised, and compared with its definition by slot index.
TEST_F(ShippedWeaponObjectsTest, SlotKOfTheDataIsSlotKOfTheBuiltWeapon) {
    SceneManager::Register("Game", [](Scene&) {});
    SceneManager::LoadScene("Game");
    SceneManager::EndFrame();
    // Fetched after the frame has ended, so that the reference belongs to the scene just loaded.
    Scene& scene = *SceneManager::activeScene();
    const WeaponTable& table = WeaponTable::Load(std::string(SF_SOURCE_DIR) + "/content");
    for (const std::vector<WeaponDef>* list : {&table.weapons, &table.skins}) {
        for (const WeaponDef& def : *list) {
            GameObject& weapon = scene.Instantiate(GunTemplate::Build(def));
            Gun* gun = weapon.GetComponent<Gun>();
            ASSERT_NE(gun, nullptr) << def.name;
            // Called by hand before the slots are read, since no frame runs between building the
            // weapon and checking it.
            gun->Init();
            // Fatal, because the loop runs to the gun's count and would read past the end of
            // def.slots if the gun had more.
            ASSERT_EQ(gun->slotCount(), static_cast<int>(def.slots.size())) << def.name;
            for (int k = 0; k < gun->slotCount(); ++k) {
                const WeaponSlotDef& slot = def.slots[static_cast<size_t>(k)];
                const Transform& marker = gun->Slot(k)->transform();
                // The local position is compared, so a slot's position in the data is measured
                // from the part it rides on and not from the weapon's root.
                EXPECT_NEAR(glm::distance(marker.localPosition(), slot.position), 0.0f, 1e-5f)
                    << def.name << " " << k;
                const std::string parent = marker.parent()->gameObject().name();
                // A slot without a part hangs under "Gun Parts", the object that holds the body's
                // slots.
                EXPECT_EQ(parent, slot.part.empty() ? "Gun Parts" : slot.part) << def.name << " " << k;
            }
            scene.Destroy(weapon);
        }
        SceneManager::EndFrame();
    }
}

} // namespace
} // namespace sf::game::test
