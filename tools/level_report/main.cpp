// The level report: plays every level file and every bonus level file with the game's bot,
// headless, over several seeds, on all cores, and writes docs/levels.md with its chart beside it.
//   level_report [--content DIR] [--game PROGRAM] [--seeds N] [--jobs N] [--out FILE.md] [--timeout S]
// Each run has a fresh data folder and no configuration of the user's. What the report flags is
// printed too; the exit code is 0 once the page is written, whatever it flags.

#include "engine/core/FileWriter.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Engine.h"
#include "game/core/LevelData.h"
#include "game/templates/EnvironmentTheme.h"
#include "game/weapons/WeaponTable.h"
#include "tools/level_report/DifficultyPlot.h"
#include "tools/level_report/LadderCheck.h"
#include "tools/level_report/LevelsPage.h"
#include "tools/level_report/ParallelRuns.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace sf::levelreport;

constexpr int kFirstSeed = 7; // the seed the bot-wins test plays
// Also returned when the content folder holds no levels.
constexpr int kUsageError = 2;

struct Options {
    fs::path content = "content";
    fs::path out = "docs/levels.md";
    std::string game;
    int seeds = 5;
    // hardware_concurrency may return 0 when the count is unknown; one job is used then.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    double timeout = 600.0; // wall seconds per run
};

// One level to be played. A file that could not be read is kept with an empty census and its error
// in loadError.
struct LevelFile {
    int number = 0;
    bool bonus = false;
    LevelCensus census;
    std::string loadError;
};

// The game beside this tool in a build tree.
std::string FindGame() {
    std::error_code error;
    // The link is read with an error code so that a system without /proc falls back to the bare
    // program name instead of throwing.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const fs::path candidate = self.parent_path() / ".." / "app" / "stickforge";
    return !error && fs::exists(candidate) ? fs::canonical(candidate).string() : "stickforge";
}

// The whole text must be a number: "12" passes, "12x" and "" do not, nor does anything below
// lowest. On failure out may already have changed, so it is to be used just when this returns
// true.
bool Number(std::string_view text, int& out, int lowest) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size() && out >= lowest;
}

// Options come in pairs of flag and value. An unknown flag, a bad number or a flag without its
// value ends the parsing with false, with the earlier options already stored.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) return false;
        const std::string_view value = argv[++i];
        int whole = 0;
        if (flag == "--content")
            o.content = value;
        else if (flag == "--out")
            o.out = value;
        else if (flag == "--game")
            o.game = value;
        else if (flag == "--seeds" && Number(value, whole, 1))
            o.seeds = whole;
        else if (flag == "--jobs" && Number(value, whole, 1))
            o.jobs = whole;
        else if (flag == "--timeout" && Number(value, whole, 1))
            o.timeout = whole;
        else
            return false;
    }
    return true;
}

// n.json for n = 1, 2, ... as long as they follow on.
std::vector<LevelFile> ReadLevels(const fs::path& folder, bool bonus) {
    std::vector<LevelFile> files;
    // The first missing number ends the list: with 1.json, 2.json and 4.json, two levels are read.
    for (int n = 1; fs::exists(folder / (std::to_string(n) + ".json")); ++n) {
        sf::game::LevelData data;
        const sf::JsonResult read =
            sf::game::LevelData::Load((folder / (std::to_string(n) + ".json")).string(), data);
        // A level that fails to load keeps its place, so the levels after it do not move along the
        // ladder. It is still played, and its error becomes a flag in main.
        files.push_back({n, bonus, LevelCensus::Of(read ? data : sf::game::LevelData{}), read.error});
    }
    return files;
}

ChildCommand Command(const Options& o, const LevelFile& level, int seed, const fs::path& scratch,
                     size_t run) {
    // The run number is unique over all commands, so runs going on at the same time do not share a
    // data folder. ParallelRuns makes the folder and removes it after the run.
    const fs::path data = scratch / ("run-" + std::to_string(run));
    ChildCommand command;
    command.folder = data.string();
    command.args = {o.game,
                    "--headless",
                    "--autoplay",
                    level.bonus ? "--bonus-level" : "--level",
                    std::to_string(level.number),
                    "--seed",
                    std::to_string(seed),
                    "--content-dir",
                    fs::absolute(o.content).string(),
                    "--data-dir",
                    data.string()};
    // The user's remote configuration and service settings would change how levels play.
    command.environment = {"XDG_CONFIG_HOME=" + (scratch / "no-config").string()};
    return command;
}

