#include "game/objects/MathGates.h"

#include <string>

namespace sf::game {
namespace {

const Color kPositiveGate(0.15f, 0.55f, 1.0f, 0.55f);
const Color kNegativeGate(1.0f, 0.2f, 0.2f, 0.55f);

void Show(int value, TextLabel3D* label, MeshRenderer* panel) {
    // U+2212 is the typographic minus: as wide as the plus, so the numbers line up.
    if (label) label->SetText(value < 0 ? "\u2212" + std::to_string(-value) : "+" + std::to_string(value));
    if (panel) panel->material().color = value < 0 ? kNegativeGate : kPositiveGate;
}

} // namespace

void MathGates::ShowValues() {
    Show(leftGateValue, leftGateText.Get(), leftGatePanel.Get());
    Show(rightGateValue, rightGateText.Get(), rightGatePanel.Get());
}

} // namespace sf::game
