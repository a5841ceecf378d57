/*
 * Swaps the level in the scene for a fresh build of a document, then scans that build back into
 * text and writes it to a file. Errors travel as strings, with an empty one for success.
 */
#include "tools/designer/LevelExport.h"

#include "engine/core/FileWriter.h"
#include "engine/scene/Scene.h"
#include "game/level/LevelGenerator.h"
#include "game/level/PrefabDataReader.h"

namespace sf::designer {

void LevelExport::Build(const game::LevelData& level, game::LevelGenerator& generator) {
    // Get gives null when there is no earlier level object, and then only the build runs.
    if (GameObject* old = generator._baseLevelObject.Get()) {
        old->SetActive(false);
        old->scene().Destroy(*old);
    }
    generator.BuildLevel(level, "Level");
}

std::string LevelExport::Save(const game::LevelData& level, game::LevelGenerator& generator,
                              game::PrefabDataReader& reader, const std::string& path) {
    // A fresh build: the one on show may have run frames that moved its objects.
    Build(level, generator);
    return Write(reader, path);
}

std::string LevelExport::Write(game::PrefabDataReader& reader, const std::string& path) {
    reader.Scan();
    std::string text;
    if (!reader.Serialise(text)) return reader.lastError();
    return FileWriter::Write(path, text);
}

} // namespace sf::designer
