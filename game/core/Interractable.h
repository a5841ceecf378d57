#pragma once
// What every level object that reacts to the running character derives from. The character's
// trigger calls these with its own transform; each does nothing by default.

#include "engine/scene/Component.h"

namespace sf::game {

class Interractable : public Component {
public:
    virtual void Interract(Transform& /*interractor*/) {}
    virtual void InterractStay(Transform& /*interractor*/) {}
    virtual void InterractExit(Transform& /*interractor*/) {}
};

} // namespace sf::game
