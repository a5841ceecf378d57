// Five levels played by the bot leave every analytics record they raise in the data folder,
// each a known event of the catalogue with exactly its parameters.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/json/JsonDocument.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ProgramRun.h"

namespace sf::test {
namespace {

using Names = std::set<std::string>;

// One line of a record file, reduced to what the checks compare: `params` holds the name of each
// parameter whatever its type, `texts` the values of the string ones alone. A record without a
// name keeps `name` empty, so a test on the name passes it over.
struct Record {
    std::string kind, name;
    long long level = 0;
    Names params;
    std::map<std::string, std::string> texts; // the string parameters
};

// Reads a file of one JSON object per line. A file that is absent gives an empty list and no
// failure of its own, so a caller that needs records has to check for them.
std::vector<Record> ReadRecords(const std::filesystem::path& path) {
    std::vector<Record> records;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        JsonDocument doc;
        EXPECT_TRUE(doc.Parse(line)) << path << ": " << line;
        // A line that does not parse has already failed the test above; it is skipped so the lines
        // after it are still read.
        if (!doc.Parse(line)) continue;
        Record r;
        const auto& root = doc.root();
        r.kind = std::string(doc.Text(doc.node(doc.Find(root, "kind"))));
        if (const auto name = doc.Find(root, "name"); name != JsonDocument::kNone) r.name = doc.Text(doc.node(name));
        r.level = doc.node(doc.Find(root, "level")).integer;
        const auto& params = doc.node(doc.Find(root, "params"));
        // Walks the members as a chain of siblings up to kNone. Each name is kept, while a value
        // is kept only for members of type String, so a number shows by name alone.
        for (auto id = params.firstChild; id != JsonDocument::kNone; id = doc.node(id).nextSibling) {
            const auto& member = doc.node(id);
            r.params.emplace(doc.Key(member));
            if (member.type == JsonDocument::Type::String) r.texts[std::string(doc.Key(member))] = doc.Text(member);
        }
        records.push_back(std::move(r));
    }
    return records;
}

// Every analytics event of the game and its parameters; an event may have more than one form.
std::multimap<std::string, Names> Catalogue() {
    // A multimap, since an event with two forms takes one entry for each; a map would keep only
    // the first inserted.
    std::multimap<std::string, Names> c;
    // Adds the three events of one rewarded video: the tap under `tapped` and the two outcomes
    // under `feature`, all with the same parameters. The names are passed apart because they can
    // differ: ("damage_incremental", "damage") gives
    // rewarded_video_button_damage_incremental_tapped but
    // rewarded_video_button_damage_finished_watching and
    // rewarded_video_button_damage_failed_watching.
    auto rewarded = [&c](const std::string& tapped, const std::string& feature, const Names& params) {
        c.insert({"rewarded_video_button_" + tapped + "_tapped", params});
        c.insert({"rewarded_video_button_" + feature + "_finished_watching", params});
        c.insert({"rewarded_video_button_" + feature + "_failed_watching", params});
    };
    rewarded("money", "money", {"multiplier_amount"});
    rewarded("percentage", "percentage", {"offered_fill_amount", "offered_fill_percentage"});
    for (const char* f : {"stickman_incremental", "income_incremental", "range_incremental", "revive",
                          "bonus_level_popup", "laser_popup", "multiplyby2_popup", "range_damage_bundle",
                          "range_damage_bundle_double_rewards", "money_bonus", "lucky_spin_bundle"})
        rewarded(f, f, {});
    rewarded("damage_incremental", "damage", {});
    c.insert({"rewarded_video_button_multiplyby4_popup_finished_watching", {}});
    c.insert({"rewarded_video_button_multiplyby4_popup_failed_watching", {}});
    c.insert({"rewarded_video_button_startgun_popup_finished_watching", {}});
    c.insert({"rewarded_video_button_startgun_popup_failed_watching", {}});
    rewarded("skin_popup", "skin_popup", {});
    // A second form of the tap that rewarded() has just added without parameters; either form is
    // accepted, but no other set of names.
    c.insert({"rewarded_video_button_skin_popup_tapped", {"skin_index"}});
    c.insert({"rewarded_video_button_weapon_skin_tapped", {"skin_index"}});
    for (const char* f : {"skin", "bonus_level"}) {
        c.insert({std::string("rewarded_video_button_") + f + "_finished_watching", {}});
        c.insert({std::string("rewarded_video_button_") + f + "_failed_watching", {}});
    }
    c.insert({"rw_watched", {"time", "total_rw_count"}});
    for (const char* n : {"3", "4", "8", "15", "20"}) c.insert({std::string(n) + "_rw_watched", {"time"}});
    for (const char* n : {"8", "12", "20", "40"}) c.insert({std::string(n) + "_min_pt_crossed", {}});
    c.insert({"money_multiplied_with_rewarded_video", {"multiplier_amount", "gained_extra_money", "total_money"}});
    c.insert({"money_gained_on_level_end", {"gained_money_amount", "total_money_amount"}});
    c.insert({"shop_opened_on_level_start", {}});
    for (const char* u : {"stickman_count_upgraded", "income_upgraded", "level_end_damage_upgraded",
                          "level_end_range_upgraded"})
        c.insert({u, {"previous_level", "new_level"}});
    c.insert({"skin_offer_popup_shown", {"skin_index"}});
    c.insert({"bonus_level_offer_popup_shown", {"bonus_level_index"}});
    for (const char* p : {"lucky_spin_popup_shown", "laser_offer_popup_shown", "startgun_offer_popup_shown",
                          "multiplyby2_offer_popup_shown", "multiplyby4_offer_popup_shown",
                          "range_damage_bundle_offer_popup_shown", "start_money_multiplier_offer_popup_shown",
                          "settings_panel_opened", "settings_panel_closed", "haptics_turned_on", "haptics_turned_off",
                          "sound_turned_on", "sound_turned_off"})
        c.insert({p, {}});
    c.insert({"quality_level_changed", {"quality_level"}});
    c.insert({"collided_with_obstacle", {"obstacle_damage", "obstacle_name"}});
    c.insert({"collided_with_breakable_obstacle", {"breakable_obstacle_damage", "obstacle_name"}});
    c.insert({"collided_with_breakable_obstacle", {}}); // an exploding barrel
    c.insert({"collided_with_levelEndSafe", {"breakable_obstacle_damage", "obstacle_name"}});
    c.insert({"player_crossed_high_score", {"previous_highscore", "new_highscore"}});
    return c;
}

// Looks through the forms listed under the event's name and wants the whole set of parameter names
// equal, so one too many fails like one too few. An unlisted name has an empty range and gives
// false. Values are not compared.
bool InCatalogue(const std::multimap<std::string, Names>& catalogue, const Record& r) {
    const auto [first, last] = catalogue.equal_range(r.name);
    for (auto it = first; it != last; ++it)
        if (it->second == r.params) return true;
    return false;
}

const Names kTransactionSources{"money_gained_on_level_finish", "money_gained_on_rv_money_multiplier",
                                "stickman_incremental", "income_incremental", "damage_incremental",
                                "range_incremental"};

class AnalyticsRunTest : public TempFolderTest {};

// Plays the run once in the executable and then checks its files against each other: the expected
// numbers of transactions, milestones and ad impressions are derived from the analytics records
// rather than written down, so a different mix of wins, offers and videos still has to add up.
TEST_F(AnalyticsRunTest, FivePlayedLevelsLeaveTheirCatalogueEventsWithTheirParameters) {
    const ProgramResult result = RunProgram(
        {.args = {"--headless", "--autoplay", "--play-levels", "5", "--seed", "7", "--data-dir", dataDir()}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::filesystem::path data = dataDir();
    const std::vector<Record> analytics = ReadRecords(data / "analytics.jsonl");
    const std::vector<Record> appAnalytics = ReadRecords(data / "app_analytics.jsonl");
    ASSERT_FALSE(analytics.empty());

    const auto catalogue = Catalogue();
    std::map<std::string, int> kinds;
    Names events;
    for (const Record& r : analytics) {
        ++kinds[r.kind];
        // Handled before the level check, which this kind is exempt from; the exact set means that
        // a further parameter beside game_id fails.
        if (r.kind == "initialize") {
            EXPECT_EQ(r.params, Names{"game_id"}) << "the secret never goes into the file";
            continue;
        }
        EXPECT_GE(r.level, 1) << r.kind << " " << r.name << " carries the analytics level number";
        if (r.kind == "event") {
            events.insert(r.name);
            EXPECT_TRUE(InCatalogue(catalogue, r)) << r.name << " with " << r.params.size() << " parameters";
        } else if (r.kind == "transaction") {
            // at() throws when the parameter is missing, so a transaction without a type or source
            // fails the test as well.
            EXPECT_EQ(r.texts.at("type"), "money");
            EXPECT_TRUE(kTransactionSources.count(r.texts.at("source"))) << r.texts.at("source");
        } else if (r.kind == "level_completed") {
            const Names withCourse{"collected_stickmen_count", "collected_money_amount", "level_end_blocks_no"};
            EXPECT_TRUE(r.params.empty() || r.params == withCourse);
        } else {
            EXPECT_TRUE(r.kind == "level_started" || r.kind == "level_failed") << r.kind;
            EXPECT_TRUE(r.params.empty());
        }
    }
    EXPECT_EQ(kinds["initialize"], 1);
    EXPECT_EQ(kinds["level_started"], 5);
    // Every level ends won (money banked) or lost; only levels with a breakable end report completion.
    const int won = static_cast<int>(std::count_if(analytics.begin(), analytics.end(), [](const Record& r) {
        return r.kind == "event" && r.name == "money_gained_on_level_end";
    }));
    EXPECT_EQ(won + kinds["level_failed"], 5);
    EXPECT_LE(kinds["level_completed"], won);
    EXPECT_GE(kinds["level_completed"], 1) << "seed 7 plays a level with a breakable end";
    // An upgrade bought pays just before it is reported; one an offer gives away pays nothing.
    int multiplied = 0;
    int paid = 0;
    for (size_t i = 0; i < analytics.size(); ++i) {
        const Record& r = analytics[i];
        multiplied += r.name == "money_multiplied_with_rewarded_video" ? 1 : 0;
        // Only upgrade payments go on. The kind is tested first because other records may have no
        // source for at() to find.
        if (r.kind != "transaction" || !r.texts.at("source").ends_with("_incremental")) continue;
        ++paid;
        // The order of the file matters here: the very next record must be an upgrade's event,
        // such as income_upgraded after a payment from income_incremental. The bound keeps a
        // payment in last place from reading past the end, and fails it.
        EXPECT_TRUE(i + 1 < analytics.size() && analytics[i + 1].name.ends_with("_upgraded")) << "a payment for an upgrade";
    }
    // Three levels won, one multiplier and two paid upgrades would have to give 6 transactions.
    EXPECT_EQ(kinds["transaction"], won + multiplied + paid)
        << "a transaction for each banked level, video multiplier and bought upgrade";
    EXPECT_TRUE(events.count("money_gained_on_level_end"));

    // The watched-video milestones follow the count of watched videos, each with its token.
    const int watched = static_cast<int>(std::count_if(analytics.begin(), analytics.end(), [](const Record& r) {
        return r.kind == "event" && r.name == "rw_watched";
    }));
    Names expectedMilestones;
    for (int n : {3, 4, 8, 15, 20})
        if (n <= watched) {
            // With 5 videos watched the set becomes rw_3=3 and rw_4=4, the shape built below from
            // the milestone and its RW value.
            expectedMilestones.insert("rw_" + std::to_string(n) + "=" + std::to_string(n));
            EXPECT_TRUE(events.count(std::to_string(n) + "_rw_watched")) << n;
        }
    Names milestones;
    for (const Record& r : ReadRecords(data / "attribution.jsonl")) {
        EXPECT_EQ(r.name.size(), 6u) << "each milestone carries its configured token";
        // Records without an RW parameter are left out of the comparison, though the length of
        // their token is checked too.
        if (r.texts.count("RW")) milestones.insert(r.texts.at("milestone") + "=" + r.texts.at("RW"));
    }
    EXPECT_EQ(milestones, expectedMilestones);

    // Each shown video (watched or not) is one impression with its revenue, reported twice.
    const int shown = static_cast<int>(std::count_if(analytics.begin(), analytics.end(), [](const Record& r) {
        return r.name == "rw_watched" || r.name.ends_with("_failed_watching");
    }));
    const Names impression{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"};
    std::map<std::string, int> appEvents;
    for (const Record& r : appAnalytics) {
        ++appEvents[r.name];
        EXPECT_EQ(r.params, impression);
        EXPECT_EQ(r.texts.at("currency"), "USD");
    }
    // With no video shown the expected map is empty instead of holding zeros, because appEvents
    // has no entry for a name that never came and the maps are compared whole.
    const std::map<std::string, int> expectedAppEvents =
        shown ? std::map<std::string, int>{{"ad_impression", shown}, {"custom_ad_impression", shown}}
              : std::map<std::string, int>{};
    EXPECT_EQ(appEvents, expectedAppEvents);

    // The last level's position samples, written at quit.
    std::ifstream samples(data / "xposses.txt");
    std::string first;
    ASSERT_TRUE(std::getline(samples, first)) << "no position samples";
    // stof throws on a line that does not begin with a number; text after the number would pass.
    EXPECT_NO_THROW((void)std::stof(first));
}

} // namespace
} // namespace sf::test
