#pragma once
// The level report as a Markdown page: how it was made, what it flags, an overview row per level
// and a table per level.

#include "tools/level_report/LevelPlays.h"

#include <string>
#include <vector>

namespace sf::levelreport {

struct PageNames {
    std::vector<std::string> themes;  // by environment index
    std::vector<std::string> weapons; // by gun index
};

struct PageSetup {
    std::vector<int> seeds;
    std::string plotFile; // beside the page
};

class LevelsPage {
public:
    // `levels` is the ladder followed by the bonus levels; `ladderSize` how many form the ladder.
    [[nodiscard]] static std::string Write(const std::vector<LevelPlays>& levels, size_t ladderSize,
                                           const std::vector<std::string>& flags, const PageNames& names,
                                           const PageSetup& setup);
};

} // namespace sf::levelreport
