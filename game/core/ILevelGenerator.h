#pragma once
// What the level manager asks of the level generator, which builds levels out of the objects
// of the layers above: read a level file and build it, or say why not.

#include <memory>
#include <string>

namespace sf::game {

class RoadPath;

class ILevelGenerator {
public:
    // Both return false and build nothing when the file is missing or cannot be parsed.
    virtual bool LoadLevel(int levelNo) = 0;
    virtual bool LoadBonusLevel(int levelNo) = 0;
    [[nodiscard]] virtual const std::string& lastError() const noexcept = 0;
    // The curved road of a level file, read without building it or logging: null for a straight
    // road or a file that does not read (its load will say why).
    [[nodiscard]] virtual std::shared_ptr<const RoadPath> ReadRoadPath(int levelNo, bool bonus) const = 0;

protected:
    ~ILevelGenerator() = default;
};

} // namespace sf::game
