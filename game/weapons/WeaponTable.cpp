/*
 * Turns weapons.json into the ladder of weapons and their skins. Load picks the folder's cached
 * table or calls Read, which passes the text to Parse; Parse checks limits, expands rows of slots
 * into single ones, lays each skin over the weapon with the same index and gathers problems as
 * text. A table is handed out only when there are no problems at all; otherwise Load logs them and
 * uses the built-in pistol. Tables live in statics inside Load, so callers hold references into
 * that cache.
 */
#include "game/weapons/WeaponTable.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonLimits.h"
#include "game/objects/StickmanFigure.h"
#include "game/weapons/WeaponModel.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>

namespace sf::game {
namespace {

constexpr int kSlotsGainedPerStep = 2; // each climb must land on the next weapon, never skip one
constexpr size_t kMostSlots = 500;     // far above any weapon; a typo in a count must not eat the memory

using PoseBook = std::map<std::string, PoseDef, std::less<>>;

// The header comment states these; the shipped table uses a small part of each range.
constexpr double kFar = 100; // units from a weapon's origin
constexpr double kMostInList = kMostSlots;
constexpr std::array kWeaponLimits = {
    JsonLimit{"weapons", 0, 64},
    JsonLimit{"skins", 0, 64},
    JsonLimit{"weapons.damage", 0, 100'000},
    JsonLimit{"weapons.fireInterval", 0.01, 60},
    JsonLimit{"weapons.range", 0, 1000}, // 0 is a problem of its own below
    JsonLimit{"weapons.length", 0, kFar},
    JsonLimit{".parts", 0, 64},
    JsonLimit{".props", 0, kMostInList},
    JsonLimit{".slots", 0, kMostInList},
    JsonLimit{".rows", 0, kMostInList},
    JsonLimit{".bones", 0, 64},
    // Held to the weapon's slot total where the rows are expanded.
    JsonLimit{".rows.count", INT32_MIN, INT32_MAX},
    JsonLimit{".radius", 0, kFar},
    JsonLimit{".position.x", -kFar, kFar},
    JsonLimit{".position.y", -kFar, kFar},
    JsonLimit{".position.z", -kFar, kFar},
    JsonLimit{".from.x", -kFar, kFar},
    JsonLimit{".from.y", -kFar, kFar},
    JsonLimit{".from.z", -kFar, kFar},
    JsonLimit{".to.x", -kFar, kFar},
    JsonLimit{".to.y", -kFar, kFar},
    JsonLimit{".to.z", -kFar, kFar},
    JsonLimit{".scale.x", -kFar, kFar},
    JsonLimit{".scale.y", -kFar, kFar},
    JsonLimit{".scale.z", -kFar, kFar},
    JsonLimit{".euler.x", -360, 360},
    JsonLimit{".euler.y", -360, 360},
    JsonLimit{".euler.z", -360, 360},
    JsonLimit{"weapons.shot.flashSize", 0, 10},
    JsonLimit{"weapons.colors", 0, 64}, // a paint gun's palette
    // A flamethrower's flame.
    JsonLimit{"weapons.effect.duration", 0, 60},
    JsonLimit{"weapons.effect.burstCount", 0, 1000},
    JsonLimit{"weapons.effect.emissionRate", 0, 1000},
    JsonLimit{"weapons.effect.lifetimeMin", 0, 60},
    JsonLimit{"weapons.effect.lifetimeMax", 0, 60},
    JsonLimit{"weapons.effect.speedMin", -1000, 1000},
    JsonLimit{"weapons.effect.speedMax", -1000, 1000},
    JsonLimit{"weapons.effect.sizeMin", 0, 100},
    JsonLimit{"weapons.effect.sizeMax", 0, 100},
    JsonLimit{"weapons.effect.endSize", 0, 100},
    JsonLimit{"weapons.effect.gravity", -1000, 1000},
    JsonLimit{"weapons.effect.drag", 0, 100},
    JsonLimit{"weapons.effect.radius", 0, 100},
    JsonLimit{"weapons.effect.coneAngle", 0, 180},
    JsonLimit{"weapons.effect.offset.x", -kFar, kFar},
    JsonLimit{"weapons.effect.offset.y", -kFar, kFar},
    JsonLimit{"weapons.effect.offset.z", -kFar, kFar},
    JsonLimit{".r", 0, 1}, // colours: slotColor, trim, a prop's color, a shot's and a flame's
    JsonLimit{".g", 0, 1},
    JsonLimit{".b", 0, 1},
    JsonLimit{".a", 0, 1},
};

// A line or ring of slots that share a pose, as a designer writes them.
struct SlotRowDef {
    // A line runs from `from` to `to` with both ends taken; a single slot sits at `from`. A ring
    // uses `from` as its centre and ignores `to`.
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    int count = 1;       // >= 1
    float radius = 0.0f; // > 0: a ring around the z axis through `from`
    Vec3 euler{0.0f};    // degrees, of every slot of a line, of the top slot of a ring
    std::string pose;    // a name from the file's poses
    // One part for the whole row; empty means the body.
    std::string part;
    void Fields(JsonFields& f) {
        f.Field("from", from);
        f.Field("to", to);
        f.Field("count", count);
        f.Field("radius", radius);
        f.Field("euler", euler);
        f.Field("pose", pose);
        f.Field("part", part);
    }
};

struct AuthoredWeapon {
    WeaponDef def;
    std::vector<SlotRowDef> rows;
    void Fields(JsonFields& f) {
        // Called directly and not as a nested field, so `rows` stands beside the weapon's own
        // fields in the same JSON object.
        def.Fields(f);
        f.Field("rows", rows);
    }
};

// Alpha 0 in a colour means "as the weapon".
struct AuthoredSkin {
    std::string name;
    Color slotColor = Colors::clear;
    Color trim = Colors::clear;
    std::vector<WeaponPropDef> props; // added to the weapon's
    // If both slots and rows are empty the skin keeps the weapon's slots; otherwise these replace
    // all of them and must come to the same number.
    std::vector<WeaponSlotDef> slots;
    std::vector<SlotRowDef> rows;
    void Fields(JsonFields& f) {
        f.Field("name", name);
        f.Field("slotColor", slotColor);
        f.Field("trim", trim);
        f.Field("props", props);
        f.Field("slots", slots);
        f.Field("rows", rows);
    }
};

struct WeaponFile {
    // Keyed by pose name; Parse copies each key into the pose itself.
    PoseBook poses;
    std::vector<AuthoredWeapon> weapons;
    std::vector<AuthoredSkin> skins;
    void Fields(JsonFields& f) {
        f.Field("poses", poses);
        f.Field("weapons", weapons);
        f.Field("skins", skins);
    }
};

WeaponSlotDef Slot(Vec3 position, Vec3 euler, PoseDef pose) {
    return {position, euler, std::move(pose), {}};
}

bool KnownBone(std::string_view bone) {
    return std::find(StickmanFigure::kBones.begin(), StickmanFigure::kBones.end(), bone) !=
           StickmanFigure::kBones.end();
}

// Collects the problems of one weapon or skin, each line naming it.
class Problems {
public:
    Problems(std::vector<std::string>& into, std::string name) : all(into), owner(std::move(name)) {}
    void Add(const std::string& what) { all.push_back(owner + ": " + what); }
    void CheckPose(const PoseDef& pose) {
        for (const BoneRotation& r : pose.bones)
            if (!KnownBone(r.bone)) Add("pose \"" + pose.name + "\" turns unknown bone \"" + r.bone + "\"");
    }
    void CheckPart(const WeaponDef& def, const std::string& part) {
        if (part.empty()) return;
        const bool known = std::any_of(def.parts.begin(), def.parts.end(),
                                       [&](const WeaponPartDef& p) { return p.name == part; });
        if (!known) Add("unknown part \"" + part + "\"");
    }
    void CheckProps(const WeaponDef& def, const std::vector<WeaponPropDef>& props) {
        // Only needed to call PropShape; the answer that counts is its return value.
        PrimitiveType shape{};
        for (const WeaponPropDef& prop : props) {
            CheckPart(def, prop.part);
            if (!WeaponModel::PropShape(prop.shape, shape)) Add("unknown prop shape \"" + prop.shape + "\"");
        }
    }

private:
    std::vector<std::string>& all;
    std::string owner;
};

// Appends `count` slots that share the pose and part. Four slots from x 0 to x 3 get the fractions
// 0, 1/3, 2/3 and 1, so they sit at 0, 1, 2 and 3. The caller has already checked the count.
void ExpandRow(const SlotRowDef& row, const PoseDef& pose, std::vector<WeaponSlotDef>& slots) {
    for (int k = 0; k < row.count; ++k) {
        WeaponSlotDef slot{row.from, row.euler, pose, row.part};
        if (row.radius > 0.0f) {
            // Divides by the count, not by count - 1, so the last slot does not land on the first:
            // four slots stand at 0, 90, 180 and 270 degrees, starting at the top.
            const float angle = 360.0f * static_cast<float>(k) / static_cast<float>(row.count);
            const Quat turn = glm::angleAxis(glm::radians(angle), Vec3s::forward);
            slot.position = row.from + turn * Vec3(0.0f, row.radius, 0.0f);
            // The row's own rotation applies first and the turn after it, so each slot keeps the
            // top slot's lean as seen from the centre.
            slot.euler = QuatToEuler(turn * EulerToQuat(row.euler));
        } else if (row.count > 1) {
            // Reached only with two slots or more, which keeps the divisor from being zero.
            slot.position =
                glm::mix(row.from, row.to, static_cast<float>(k) / static_cast<float>(row.count - 1));
        }
        slots.push_back(std::move(slot));
    }
}

// The flat slots of `def` and its rows, checked against the file's poses and its parts.
std::vector<WeaponSlotDef> Slots(const WeaponDef& def, const std::vector<WeaponSlotDef>& flat,
                                 const std::vector<SlotRowDef>& rows, const PoseBook& poses,
                                 Problems& problems) {
    std::vector<WeaponSlotDef> slots;
    for (const WeaponSlotDef& slot : flat) {
        problems.CheckPart(def, slot.part);
        problems.CheckPose(slot.pose);
        slots.push_back(slot);
    }
    for (const SlotRowDef& row : rows) {
        problems.CheckPart(def, row.part);
        const auto pose = poses.find(row.pose);
        if (pose == poses.end()) problems.Add("unknown pose \"" + row.pose + "\"");
        // The count is tested for at least 1 before the cast, since a negative one would wrap to a
        // huge size. With 498 slots present a row of 2 still fits and a row of 3 is refused before
        // any memory goes to it.
        const bool sized = row.count >= 1 && slots.size() + static_cast<size_t>(row.count) <= kMostSlots;
        if (row.count < 1)
            problems.Add("a row of " + std::to_string(row.count) + " slots");
        else if (!sized)
            problems.Add("more than " + std::to_string(kMostSlots) + " slots");
        // A bad row is left out and the loop goes on, so one run reports the problems of all rows.
        // The pose test also guards the use of `pose->second`.
        if (pose != poses.end() && sized) ExpandRow(row, pose->second, slots);
    }
    // The weapon takes its slots in the order of its object tree: each part's, in the order of
    // the parts, then the body's. Sorted so, slot k here is slot k of the weapon.
    const auto rank = [&def](const WeaponSlotDef& slot) {
        // With parts Slide and Drum the ranks are 0 and 1, and the body's is 2. An unknown part
        // finds the end of the list and so ranks with the body too.
        const auto part = std::find_if(def.parts.begin(), def.parts.end(),
                                       [&slot](const WeaponPartDef& p) { return p.name == slot.part; });
        return slot.part.empty() ? def.parts.size() : static_cast<size_t>(part - def.parts.begin());
    };
    // Stable, so slots on the same part keep their written order, single slots before those from
    // rows.
    std::stable_sort(slots.begin(), slots.end(),
                     [&rank](const WeaponSlotDef& a, const WeaponSlotDef& b) { return rank(a) < rank(b); });
    return slots;
}

// Returns a definition even when something is wrong with it, so the later checks on the ladder and
// the skins can still run.
WeaponDef ExpandWeapon(const AuthoredWeapon& authored, const PoseBook& poses, Problems& problems) {
    WeaponDef def = authored.def;
    if (def.range <= 0.0f) problems.Add("range must be positive");
    problems.CheckProps(def, def.props);
    def.slots = Slots(def, authored.def.slots, authored.rows, poses, problems);
    if (def.slots.empty()) problems.Add("no slot");
    return def;
}

WeaponDef ExpandSkin(const AuthoredSkin& skin, const WeaponDef& weapon, const PoseBook& poses,
                     Problems& problems) {
    // Starts from the expanded weapon, so kind, damage, range, parts and whatever else a skin
    // cannot state are inherited.
    WeaponDef def = weapon;
    def.name = skin.name.empty() ? weapon.name : skin.name;
    if (skin.slotColor.a > 0.0f) def.slotColor = skin.slotColor;
    // Must run before the skin's own props are added, or the trim would paint over their colours
    // as well.
    if (skin.trim.a > 0.0f)
        for (WeaponPropDef& prop : def.props)
            prop.color = skin.trim;
    // Parts named here must be the weapon's, since a skin brings none of its own.
    problems.CheckProps(def, skin.props);
    def.props.insert(def.props.end(), skin.props.begin(), skin.props.end());
    // The copied slots are already expanded and sorted, so they need no second pass.
    if (skin.slots.empty() && skin.rows.empty()) return def;
    def.slots = Slots(def, skin.slots, skin.rows, poses, problems);
    if (def.slots.size() != weapon.slots.size())
        problems.Add(std::to_string(def.slots.size()) + " slots where " + weapon.name + " has " +
                     std::to_string(weapon.slots.size()));
    return def;
}

// Compares each weapon with the one before it, so a ladder of none or one passes. Above a weapon
// with 4 slots the next needs at least 6, and 5 is reported.
void CheckClimb(const std::vector<WeaponDef>& ladder, std::vector<std::string>& problems) {
    for (size_t i = 1; i < ladder.size(); ++i) {
        const size_t below = ladder[i - 1].slots.size(), here = ladder[i].slots.size();
        if (here < below + kSlotsGainedPerStep)
            problems.push_back(ladder[i].name + ": " + std::to_string(here) + " slots, at least " +
                               std::to_string(below + kSlotsGainedPerStep) + " needed above " +
                               ladder[i - 1].name);
    }
}

// A ladder of one weapon and no skins.
WeaponTable FallBack() {
    return {{WeaponTable::BuiltInPistol()}, {}};
}

} // namespace

// Written in code so that a weapon exists without any file. Whatever is not set keeps WeaponDef's
// defaults: the kind is "Gun", not "Pistol", the damage is 1, and both slots sit on the body.
WeaponDef WeaponTable::BuiltInPistol() {
    const PoseDef lying{"Lying", {{"UpperArm.L", {0, 0, 170}}, {"UpperArm.R", {0, 0, -170}}}};
    WeaponDef pistol;
    pistol.name = "Pistol";
    pistol.slots = {Slot({0, 0, 0}, {90, 0, 0}, lying), Slot({0, -0.6f, -0.3f}, {0, 0, 0}, lying)};
    return pistol;
}

// Weapons are searched before skins, so a skin that shares its weapon's name, as an unnamed one
// does, is not found by it. The pointer leads into this table and lasts only while its lists stay
// unchanged.
const WeaponDef* WeaponTable::Find(std::string_view name) const {
    for (const std::vector<WeaponDef>* list : {&weapons, &skins})
        for (const WeaponDef& def : *list)
            if (def.name == name) return &def;
    return nullptr;
}

std::vector<std::string> WeaponTable::Read(const std::string& path, WeaponTable& out) {
    std::string text;
    if (const JsonResult result = Json::ReadFile(path, text); !result) return {result.error};
    return Parse(text, path, out);
}

// Works in two stages. Bad JSON, a value outside its limits or an unknown kind returns at once
// with one line; after that, problems are collected so that a designer sees them together. An
// empty result means success.
std::vector<std::string> WeaponTable::Parse(std::string_view text, std::string_view source,
                                            WeaponTable& out) {
    WeaponFile file;
    if (const JsonResult result = Json::Parse(text, file, source); !result) return {result.error};
    // Comes before expansion, so list sizes and numbers are bounded by the time anything is built
    // from them. Row counts are the exception, and Slots checks those.
    if (const std::string outside = JsonLimits::Check(file, kWeaponLimits); !outside.empty())
        return {std::string(source) + ": " + outside};
    for (size_t i = 0; i < file.weapons.size(); ++i)
        if (const std::string& kind = file.weapons[i].def.kind; !WeaponDef::IsKnownKind(kind))
            return {std::string(source) + ": weapons[" + std::to_string(i) + "].kind is \"" + kind + "\", not a weapon kind"};
    std::vector<std::string> problems;
    for (auto& [name, pose] : file.poses) {
        // The name is the key in the file; it is copied in before the check so that messages can
        // quote it.
        pose.name = name;
        Problems(problems, "poses").CheckPose(pose);
    }
    WeaponTable table;
    for (size_t i = 0; i < file.weapons.size(); ++i) {
        const std::string& name = file.weapons[i].def.name;
        Problems weaponProblems(problems, name.empty() ? "weapon " + std::to_string(i) : name);
        table.weapons.push_back(ExpandWeapon(file.weapons[i], file.poses, weaponProblems));
    }
    if (table.weapons.empty()) problems.push_back("no weapon");
    CheckClimb(table.weapons, problems);
    if (file.skins.size() > table.weapons.size())
        problems.push_back(std::to_string(file.skins.size()) + " skins for " +
                           std::to_string(table.weapons.size()) + " weapons");
    // Skin i dresses weapon i. Fewer skins than weapons is fine; surplus ones were reported above
    // and are not expanded, as there is no weapon to lay them over.
    for (size_t i = 0; i < std::min(file.skins.size(), table.weapons.size()); ++i) {
        const std::string& name = file.skins[i].name;
        Problems skinProblems(problems, name.empty() ? "skin " + std::to_string(i) : name);
        table.skins.push_back(ExpandSkin(file.skins[i], table.weapons[i], file.poses, skinProblems));
    }
    // One problem anywhere holds back the whole table, and `out` then keeps what it had.
    if (problems.empty()) out = std::move(table);
    return problems;
}

// The reference stays valid when other folders are loaded, since map entries do not move. A reload
// of the same folder overwrites the table in place, so pointers got from Find must not be kept
// across calls.
const WeaponTable& WeaponTable::Load(const std::string& contentFolder) {
    // Read again only when the file changed, so a designer's edit shows at the next level.
    struct Loaded {
        std::filesystem::file_time_type stamp;
        WeaponTable table;
    };
    static std::map<std::string, Loaded, std::less<>> loaded; // by folder
    if (contentFolder.empty()) {
        static const WeaponTable builtIn = FallBack(); // no shipped content: tests, tools
        return builtIn;
    }
    const std::string path = contentFolder + "/weapons.json";
    std::error_code noFile;
    // Taken before the file is read: an edit that lands between the two leaves the older stamp
    // here, and the next call reads the file again.
    const std::filesystem::file_time_type stamp = std::filesystem::last_write_time(path, noFile);
    const auto known = loaded.find(contentFolder);
    // A file whose time cannot be read never counts as known, so each call tries it again.
    if (known != loaded.end() && !noFile && known->second.stamp == stamp) return known->second.table;
    Loaded& entry = loaded[contentFolder];
    // Stored whether or not the read succeeds, so a faulty file is reported once and its fallback
    // is reused until the file changes.
    entry.stamp = noFile ? std::filesystem::file_time_type{} : stamp;
    entry.table = {};
    const std::vector<std::string> problems = Read(path, entry.table);
    if (problems.empty()) return entry.table;
    for (const std::string& problem : problems)
        Log::Error("weapons: " + problem);
    Log::Error("weapons: " + path + " is not used, the built-in pistol is");
    // The assignment yields the cached entry, so the caller gets a reference into the map and not
    // to the temporary.
    return entry.table = FallBack();
}

} // namespace sf::game
