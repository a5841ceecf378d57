#include "engine/render/RenderResolution.h"

#include "engine/render/Camera.h"

#include <algorithm>

namespace sf {
namespace {

int gWidth = 0, gHeight = 0; // 0: follow the window

} // namespace

void RenderResolution::Set(int width, int height) {
    gWidth = std::clamp(width, 1, kMaxSize);
    gHeight = std::clamp(height, 1, kMaxSize);
}

void RenderResolution::Reset() noexcept {
    gWidth = gHeight = 0;
}

bool RenderResolution::isSet() noexcept {
    return gWidth > 0;
}

int RenderResolution::width() noexcept {
    return gWidth > 0 ? gWidth : static_cast<int>(Camera::screenSize().x);
}

int RenderResolution::height() noexcept {
    return gHeight > 0 ? gHeight : static_cast<int>(Camera::screenSize().y);
}

} // namespace sf
