/*
 * Works out the 3D drawing size from two settings in the RenderContext that exclude each other:
 * fixed pixels or a share of the screen. Setting one clears the other, and the sizes are computed
 * on each call, so a share follows a resized screen.
 */
#include "engine/render/RenderResolution.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"

#include <algorithm>

namespace sf {

void RenderResolution::Set(int width, int height) {
    RenderContext& context = RenderContext::Current();
    context.resolutionWidth = std::clamp(width, 1, kMaxSize);
    context.resolutionHeight = std::clamp(height, 1, kMaxSize);
    context.resolutionScale = 0.0f;
}

// 0 is stored for the whole screen, so 1, larger, negative and NaN values all end as 0; isSet() is
// then false and scale() gives 1.
void RenderResolution::SetScale(float scale) noexcept {
    RenderContext& context = RenderContext::Current();
    context.resolutionWidth = context.resolutionHeight = 0;
    context.resolutionScale = scale > 0.0f && scale < 1.0f ? scale : 0.0f;
}

float RenderResolution::scale() noexcept {
    const float set = RenderContext::Current().resolutionScale;
    return set > 0.0f ? set : 1.0f;
}

void RenderResolution::Reset() noexcept {
    RenderContext& context = RenderContext::Current();
    context.resolutionWidth = context.resolutionHeight = 0;
    context.resolutionScale = 0.0f;
}

bool RenderResolution::isSet() noexcept {
    const RenderContext& context = RenderContext::Current();
    return context.resolutionWidth > 0 || context.resolutionScale > 0.0f;
}

namespace {

// Truncates: half of 961 is 480. The lower bound keeps a tiny share from giving an empty size.
int Scaled(float screen) noexcept {
    return std::clamp(static_cast<int>(screen * RenderResolution::scale()), 1, RenderResolution::kMaxSize);
}

} // namespace

int RenderResolution::width() noexcept {
    const int set = RenderContext::Current().resolutionWidth;
    return set > 0 ? set : Scaled(Camera::screenSize().x);
}

int RenderResolution::height() noexcept {
    const int set = RenderContext::Current().resolutionHeight;
    return set > 0 ? set : Scaled(Camera::screenSize().y);
}

} // namespace sf
