#pragma once
// The game's own sprites on top of the engine's kit: the coin and the green note of money, and the
// table of rich text's <sprite=N>, whose 0 is the coin ("<sprite=0> $" is money everywhere).
//
//   <sprite=N>: 0 coin, 1 note, 2 video, 3 star, 4 heart, 5 lock, 6 check, 7 cross, 8 gear,
//               9 arrow, 10 play, 11 plus, 12 minus

namespace sf::game {

class GameIcons {
public:
    // Adds them to the kit once; later calls do nothing.
    static void Register();
};

} // namespace sf::game