// Names are added in the order of the loaded lists, so a name's position is the index the levels
// refer to. If the weapon table reports an error its list stays empty, and the page shows each
// weapon as its index with "(none)".
PageNames Names(const fs::path& content) {
    PageNames names;
    for (const sf::game::EnvironmentTheme& theme : sf::game::EnvironmentThemes::Load(content.string()).themes)
        names.themes.push_back(theme.name);
    sf::game::WeaponTable table;
    if (sf::game::WeaponTable::Read((content / "weapons.json").string(), table).empty())
        for (const sf::game::WeaponDef& weapon : table.weapons)
            names.weapons.push_back(weapon.name);
    return names;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fputs(
            "Usage: level_report [--content DIR] [--game PROGRAM] [--seeds N] [--jobs N] [--out FILE.md] "
            "[--timeout S]\n",
            stderr);
        return kUsageError;
    }
    // Searched for just when --game was not given.
    if (o.game.empty()) o.game = FindGame();
    const sf::Engine engine;

    std::vector<LevelFile> files = ReadLevels(o.content / "LevelsData", false);
    // Taken before the bonus levels are added. This count is the one mark of where the ladder ends
    // in the lists below, so the ladder has to come first.
    const size_t ladderSize = files.size();
    for (LevelFile& bonus : ReadLevels(o.content / "BonusLevelsData", true))
        files.push_back(std::move(bonus));
    if (files.empty()) {
        std::fprintf(stderr, "level_report: no level files under %s\n", o.content.string().c_str());
        return kUsageError;
    }

    // mkdtemp replaces the six X in place with a unique ending, so the string must be writable and
    // holds the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "level-report-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::fputs("level_report: no temporary folder\n", stderr);
        return 1;
    }
    const fs::path scratch = pattern;
    std::vector<int> seeds;
    // Seeds are consecutive: the default of 5 gives 7 to 11.
    for (int k = 0; k < o.seeds; ++k)
        seeds.push_back(kFirstSeed + k);
    std::vector<ChildCommand> commands;
    // Levels outside, seeds inside: the results are later found by this order. The size of the
    // list before the push serves as the run number, counting from 0.
    for (const LevelFile& level : files)
        for (int seed : seeds)
            commands.push_back(Command(o, level, seed, scratch, commands.size()));
    // Returns after the last run has ended, so the scratch folder can go right after. The carriage
    // return makes each progress message overwrite the one before.
    const std::vector<sf::levelreport::ChildResult> results =
        ParallelRuns::Run(commands, o.jobs, o.timeout, [](size_t done, size_t total) {
            std::fprintf(stderr, "\rlevel_report: %zu of %zu runs", done, total);
        });
    std::fputs("\n", stderr);
    std::error_code ignored;
    fs::remove_all(scratch, ignored);

    std::vector<LevelPlays> levels;
    std::vector<std::string> flags;
    for (size_t i = 0; i < files.size(); ++i) {
        std::vector<BotRun> runs;
        for (size_t s = 0; s < seeds.size(); ++s) {
            // Undoes the order in which the commands were made: with 5 seeds, level 2 and seed 3,
            // both from 0, are result 13.
            const sf::levelreport::ChildResult& r = results[i * seeds.size() + s];
            // A run stopped by the time limit is recorded as not run, with the limit as its
            // reason, and its output is not parsed.
            runs.push_back(r.timedOut ? BotRun::NotRun("still running after " +
                                                       std::to_string(static_cast<int>(o.timeout)) + " s")
                                      : BotRun::FromOutput(r.output, r.exitCode));
        }
        levels.emplace_back(files[i].number, files[i].bonus, files[i].census, std::move(runs));
        // Load errors are gathered here, so they stand before the findings of LadderCheck in the
        // page and on the console.
        if (!files[i].loadError.empty()) flags.push_back(levels.back().title() + ": " + files[i].loadError);
    }
    for (std::string& flag : LadderCheck::Flags(levels, ladderSize))
        flags.push_back(std::move(flag));

    // The chart takes the page's name with another extension, docs/levels.md giving
    // docs/levels.png. The page links to it by file name alone, which works because both are in
    // one folder.
    const fs::path plot = fs::path(o.out).replace_extension(".png");
    const std::string page =
        LevelsPage::Write(levels, ladderSize, flags, Names(o.content), {seeds, plot.filename().string()});
    // A plain file name has an empty parent, and there is no folder to make then. An error here is
    // ignored because the write below fails and reports it.
    if (!o.out.parent_path().empty()) fs::create_directories(o.out.parent_path(), ignored);
    if (const std::string error = sf::FileWriter::Write(o.out.string(), page); !error.empty()) {
        std::fprintf(stderr, "level_report: %s\n", error.c_str());
        return 1;
    }
    // Spikes are looked for in the ladder alone. Since the ladder leads the full list, their
    // indices fit the levels given to Draw as well.
    const std::vector<LevelPlays> ladder(levels.begin(), levels.begin() + static_cast<long>(ladderSize));
    if (!sf::Screenshot::SavePng(DifficultyPlot::Draw(levels, ladderSize, LadderCheck::Spikes(ladder)),
                                 plot.string()))
        return 1;
    // Flags and the closing line go to standard output while progress and errors go to standard
    // error, so the findings can be piped on their own.
    for (const std::string& flag : flags)
        std::printf("flag: %s\n", flag.c_str());
    std::printf("level_report: %zu levels, %zu seeds each: %s and %s\n", files.size(), seeds.size(),
                o.out.string().c_str(), plot.string().c_str());
    return 0;
}
