#pragma once
// The engine every benchmark of a program runs on, made before main; `engine.Reset()` gives a
// benchmark a new engine's state.

#include "engine/runtime/Engine.h"

namespace sf::bench {

inline Engine engine;

} // namespace sf::bench
