/*
 * Turns the margins and censuses of the played levels into findings, worded as one line each.
 * Flags first goes through the levels for total losses and unfinished runs, then gives the leading
 * ladderSize levels to Spikes, then compares the levels in pairs, so the findings come out grouped
 * in that order. A Spike's index counts from the start of the list Spikes was given.
 */
#include "tools/level_report/LadderCheck.h"

#include "game/core/Extentions.h"

#include <algorithm>

namespace sf::levelreport {
namespace {

std::string OneDecimal(float value) {
    return game::Extentions::FormatFloat(value, "0.0");
}

} // namespace

std::vector<Spike> LadderCheck::Spikes(const std::vector<LevelPlays>& ladder) {
    std::vector<Spike> spikes;
    // The first two levels have fewer than two margins before them and are not judged.
    for (size_t i = 2; i < ladder.size(); ++i) {
        std::vector<float> before;
        // The min keeps the unsigned start from wrapping: i = 3 looks at levels 0 to 2, i = 9 at 4
        // to 8.
        for (size_t k = i - std::min(i, kBaselineLevels); k < i; ++k)
            before.push_back(ladder[k].margin());
        const float baseline = LevelPlays::Median(before);
        // Against a baseline of 12 a margin of 5 is a spike and 6 is not.
        if (ladder[i].margin() >= kSpikeShare * baseline) continue;
        Spike spike{i, baseline, false};
        for (size_t k = i + 1; k < std::min(ladder.size(), i + 1 + kRestWithin); ++k)
            spike.rested = spike.rested || ladder[k].margin() >= baseline;
        if (i + 1 < ladder.size()) spikes.push_back(spike);
    }
    return spikes;
}

std::vector<std::string> LadderCheck::Flags(const std::vector<LevelPlays>& levels, size_t ladderSize) {
    std::vector<std::string> flags;
    for (const LevelPlays& level : levels) {
        if (level.lostEverySeed()) flags.push_back(level.title() + ": the bot loses on every seed");
        for (const std::string& why : level.problems())
            flags.push_back(level.title() + ": a run did not finish: " + why);
    }
    const std::vector<LevelPlays> ladder(
        levels.begin(), levels.begin() + static_cast<long>(std::min(ladderSize, levels.size())));
    for (const Spike& spike : Spikes(ladder))
        if (!spike.rested)
            flags.push_back(ladder[spike.index].title() + ": a spike (margin " +
                            OneDecimal(ladder[spike.index].margin()) + " against " +
                            OneDecimal(spike.baseline) + " before it) with no rest after it");
    // Starting b after a meets each pair once and never a level with itself.
    for (size_t a = 0; a < levels.size(); ++a)
        for (size_t b = a + 1; b < levels.size(); ++b)
            if (levels[a].census().IsAlike(levels[b].census()))
                flags.push_back(levels[a].title() + " and " + levels[b].title() +
                                " are alike: " + levels[a].census().Summary());
    return flags;
}

} // namespace sf::levelreport
