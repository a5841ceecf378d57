/*
 * Turns layer numbers and names into masks, and reads and writes the table of names. The table
 * sits in the settings given to Physics::Attach, so the name calls need those attached first. Bad
 * input is logged and costs only its own part: an empty mask, a skipped name or an unchanged
 * table.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"

namespace sf {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
    return Physics::settings().layerNames;
}

bool IsLayer(int layer) noexcept {
    return layer >= 0 && layer < LayerMask::kLayerCount;
}

} // namespace

LayerMask LayerMask::Layer(int layer) {
    if (!IsLayer(layer)) {
        Log::Warning("layer " + std::to_string(layer) + " is outside 0..31; the mask is empty");
        return Nothing();
    }
    // Layer 8 gives 0x100; the unsigned 1 keeps the shift well defined up to layer 31.
    return LayerMask(1u << layer);
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0)
            Log::Warning("no layer is named \"" + std::string(name) + "\"; it is left out of the mask");
        else
            mask.value |= 1u << layer;
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (!IsLayer(layer)) {
        Log::Warning("layer " + std::to_string(layer) + " is outside 0..31; it keeps no name");
        return false;
    }
    // Clearing skips the duplicate check, and a layer may be given the name it already has.
    const int existing = name.empty() ? -1 : NameToLayer(name);
    if (existing >= 0 && existing != layer) {
        Log::Warning("layer name \"" + std::string(name) + "\" already names layer " +
                     std::to_string(existing));
        return false;
    }
    Names()[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (names[static_cast<size_t>(layer)] == name) return layer;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    // The view points into the table, so use it before the layer is renamed.
    return IsLayer(layer) ? std::string_view(Names()[static_cast<size_t>(layer)]) : std::string_view();
}

} // namespace sf
