/*
 * Starts three tweens for each visible character: scale, offset and colour, sharing one delay.
 * They hold an index and fetch the character anew on each access, so after a text change they act
 * on whatever now has that index, or on the scratch character if the text became shorter.
 */
#include "engine/ui/TextPunch.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace sf::ui {

int TextPunch::Characters(Text& text, const TextPunchDef& def) {
    const int count = text.characterCount();
    for (int i = 0; i < count; ++i) {
        // Delays grow with the index: at a stagger of 0.002, character 50 starts after 0.1
        // seconds.
        const float delay = def.stagger * static_cast<float>(i);
        Tweens::Punch(
            text, [&text, i] { return text.GetCharacter(i).scale; },
            [&text, i](float s) { text.GetCharacter(i).scale = s; }, def.scalePunch, def.scaleTime,
            def.scaleVibrato, 0.0f)
            .SetDelay(delay);
        Tweens::Punch(
            text, [&text, i] { return text.GetCharacter(i).offset; },
            [&text, i](Vec2 o) { text.GetCharacter(i).offset = o; }, Vec2(0.0f, def.rise), def.riseTime, 0.0f,
            0.0f)
            .SetDelay(delay);
        Tweens::To(
            text, [&text, i] { return text.GetCharacter(i).color; },
            [&text, i](Color c) { text.GetCharacter(i).color = c; }, def.color, def.colorTime)
            .SetDelay(delay);
    }
    return count;
}

} // namespace sf::ui
