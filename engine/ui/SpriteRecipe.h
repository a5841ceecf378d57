#pragma once
// How one sprite of the kit is painted: its size in pixels, its nine-slice border, the colour its
// transparent edge takes (so filtering never mixes in black) and the painter.

#include "engine/core/Color.h"

#include <string_view>

namespace sf::ui {

class SpritePainter;

struct SpriteRecipe {
    std::string_view name; // must outlive the kit: a literal
    int width = 0, height = 0;
    int border = 0;       // nine-slice border on every side, pixels (0: none)
    int borderBottom = 0; // bottom border when it differs, else 0
    Color background;     // transparent, in the colour of the shapes' edges
    void (*paint)(SpritePainter&) = nullptr;
};

} // namespace sf::ui
