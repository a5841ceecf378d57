/*
 * Links a group to its object's RectTransform and answers interaction queries by climbing from an
 * object to the root.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/RectTransform.h"

namespace sf::ui {

void CanvasGroup::Awake() {
    RectTransform::Of(gameObject()).group = this;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const RectTransform* rt = RectTransform::Find(t->gameObject());
        const CanvasGroup* group = rt ? rt->group.Get() : nullptr;
        if (!group || !group->isActiveAndEnabled()) continue;
        if (!group->interactable) return false;
        // Ends the climb, so groups further up cannot forbid interaction.
        if (group->ignoreParentGroups) return true;
    }
    return true;
}

} // namespace sf::ui
