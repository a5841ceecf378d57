/*
 * Mirrors a font's glyph atlas into a one-channel picture. Each atlasImage call compares atlas
 * versions and, when they differ, copies the changed rectangle, or everything after a load or a
 * size change, then raises the picture's own version. The resize count is shared by all fonts.
 */
#include "engine/ui/TextFont.h"

#include <algorithm>
#include <cstring>

namespace sf::ui {
namespace {

std::uint64_t& Resizes() {
    static std::uint64_t count = 0;
    return count;
}

} // namespace

TextFont& TextFont::Default() {
    static TextFont font;
    // A static initialiser, so loading is tried once, on the first call; a failed load is not
    // repeated.
    static const bool loaded = font.glyphs.LoadDefault(); // logged when missing; text then draws nothing
    (void)loaded;
    return font;
}

bool TextFont::Load(const FontDef& def) {
    copied = false;
    return glyphs.Load(def);
}

const sf::Image& TextFont::atlasImage() {
    GlyphAtlas& atlas = glyphs.Atlas();
    if (copied && atlas.Version() == copiedVersion) return picture;
    const bool resized = picture.width != atlas.Width() || picture.height != atlas.Height();
    AtlasRect dirty = atlas.DirtyRect();
    // After Load the picture still holds the previous font's texels, so even at an unchanged size
    // the dirty rectangle alone would not do.
    if (resized || !copied) {
        picture.width = atlas.Width();
        picture.height = atlas.Height();
        picture.channels = 1;
        picture.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
        dirty = {0, 0, picture.width, picture.height};
        if (resized) ++Resizes();
    }
    for (int row = dirty.y; row < dirty.y + dirty.height; ++row) {
        // Both buffers have the same width, so one offset serves both: row 3, x 10 at width 256 is
        // 778.
        const size_t at =
            static_cast<size_t>(row) * static_cast<size_t>(picture.width) + static_cast<size_t>(dirty.x);
        std::memcpy(picture.pixels.data() + at, atlas.Texels() + at, static_cast<size_t>(dirty.width));
    }
    atlas.MarkUploaded();
    copied = true;
    copiedVersion = atlas.Version();
    ++picture.version;
    return picture;
}

std::uint64_t TextFont::resizeCount() noexcept {
    return Resizes();
}

} // namespace sf::ui
