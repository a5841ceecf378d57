/*
 * Packs glyph bitmaps into one growing single-channel image, row by row on horizontal shelves.
 * Allocate reserves a rectangle on a shelf, opening a shelf or enlarging the image when needed,
 * and Write then copies the texels in. Space is not given back one glyph at a time; Reset empties
 * everything. Changes to the image raise `version_` and widen `dirty_`, the rectangle that covers
 * the changed texels.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace sf {
namespace {

AtlasRect Union(const AtlasRect& a, const AtlasRect& b) {
    // An empty rectangle must not count, or its position would stretch the result. {10,10,5,5}
    // with {20,12,4,8} gives {10,10,14,10}.
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

GlyphAtlas::GlyphAtlas(const GlyphAtlasDef& def) {
    Reset(def);
}

void GlyphAtlas::Reset(const GlyphAtlasDef& def) {
    assert(def.padding >= 1 && def.width > 2 * def.padding && def.height > 2 * def.padding &&
           "bad atlas size");
    def_ = def;
    // A maximum below the starting size is raised to it, so the limits never lie under the current
    // size.
    def_.maxWidth = std::max(def.maxWidth, def.width);
    def_.maxHeight = std::max(def.maxHeight, def.height);
    width_ = def.width;
    height_ = def.height;
    texels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    shelves_.clear();
    nextShelfY_ = def.padding;
    dirty_ = {0, 0, width_, height_};
    ++version_;
}

std::optional<AtlasRect> GlyphAtlas::Allocate(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    // Padding is added to the right and below only; the left and top margins come from starting
    // shelves at `padding`.
    const int paddedWidth = width + def_.padding, paddedHeight = height + def_.padding;
    // Refuses what would not fit even at full size, before the loop enlarges the image in vain.
    if (paddedWidth + def_.padding > def_.maxWidth || paddedHeight + def_.padding > def_.maxHeight)
        return std::nullopt;
    for (;;) {
        if (Shelf* shelf = FindShelf(paddedWidth, paddedHeight)) {
            const AtlasRect rect{shelf->x, shelf->y, width, height};
            shelf->x += paddedWidth;
            return rect;
        }
        if (!Grow()) return std::nullopt;
    }
}

// The shelf that wastes the least height; a new shelf when the best one would waste over a third.
GlyphAtlas::Shelf* GlyphAtlas::FindShelf(int width, int height) {
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        if (shelf.height < height || shelf.x + width > width_) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    // A shelf 30 high takes a padded height of 20 (10 wasted, 10 allowed), but 19 opens a new
    // shelf while there is room.
    const bool fitsWell = best && best->height - height <= best->height / 3;
    const bool roomForShelf = nextShelfY_ + height <= height_;
    // Without room for a shelf even a poor fit is taken; null makes Allocate grow the image and
    // search again.
    if (fitsWell || !roomForShelf) return best;
    shelves_.push_back({nextShelfY_, height, def_.padding});
    nextShelfY_ += height;
    // Points into the vector, so it holds only until the next shelf is added.
    return &shelves_.back();
}

bool GlyphAtlas::Grow() {
    const bool canTaller = height_ < def_.maxHeight, canWider = width_ < def_.maxWidth;
    if (!canTaller && !canWider) return false;
    // Doubles the height first, then the width: 1024x1024 with a limit of 2048 becomes 1024x2048,
    // then 2048x2048, then growth fails.
    const bool taller = canTaller && (height_ <= width_ || !canWider);
    const int newWidth = taller ? width_ : std::min(width_ * 2, def_.maxWidth);
    const int newHeight = taller ? std::min(height_ * 2, def_.maxHeight) : height_;
    std::vector<uint8_t> grown(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight), 0);
    // Copied row by row since the row length may change. Texels keep their x and y, so rectangles
    // handed out earlier stay valid, though not coordinates divided by the old size.
    for (int y = 0; y < height_; ++y)
        std::memcpy(grown.data() + static_cast<size_t>(y) * static_cast<size_t>(newWidth),
                    texels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_),
                    static_cast<size_t>(width_));
    texels_ = std::move(grown);
    width_ = newWidth;
    height_ = newHeight;
    ++version_;
    dirty_ = {0, 0, width_, height_};
    return true;
}

void GlyphAtlas::Write(const AtlasRect& rect, const uint8_t* texels, int pitch) {
    assert(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= width_ && rect.y + rect.height <= height_ &&
           "rectangle outside the atlas");
    if (rect.IsEmpty()) return;
    for (int row = 0; row < rect.height; ++row)
        std::memcpy(texels_.data() + static_cast<size_t>(rect.y + row) * static_cast<size_t>(width_) +
                        static_cast<size_t>(rect.x),
                    texels + static_cast<size_t>(row) * static_cast<size_t>(pitch),
                    static_cast<size_t>(rect.width));
    MarkDirty(rect);
}

void GlyphAtlas::MarkDirty(const AtlasRect& rect) {
    dirty_ = Union(dirty_, rect);
    ++version_;
}

} // namespace sf
