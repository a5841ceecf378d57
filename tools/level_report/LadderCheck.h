#pragma once
// What the report flags along the ladder:
// - a level the bot loses on every seed;
// - a spike with no rest after it. A spike is a level whose margin is below kSpikeShare of its
//   baseline, the median margin of the kBaselineLevels levels before it (it needs two of them); a
//   rest is a level within the kRestWithin after the spike whose margin is back at the baseline
//   or above. A spike with no level after it is not judged;
// - two levels alike (LevelCensus::IsAlike);
// - a run the bot could not finish (no level line).

#include "tools/level_report/LevelPlays.h"

#include <string>
#include <vector>

namespace sf::levelreport {

struct Spike {
    size_t index = 0; // into the ladder
    float baseline = 0.0f;
    bool rested = false;
};

class LadderCheck {
public:
    static constexpr size_t kBaselineLevels = 5;
    static constexpr float kSpikeShare = 0.5f;
    static constexpr size_t kRestWithin = 2;

    [[nodiscard]] static std::vector<Spike> Spikes(const std::vector<LevelPlays>& ladder);
    // One line per finding; `levels` is the ladder followed by any other levels (the bonus ones),
    // `ladderSize` how many of them form the ladder.
    [[nodiscard]] static std::vector<std::string> Flags(const std::vector<LevelPlays>& levels,
                                                        size_t ladderSize);
};

} // namespace sf::levelreport
