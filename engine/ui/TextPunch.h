#pragma once
// A headline that pops in letter by letter: every visible character of a label punches its scale
// and jumps up once, turning white, each starting a little after the one before.
//
//   TextPunch::Characters(headline, {.stagger = 0.002f});

#include "engine/core/Color.h"

namespace sf::ui {

class Text;

struct TextPunchDef {
    float stagger = 0.002f;  // seconds between one character's start and the next's
    float scalePunch = 0.5f; // added to the scale at the punch's peak
    float scaleTime = 0.6f;  // seconds
    float scaleVibrato = 10.0f;
    float rise = 50.0f;          // canvas units up at the jump's peak
    float riseTime = 0.3f;       // seconds
    Color color = Colors::white; // reached over colorTime
    float colorTime = 0.2f;
};

class TextPunch {
public:
    // Starts the tweens on `text` (they die with it); returns how many characters move.
    static int Characters(Text& text, const TextPunchDef& def = {});
};

} // namespace sf::ui
