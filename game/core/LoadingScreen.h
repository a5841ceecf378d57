#pragma once
// The first scene: asks for the "Loader" scene and meanwhile fills a progress image in three
// steps that do not follow the real loading.

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf {
struct AsyncOperation;
namespace ui {
class Image;
}
} // namespace sf

namespace sf::game {

class LoadingScreen : public Component {
public:
    Ref<ui::Image> loadingImage; // filled horizontally, 0..1

    void Start() override;

private:
    Routine Fill();
    std::shared_ptr<AsyncOperation> loading;
};

} // namespace sf::game
