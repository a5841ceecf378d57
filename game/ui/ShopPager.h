#pragma once
// Shows the shop's rows a page at a time: the phone's screen holds three rows under the weapon
// display. The arrows step through the pages and stop at either end.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace sf::ui {
class Text;
} // namespace sf::ui

namespace sf::game {

class ShopPager : public Component {
public:
    int rowsPerPage = 3; // >= 1
    std::vector<Ref<GameObject>> rows;
    Ref<ui::Text> pageText; // "2 / 5"

    void ShowPage(int page);
    void Next() { ShowPage(currentPage + 1); }
    void Previous() { ShowPage(currentPage - 1); }

    [[nodiscard]] int page() const noexcept { return currentPage; }
    [[nodiscard]] int pageCount() const noexcept;

    void Start() override { ShowPage(0); }

private:
    int currentPage = 0;
};

} // namespace sf::game
