#pragma once
// The engine's living example, shown by engine_showcase: every presentation feature in one portrait
// screen. Lit primitives with shared and own materials, shadows, fog and a sky gradient, a
// particle fountain, world labels, two virtual cameras blending, a body passing a trigger that
// lights a lamp, tweens of every shape, and a canvas with rich text animated per character,
// fills, a slider, a toggle, a button that sounds and rumbles, and the sprite kit.
// The screenshot test looks for its colours at known places: keep the layout when editing.

#include <string_view>

namespace sf {

class Scene;

class ShowcaseScene {
public:
    static constexpr std::string_view kName = "Showcase";

    static void Build(Scene& scene);
};

} // namespace sf
