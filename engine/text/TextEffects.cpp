#include "engine/text/TextEffects.h"

#include <algorithm>

namespace sf {
namespace {

// The last tenth of the field's reach is kept for the anti-aliasing ramp of small text.
constexpr float kUsableReach = 0.9f;

} // namespace

SdfEdges TextEffects::Edges(const SdfRange& range) const {
    const float reach = kUsableReach * range.maxDistance;
    SdfEdges edges;
    edges.fill = range.edge;
    edges.outline = HasOutline() ? range.ValueAt(std::min(outlineWidth, reach)) : range.edge;
    edges.shadow = edges.outline;
    const float softnessRoom = std::max(0.0f, edges.shadow - range.ValueAt(reach));
    edges.shadowSoftness = std::clamp(shadowSoftness * range.valuePerEm, 0.0f, softnessRoom);
    return edges;
}

} // namespace sf
