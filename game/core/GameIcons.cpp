/*
 * Draws the coin and the note from filled shapes and registers them with the sprite kit. Register
 * hands over the kMoney recipes, each pairing a canvas size with its paint function, then the name
 * table for inline text. The paint functions layer their fills from the outer rim inwards, so the
 * order of the Fill calls matters.
 */
#include "game/core/GameIcons.h"

#include "engine/ui/SpriteKit.h"
#include "engine/ui/SpritePainter.h"

#include <array>
#include <string_view>

namespace sf::game {
namespace {

using P = ui::SpritePainter;
constexpr Color kWhite = Colors::white;

// The coin's discs are placed from the centre. A radius of 60 on the 128 pixel canvas leaves 4
// pixels on each side.
void PaintCoin(P& p) {
    const Vec2 c = p.center();
    p.Fill([c](Vec2 q) { return P::Circle(q, c, 60.0f); }, Color::FromBytes(201, 138, 11));
    p.Fill([c](Vec2 q) { return P::Circle(q, c, 51.0f); }, Color::FromBytes(255, 201, 51));
    p.Fill([c](Vec2 q) { return P::Ring(q, c, 40.0f, 3.0f); }, Color::FromBytes(229, 169, 26));
    // Shine: a crescent along the upper left and a spark.
    p.Fill(
        [c](Vec2 q) { return std::max(P::Circle(q, c, 47.0f), -P::Circle(q, c + Vec2(7.0f, -7.0f), 46.0f)); },
        kWhite.WithAlpha(0.6f));
    p.Fill([](Vec2 q) { return P::Circle(q, {40.0f, 90.0f}, 6.0f); }, kWhite.WithAlpha(0.85f));
}

void PaintNote(P& p) {
    const Vec2 c = p.center();
    p.Fill([c](Vec2 q) { return P::RoundedBox(q, c, {78, 46}, 10); }, Color::FromBytes(30, 140, 58));
    p.Fill([c](Vec2 q) { return P::RoundedBox(q, c, {70, 38}, 6); }, Color::FromBytes(61, 190, 92));
    p.Fill([c](Vec2 q) { return P::RoundedBox(q, c, {64, 32}, 4); }, Color::FromBytes(42, 162, 74));
    p.Fill([c](Vec2 q) { return P::Circle(q, c, 21.0f); }, Color::FromBytes(61, 190, 92));
    p.Fill([c](Vec2 q) { return P::Ring(q, c, 13.0f, 2.5f); }, Color::FromBytes(30, 140, 58));
    // min joins the two discs into one shape. Their centres are fixed numbers for the 160 by 96
    // canvas, 46 either side of x = 80, so resizing the note means moving them.
    p.Fill(
        [](Vec2 q) {
            return std::min(P::Circle(q, {34, 48}, 7), P::Circle(q, {126, 48}, 7));
        },
        Color::FromBytes(61, 190, 92));
}

// Each edge colour repeats the RGB of its sprite's outermost shape with zero alpha; change both
// together.
constexpr Color kGreenEdge = Color::FromBytes(30, 140, 58, 0);
constexpr Color kGoldEdge = Color::FromBytes(201, 138, 11, 0);

constexpr ui::SpriteRecipe kMoney[] = {
    {"coin", 128, 128, 0, 0, kGoldEdge, PaintCoin},
    {"note", 160, 96, 0, 0, kGreenEdge, PaintNote},
};

// The position here is the N of <sprite=N>, so inserting or reordering names changes the icons in
// existing text.
constexpr std::array<std::string_view, 13> kInline{"coin",  "note", "video", "star", "heart", "lock", "check",
                                                   "cross", "gear", "arrow", "play", "plus",  "minus"};

} // namespace

void GameIcons::Register() {
    // The coin stands for the whole set, since both money sprites are added in one call.
    if (ui::SpriteKit::Has("coin")) return;
    ui::SpriteKit::Add(kMoney);
    ui::SpriteKit::SetInline(kInline);
}

} // namespace sf::game
