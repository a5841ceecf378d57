#pragma once
// Saving a designed level the way the game's levels are made: the document is built into a
// level scene with the real templates, the exporter scans that scene back into a document, and
// that document is written. What the file holds is thus what the game will build.

#include <string>

#include "game/core/LevelData.h"

namespace sf::game {
class LevelGenerator;
class PrefabDataReader;
} // namespace sf::game

namespace sf::designer {

class LevelExport {
public:
    // The generator's level replaced by a build of `level`: the old one leaves the queries at
    // once (before its destruction at the end of the frame), so a scan sees only the new one.
    static void Build(const game::LevelData& level, game::LevelGenerator& generator);
    // Writes what the exporter reads from the scene's level; empty on success, otherwise why
    // nothing was written (the old file, if any, is untouched).
    [[nodiscard]] static std::string Write(game::PrefabDataReader& reader, const std::string& path);
    // Builds `level` as the generator's level and writes what the exporter reads from it.
    [[nodiscard]] static std::string Save(const game::LevelData& level, game::LevelGenerator& generator,
                                          game::PrefabDataReader& reader, const std::string& path);
};

} // namespace sf::designer
