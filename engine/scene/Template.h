#pragma once
// A template builds an object tree with its components and their field values, the way a
// saved object would come with a scene. `Scene::Instantiate` runs it, then wakes the tree.

#include <functional>
#include <string>
#include <utility>

namespace sf {

class GameObject;

struct Template {
    std::string name;                          // the new root object's name
    std::function<void(GameObject& root)> build; // adds components and children to `root`

    Template() = default;
    Template(std::string templateName, std::function<void(GameObject&)> builder)
        : name(std::move(templateName)), build(std::move(builder)) {}
    [[nodiscard]] bool IsValid() const noexcept { return static_cast<bool>(build); }
};

} // namespace sf
