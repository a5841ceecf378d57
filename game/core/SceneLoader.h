#pragma once
// The "Loader" scene: loads the game scene, showing its progress, and animates "Loading...".

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf {
struct AsyncOperation;
namespace ui {
class Slider;
class Text;
} // namespace ui
} // namespace sf

namespace sf::game {

class SceneLoader : public Component {
public:
    Ref<ui::Slider> progressSlider;
    Ref<ui::Text> percentageText;
    Ref<ui::Text> loadingText;

    void Start() override;

private:
    Routine Load();
    Routine AnimateText();
    std::shared_ptr<AsyncOperation> loading;
};

} // namespace sf::game
