#pragma once
// What the level's outcome reads of a breakable level-end course: found only while the course
// is shown, so a level that ends in the cross finds none.

namespace sf::game {

class ILevelEndCourse {
public:
    virtual ~ILevelEndCourse() = default;
    // Index of the segment registered last.
    [[nodiscard]] virtual int LastRoadIndex() const = 0;
};

} // namespace sf::game
