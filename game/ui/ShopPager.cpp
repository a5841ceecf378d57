/*
 * Splits the rows into pages by switching their objects on and off, clamping the wanted page so
 * stepping past either end stays put.
 */
#include "game/ui/ShopPager.h"

#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace sf::game {

int ShopPager::pageCount() const noexcept {
    const int perPage = std::max(rowsPerPage, 1);
    // Rounds up: 7 rows at 3 a page make 3 pages; no rows still make 1.
    return std::max(1, (static_cast<int>(rows.size()) + perPage - 1) / perPage);
}

void ShopPager::ShowPage(int page) {
    currentPage = std::clamp(page, 0, pageCount() - 1);
    const int perPage = std::max(rowsPerPage, 1);
    for (size_t i = 0; i < rows.size(); ++i)
        if (GameObject* row = rows[i].Get()) row->SetActive(static_cast<int>(i) / perPage == currentPage);
    if (ui::Text* text = pageText.Get())
        text->SetText(std::to_string(currentPage + 1) + " / " + std::to_string(pageCount()));
}

} // namespace sf::game
