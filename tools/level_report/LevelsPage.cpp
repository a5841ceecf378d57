/*
 * Builds the whole page as one string, in reading order: the explanation, the flags, one table
 * with a row per level, then a small table for each level. Levels arrive already played and flags
 * already worded, so the code here just formats them. Names of themes and weapons are looked up by
 * index, and seeds are matched to a level's runs by position, so both lists must keep the order
 * they were built in.
 */
#include "tools/level_report/LevelsPage.h"

#include "game/core/Extentions.h"
#include "tools/level_report/LadderCheck.h"

namespace sf::levelreport {
namespace {

std::string OneDecimal(float value) {
    return game::Extentions::FormatFloat(value, "0.0");
}
std::string Whole(float value) {
    return game::Extentions::FormatFloat(value, "0");
}

// The index is printed in any case, so a level that points outside the list still shows what it
// asked for: with two names, 1 gives "1 (name)" and 5 or -1 gives "5 (none)" or "-1 (none)".
std::string Named(const std::vector<std::string>& names, int index) {
    const bool known = index >= 0 && static_cast<size_t>(index) < names.size();
    return std::to_string(index) + (known ? " (" + names[static_cast<size_t>(index)] + ")" : " (none)");
}

// Every finish type other than Cross reads as breakable.
std::string LevelEnd(const LevelCensus& census) {
    return census.finishType() == game::FinishType::Cross ? "cross" : "breakable";
}

// The total counts unfinished runs too, so 3 wins, 1 loss and 1 timeout read 3/5.
std::string Wins(const LevelPlays& level) {
    return std::to_string(level.wins()) + "/" + std::to_string(level.runs().size());
}

std::string SeedList(const std::vector<int>& seeds) {
    std::string text;
    for (int seed : seeds)
        text += (text.empty() ? "" : ", ") + std::to_string(seed);
    return text;
}

// Run k belongs to seed k, the order in which the runs were added to the level. A run past the end
// of the seed list is shown with seed 0 rather than read out of range.
std::string PerSeed(const LevelPlays& level, const std::vector<int>& seeds) {
    std::string text;
    for (size_t k = 0; k < level.runs().size(); ++k) {
        const BotRun& run = level.runs()[k];
        if (!text.empty()) text += "; ";
        text += "seed " + std::to_string(k < seeds.size() ? seeds[k] : 0) + ": ";
        // Whether the run was played is asked first, since a run that did not finish would
        // otherwise be shown as lost.
        text += !run.played() ? "did not finish"
                : run.won()   ? std::to_string(run.stickmen()) + " stickmen, " + std::to_string(run.money()) +
                                  " money, " + OneDecimal(run.seconds()) + " s"
                            : "lost after " + OneDecimal(run.seconds()) + " s";
    }
    return text;
}

// The thresholds in the text are taken from LadderCheck and LevelCensus, so the page follows a
// change to those constants: a share of 0.5 is written as 50%. The rules around the numbers are
// plain text and have to be changed by hand along with the checks.
std::string Header(const PageSetup& setup) {
    return "# Levels\n\n"
           "Written by `tools/level_report` from the shipped level files: the bot plays every level and "
           "every "
           "bonus level headless, once per seed (" +
           SeedList(setup.seeds) +
           "), each run from a fresh profile (no upgrades bought, the level's own weapon limit).\n\n"
           "- **Margin**: what the bot had to spare on a level, the median over the seeds of the stickmen it "
           "brought to the level end; a lost run counts 0. The higher, the easier.\n"
           "- **Stickmen**, **money**: medians over the won runs (money is what the level added to the "
           "balance, panels and videos included). **Seconds**: median play time from the start tap to the "
           "outcome, over every run.\n"
           "- A **spike** is a level whose margin is below " +
           Whole(100.0f * LadderCheck::kSpikeShare) + "% of the median margin of the " +
           std::to_string(LadderCheck::kBaselineLevels) +
           " levels before it; a **rest** after it is one of the next " +
           std::to_string(LadderCheck::kRestWithin) +
           " levels with its margin back at that median or above.\n"
           "- Two levels are **alike** when they hold the same kinds of objects and each count differs by at "
           "most "
           "one or " +
           Whole(100.0f * LevelCensus::kAlikeTolerance) + "%.\n\n" + "![The bot's margin per level](" +
           setup.plotFile + ")\n\n";
}

// The section is written even without flags, as "None.", so a reader can tell that the checks
// found nothing. The blank line at the end closes the Markdown list before the next heading.
std::string FlagSection(const std::vector<std::string>& flags) {
    std::string text = "## Flags\n\n";
    if (flags.empty()) return text + "None.\n\n";
    for (const std::string& flag : flags)
        text += "- " + flag + "\n";
    return text + "\n";
}

std::string Overview(const std::vector<LevelPlays>& levels, const PageNames& names) {
    std::string text =
        "## Overview\n\n| Level | Theme | Level end | Max weapon | Length | Wins | Margin | Stickmen | "
        "Money | Seconds |\n|---|---|---|---|---|---|---|---|---|---|\n";
    for (const LevelPlays& level : levels) {
        const LevelCensus& c = level.census();
        // The cells must follow the column order of the heading row above, ten in all. A cell
        // added here needs its title and its dash group there, or the table breaks.
        text += "| " + level.name() + " | " + Named(names.themes, c.environmentIndex()) + " | " +
                LevelEnd(c) + " | " + Named(names.weapons, c.maxGunIndex()) + " | " + Whole(c.length()) +
                (c.curved() ? " curved" : "") + " | " + Wins(level) + " | " + OneDecimal(level.margin()) +
                " | " + OneDecimal(level.stickmenAtWin()) + " | " + Whole(level.moneyAtWin()) + " | " +
                OneDecimal(level.seconds()) + " |\n";
    }
    return text + "\n";
}

std::string LevelTable(const LevelPlays& level, const PageNames& names, const std::vector<int>& seeds) {
    const LevelCensus& c = level.census();
    // Markdown tables need a heading row, so this one is left blank: the first column of each row
    // already names its value.
    std::string text = "### " + level.title() + "\n\n| | |\n|---|---|\n";
    // Kinds the level does not hold get no row, which keeps the tables short; the settings and
    // results below are always listed.
    for (std::string_view kind : LevelCensus::kKinds)
        if (const int count = c.count(kind); count > 0)
            text += "| " + std::string(kind) + " | " + std::to_string(count) + " |\n";
    text += "| Theme | " + Named(names.themes, c.environmentIndex()) + " |\n";
    text += "| Level end | " + LevelEnd(c) + " |\n";
    text += "| Maximum weapon | " + Named(names.weapons, c.maxGunIndex()) + " |\n";
    text += "| Road | " + Whole(c.length()) + (c.curved() ? ", curved" : ", straight") + " |\n";
    // The win rate is a share from 0 to 1, so 3 wins in 5 runs read "3/5 (60%)".
    text += "| Bot's wins | " + Wins(level) + " (" + Whole(100.0f * level.winRate()) + "%) |\n";
    text += "| Margin | " + OneDecimal(level.margin()) + " |\n";
    text += "| Stickmen left at the finish | " + OneDecimal(level.stickmenAtWin()) + " |\n";
    text += "| Money gained | " + Whole(level.moneyAtWin()) + " |\n";
    text += "| Seconds | " + OneDecimal(level.seconds()) + " |\n";
    text += "| Runs | " + PerSeed(level, seeds) + " |\n\n";
    return text;
}

} // namespace

std::string LevelsPage::Write(const std::vector<LevelPlays>& levels, size_t ladderSize,
                              const std::vector<std::string>& flags, const PageNames& names,
                              const PageSetup& setup) {
    std::string text = Header(setup) + FlagSection(flags) + Overview(levels, names) + "## Each level\n\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        // Reached just when a level follows the ladder, so a report without bonus levels gets no
        // empty heading. With an empty ladder the heading comes before the first table.
        if (i == ladderSize) text += "## Bonus levels\n\n";
        text += LevelTable(levels[i], names, setup.seeds);
    }
    return text;
}

} // namespace sf::levelreport
