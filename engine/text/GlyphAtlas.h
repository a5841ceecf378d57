#pragma once
// One 8-bit, single-channel CPU texture of glyph distance fields, packed in shelves. It doubles
// (height first, then width, alternately) up to its maximum size when a block no longer fits;
// blocks keep their texel position when it grows, so only normalised UVs change.
//
// The renderer's side: when Version() differs from the version it uploaded, upload the whole
// texture if Width() or Height() changed, otherwise only DirtyRect() (rows are Width() texels
// apart: GL_UNPACK_ROW_LENGTH); then call MarkUploaded(). Texel (0, 0) is always 0: empty glyphs
// point there.

#include <cstdint>
#include <optional>
#include <vector>

namespace sf {

struct AtlasRect {
    int x = 0, y = 0;          // texels from the top-left corner
    int width = 0, height = 0; // texels; 0 is an empty rectangle

    [[nodiscard]] bool IsEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const AtlasRect&, const AtlasRect&) = default;
};

struct GlyphAtlasDef {
    int width = 512, height = 512;         // starting size, texels, > 2 * padding
    int maxWidth = 2048, maxHeight = 2048; // growth stops here; 2048 is the smallest limit of GL ES 3
    int padding = 1;                       // empty texels around every block, >= 1 (no bleeding)
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(const GlyphAtlasDef& def = {});
    // Empties the atlas at a new size; Version keeps rising, so the renderer uploads it again.
    void Reset(const GlyphAtlasDef& def);

    // Room for a width × height block, growing the texture if needed; nullopt when it cannot fit even
    // at the maximum size (the atlas stays as it was).
    [[nodiscard]] std::optional<AtlasRect> Allocate(int width, int height);
    // Copies a block of texels into a rectangle that Allocate returned; `pitch` is bytes per source row.
    void Write(const AtlasRect& rect, const uint8_t* texels, int pitch);

    [[nodiscard]] const uint8_t* Texels() const { return texels_.data(); }
    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] uint64_t Version() const { return version_; } // changes at every write and growth
    // Texels changed since the last MarkUploaded; empty when nothing changed.
    [[nodiscard]] AtlasRect DirtyRect() const { return dirty_; }
    void MarkUploaded() { dirty_ = {}; }

private:
    struct Shelf {
        int y = 0, height = 0; // texels, padding included
        int x = 0;             // first free column
    };

    [[nodiscard]] Shelf* FindShelf(int width, int height);
    [[nodiscard]] bool Grow();
    void MarkDirty(const AtlasRect& rect);

    GlyphAtlasDef def_;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> texels_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    uint64_t version_ = 0;
    AtlasRect dirty_;
};

} // namespace sf
