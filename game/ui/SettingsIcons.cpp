/*
 * Draws four white icons from distance functions and adds them to the sprite kit. A shape function
 * is negative inside its shape, so min joins two shapes, max keeps their overlap and a negated
 * shape cuts a hole. The painters combine these shapes, and the recipe table hands the painters to
 * the kit.
 */
#include "game/ui/SettingsIcons.h"

#include "engine/ui/SpriteKit.h"
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <array>

namespace sf::game {
namespace {

using P = ui::SpritePainter;
constexpr Color kWhite = Colors::white;
// White even where clear, so blending an edge towards it changes the alpha and not the colour.
constexpr Color kClearWhite{1.0f, 1.0f, 1.0f, 0.0f};

float Speaker(Vec2 q) {
    const std::array<Vec2, 4> cone{Vec2{40, 50}, Vec2{72, 24}, Vec2{72, 104}, Vec2{40, 78}};
    return std::min(P::RoundedBox(q, {32, 64}, {14, 16}, 4), P::Polygon(q, cone));
}

// Two arcs on the open side of the cone.
float Waves(Vec2 q) {
    const float arcs = std::min(P::Ring(q, {70, 64}, 20.0f, 5.0f), P::Ring(q, {70, 64}, 38.0f, 5.0f));
    // Keeps only the part of the rings right of x = 78: at x = 70 the second term is 8, outside,
    // while at x = 100 it is -22 and the arcs decide.
    return std::max(arcs, 78.0f - q.x);
}

float Slash(Vec2 q) { return P::Capsule(q, {22, 22}, {106, 106}, 7.0f); }

// The gap around the slash keeps the two shapes apart at small sizes.
float Slashed(float shape, Vec2 q) { return std::min(std::max(shape, -(Slash(q) - 6.0f)), Slash(q)); }

float Phone(Vec2 q) {
    return std::max(P::RoundedBox(q, {64, 64}, {20, 36}, 7), -P::RoundedBox(q, {64, 66}, {12, 26}, 3));
}

// Short strokes either side of the phone, as it shakes.
float Buzz(Vec2 q) {
    float d = P::Capsule(q, {28, 46}, {28, 82}, 4.0f);
    d = std::min(d, P::Capsule(q, {100, 46}, {100, 82}, 4.0f));
    d = std::min(d, P::Capsule(q, {14, 54}, {14, 74}, 4.0f));
    return std::min(d, P::Capsule(q, {114, 54}, {114, 74}, 4.0f));
}

void PaintSpeaker(P& p) { p.Fill([](Vec2 q) { return std::min(Speaker(q), Waves(q)); }, kWhite); }
void PaintSpeakerOff(P& p) { p.Fill([](Vec2 q) { return Slashed(Speaker(q), q); }, kWhite); }
void PaintVibration(P& p) { p.Fill([](Vec2 q) { return std::min(Phone(q), Buzz(q)); }, kWhite); }
void PaintVibrationOff(P& p) { p.Fill([](Vec2 q) { return Slashed(Phone(q), q); }, kWhite); }

constexpr ui::SpriteRecipe kIcons[] = {
    {"speaker", 128, 128, 0, 0, kClearWhite, PaintSpeaker},
    {"speakerOff", 128, 128, 0, 0, kClearWhite, PaintSpeakerOff},
    {"vibration", 128, 128, 0, 0, kClearWhite, PaintVibration},
    {"vibrationOff", 128, 128, 0, 0, kClearWhite, PaintVibrationOff},
};

} // namespace

void SettingsIcons::Register() {
    // The four icons are added in one call, so finding one stands for all of them.
    if (ui::SpriteKit::Has("speaker")) return;
    ui::SpriteKit::Add(kIcons);
}

} // namespace sf::game
