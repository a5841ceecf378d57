#include "game/levelend/Finish.h"

#include "engine/scene/Scene.h"

namespace sf::game {

void Finish::Awake() {
    if (Finish* existing = instance.Get(); existing && existing != this) {
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
}

void Finish::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

} // namespace sf::game
