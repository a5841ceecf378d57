#pragma once
// The chart of the report: the bot's margin per level as a bar, coloured by how many seeds it won,
// the ladder from left to right and the bonus levels after a gap; a spike with no rest after it is
// marked above its bar.

#include "engine/core/Image.h"
#include "tools/level_report/LadderCheck.h"
#include "tools/level_report/LevelPlays.h"

#include <vector>

namespace sf::levelreport {

class DifficultyPlot {
public:
    static constexpr int kWidth = 1600, kHeight = 720;
    static constexpr float kLeft = 90.0f, kRight = 30.0f, kTop = 80.0f, kBottom = 110.0f; // plot area insets
    static constexpr int kBonusGap = 2; // bar slots between the ladder and the bonus levels
    static constexpr Color kAllWon = Color::FromBytes(58, 170, 92);
    static constexpr Color kSomeLost = Color::FromBytes(240, 160, 40);
    static constexpr Color kAllLost = Color::FromBytes(214, 52, 52);

    // `levels` is the ladder followed by the bonus levels; `ladderSize` how many form the ladder.
    [[nodiscard]] static Image Draw(const std::vector<LevelPlays>& levels, size_t ladderSize,
                                    const std::vector<Spike>& spikes);
    // The colour of a level's bar.
    [[nodiscard]] static Color BarColor(const LevelPlays& level);
    // The top of the margin axis: a round number at or above every margin.
    [[nodiscard]] static float AxisTop(const std::vector<LevelPlays>& levels);
};

} // namespace sf::levelreport
