#pragma once
// Shown instead of a level whose file could not be read: says so in plain words, names the file
// and the place, and offers the way on (retry the level, or skip to the next one).

#include <string>

#include "engine/scene/Component.h"

namespace sf::game {

class LevelLoadErrorPanel : public Component {
public:
    // Builds the panel on its own canvas in `scene`, above everything else.
    static LevelLoadErrorPanel& Show(Scene& scene, const std::string& detail);

    [[nodiscard]] const std::string& detail() const noexcept { return errorDetail; }
    void Retry();
    void Skip();

private:
    std::string errorDetail;
};

} // namespace sf::game
