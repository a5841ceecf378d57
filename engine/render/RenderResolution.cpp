#include "engine/render/RenderResolution.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"

#include <algorithm>

namespace sf {

void RenderResolution::Set(int width, int height) {
    RenderContext& context = RenderContext::Current();
    context.resolutionWidth = std::clamp(width, 1, kMaxSize);
    context.resolutionHeight = std::clamp(height, 1, kMaxSize);
}

void RenderResolution::Reset() noexcept {
    RenderContext& context = RenderContext::Current();
    context.resolutionWidth = context.resolutionHeight = 0;
}

bool RenderResolution::isSet() noexcept {
    return RenderContext::Current().resolutionWidth > 0;
}

int RenderResolution::width() noexcept {
    const int set = RenderContext::Current().resolutionWidth;
    return set > 0 ? set : static_cast<int>(Camera::screenSize().x);
}

int RenderResolution::height() noexcept {
    const int set = RenderContext::Current().resolutionHeight;
    return set > 0 ? set : static_cast<int>(Camera::screenSize().y);
}

} // namespace sf
