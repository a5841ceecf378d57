/*
 * Copies materials under a new name and holds the one default material, built on first use and
 * shared by every caller.
 */
#include "engine/render/Material.h"

namespace sf {

std::shared_ptr<Material> Material::CloneInstance() const {
    // The copy shares the texture; only the pointer is duplicated.
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

const std::shared_ptr<Material>& Material::Default() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>();
        m->name = "Default";
        return m;
    }();
    return material;
}

} // namespace sf
