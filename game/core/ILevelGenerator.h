#pragma once
// What the level manager asks of the level generator, which builds levels out of the objects
// of the layers above: read a level file and build it, or say why not.

#include <string>

namespace sf::game {

class ILevelGenerator {
public:
    // Both return false and build nothing when the file is missing or cannot be parsed.
    virtual bool LoadLevel(int levelNo) = 0;
    virtual bool LoadBonusLevel(int levelNo) = 0;
    [[nodiscard]] virtual const std::string& lastError() const noexcept = 0;

protected:
    ~ILevelGenerator() = default;
};

} // namespace sf::game
