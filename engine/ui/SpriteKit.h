#pragma once
// The program's own sprites, painted into one shared RGBA atlas (so widgets that use them batch
// into few draw calls): shapes for panels and buttons, and icons built from shapes. A program
// adds sprites of its own with Add and names the sprites of rich text's <sprite=N> with SetInline.
//
//   white circle ring glow rays panel button          tintable shapes (white, times the colour)
//   arrow chevron star heart lock play gear check
//   cross plus minus video cursor                      tintable icons
//
// "panel" and "button" carry nine-slice borders (rounded corners keep their shape when stretched);
// "button" has a darker lip along its bottom edge.

#include "engine/core/Image.h"
#include "engine/ui/SpriteRecipe.h"

#include <span>
#include <string_view>

namespace sf::ui {

class SpriteKit {
public:
    // More sprites, placed after those held; a name already held is refused with a warning.
    // Sprites already handed out keep their place.
    static void Add(std::span<const SpriteRecipe> recipes);
    // The sprites <sprite=N> shows, by name; until set, there are none.
    static void SetInline(std::span<const std::string_view> names);

    // Paints every sprite now (at start, so the atlas is uploaded once); otherwise each sprite is
    // painted the first time it is asked for. Idempotent.
    static void Create();
    // By name; an unknown name logs once and gives an empty sprite (an Image then draws plain colour).
    [[nodiscard]] static Sprite Get(std::string_view name);
    [[nodiscard]] static bool Has(std::string_view name);
    [[nodiscard]] static std::span<const std::string_view> names() noexcept;
    // The flat white sprite: plain-colour images draw its middle texel, so they batch with the kit.
    [[nodiscard]] static const Sprite& White();

    // The sprite for <sprite=N>; empty for an index outside the table.
    [[nodiscard]] static Sprite Inline(int index);
    [[nodiscard]] static std::span<const std::string_view> inlineNames() noexcept;

    [[nodiscard]] static const sf::Image& atlas();
};

} // namespace sf::ui
