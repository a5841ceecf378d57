// Renders the desktop icon from the game's own look: the sky and ground of the game scene on a
// rounded tile, and a weapon built of stickmen across it. One PNG per size:
//   icon_render CONTENT_FOLDER OUTPUT_FOLDER SIZE...
// writes OUTPUT_FOLDER/<SIZE>.png for each size.

#include "engine/core/Color.h"
#include "engine/core/Image.h"
#include "engine/render/OffscreenGlContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Palette.h"
#include "game/weapons/WeaponIcons.h"
#include "game/weapons/WeaponTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace sf;
using namespace sf::game;

constexpr int kMaster = 1024;             // drawn once at this size, then averaged down
constexpr float kCornerRadius = 0.18f;    // of the side
constexpr float kHorizon = 0.68f;         // where the ground starts, from the top
constexpr float kWeaponSide = 0.78f;      // of the side
constexpr size_t kWeaponIndex = 2;        // a weapon long enough to read as one, short enough to fill the tile

// Linear in every channel, alpha included: t = 0 gives a and t = 1 gives b. t is not clamped, so
// the caller keeps it between 0 and 1.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Coverage of the rounded square at pixel (x, y), anti-aliased over one pixel.
float TileCoverage(int x, int y, int side) {
    const float radius = kCornerRadius * static_cast<float>(side);
    const float half = static_cast<float>(side) * 0.5f;
    // dx and dy measure how far the pixel's centre lies beyond the straight part of each side, and
    // are 0 within it. Only near a corner are both positive, and their length is then the distance
    // from the centre of the corner's circle. With side 1024 the radius is 184.32: pixel (0, 512)
    // has dx = 183.82 and dy = 0, which gives coverage 1, while pixel (0, 0) is about 260 away and
    // gets 0.
    const float dx = std::max(std::abs(static_cast<float>(x) + 0.5f - half) - (half - radius), 0.0f);
    const float dy = std::max(std::abs(static_cast<float>(y) + 0.5f - half) - (half - radius), 0.0f);
    return std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
}

Image PaintTile(const Palette& look, int side) {
    Image tile(side, side);
    // For side 1024 this is row 696: rows 0 to 695 blend the sky and the rest are plain ground.
    const int horizon = static_cast<int>(kHorizon * static_cast<float>(side));
    for (int y = 0; y < side; ++y) {
        // The max keeps the division valid for a tile so small that the horizon rounds down to row
        // 0. Ground rows get a t above 1, but do not use it.
        const float t = static_cast<float>(y) / static_cast<float>(std::max(horizon, 1));
        const Color row = y < horizon ? Mix(look.skyTop, look.skyHorizon, t) : look.ground;
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = tile.At(x, y);
            // Clamped before the conversion, because a channel outside 0 to 1 would not fit a
            // byte.
            p[0] = static_cast<std::uint8_t>(std::lround(std::clamp(row.r, 0.0f, 1.0f) * 255.0f));
            p[1] = static_cast<std::uint8_t>(std::lround(std::clamp(row.g, 0.0f, 1.0f) * 255.0f));
            p[2] = static_cast<std::uint8_t>(std::lround(std::clamp(row.b, 0.0f, 1.0f) * 255.0f));
            p[3] = static_cast<std::uint8_t>(std::lround(TileCoverage(x, y, side) * 255.0f));
        }
    }
    return tile;
}

// Straight-alpha "over", with the tile's own coverage kept as the result's alpha.
void Place(Image& tile, const Image& picture) {
    // Centres the picture, which must not be larger than the tile: a negative offset would address
    // pixels outside it. A 798 pixel weapon on the 1024 master starts at 113.
    const int x0 = (tile.width - picture.width) / 2;
    const int y0 = (tile.height - picture.height) / 2;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* src = picture.At(x, y);
            std::uint8_t* dst = tile.At(x0 + x, y0 + y);
            const int alpha = src[3];
            // For example, a source of 200 with alpha 128 over 100 gives (25600 + 12700) / 255 =
            // 150.
            for (int c = 0; c < 3; ++c) dst[c] = static_cast<std::uint8_t>((src[c] * alpha + dst[c] * (255 - alpha)) / 255);
        }
}

Image Scale(const Image& source, int side) {
    Image out(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Each target pixel averages a block of source pixels. A block ends where the next
            // begins, so shrinking neither skips nor repeats a pixel: from 1024 to 48 the first
            // blocks are 0 to 21, 21 to 42 and 42 to 64, ends excluded. The max keeps a block at
            // least one pixel wide when the source is smaller than the target.
            const int sx0 = x * source.width / side, sx1 = std::max((x + 1) * source.width / side, sx0 + 1);
            const int sy0 = y * source.height / side, sy1 = std::max((y + 1) * source.height / side, sy0 + 1);
            // Colour weighted by alpha, so the transparent corners do not darken the edge.
            double sum[4] = {0, 0, 0, 0};
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    const std::uint8_t* p = source.At(sx, sy);
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
                    sum[3] += p[3];
                }
            std::uint8_t* d = out.At(x, y);
            const double count = static_cast<double>((sx1 - sx0) * (sy1 - sy0));
            // Dividing by the summed alpha undoes the weighting, and a fully transparent block
            // becomes 0 instead of dividing by zero. An opaque 200 beside a transparent pixel
            // stays 200, and its alpha becomes 128.
            for (int c = 0; c < 3; ++c) d[c] = sum[3] > 0 ? static_cast<std::uint8_t>(std::lround(sum[c] / sum[3])) : 0;
            d[3] = static_cast<std::uint8_t>(std::lround(sum[3] / count));
        }
    return out;
}

// Stops at the first bad size and returns false. Sizes read before it stay in the vector, so use
// the vector only on success.
bool ParseSizes(int count, char** args, std::vector<int>& sizes) {
    for (int i = 0; i < count; ++i) {
        const std::string_view text(args[i]);
        int size = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        // from_chars stops at the first character that is not a digit, so the check on end is what
        // rejects "64px". The upper limit means the master is never enlarged.
        if (error != std::errc() || end != text.data() + text.size() || size < 8 || size > kMaster) {
            std::fprintf(stderr, "icon_render: a size is a whole number from 8 to %d, got \"%s\"\n", kMaster, args[i]);
            return false;
        }
        sizes.push_back(size);
    }
    return !sizes.empty();
}

bool RenderWeapon(const std::string& content, Image& picture) {
    WeaponTable table;
    const std::vector<std::string> problems = WeaponTable::Read(content + "/weapons.json", table);
    for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
    // Any reported problem stops the run, even if some weapons were read.
    if (!problems.empty() || table.weapons.empty()) return false;
    // A table with fewer weapons falls back to its last one.
    const WeaponDef& weapon = table.weapons[std::min(kWeaponIndex, table.weapons.size() - 1)];

    // The renderer needs the context, so the context is made first. Being declared first, it is
    // also destroyed last.
    OffscreenGlContext context;
    if (!context.Create(kMaster, kMaster)) return false;
    auto renderer = std::make_unique<SceneRenderer>();
    if (!renderer->Initialize()) return false;
    // An empty scene is enough here: it is loaded only because WeaponIcons::Render needs a scene
    // to work with.
    SceneManager::Register("Icon", [](Scene&) {});
    SceneManager::LoadScene("Icon");
    SceneManager::EndFrame();
    const int wanted = static_cast<int>(kWeaponSide * kMaster);
    // The result is kept instead of returning at once, so that the reset below also runs when
    // nothing was drawn.
    const bool drawn = WeaponIcons::Render(*renderer, *SceneManager::activeScene(), weapon, picture, wanted);
    SceneManager::Reset(); // the scenes go before the renderer and the context
    if (!drawn) std::fprintf(stderr, "icon_render: %s draws nothing\n", weapon.name.c_str());
    // Makes the picture exactly wanted by wanted, 798 pixels, so that it fits inside the tile in
    // Place.
    if (drawn) picture = Scale(picture, wanted);
    return drawn;
}

int Run(const std::string& content, const std::string& folder, const std::vector<int>& sizes) {
    Image weapon;
    if (!RenderWeapon(content, weapon)) return 1;
    Image master = PaintTile(Palette::Load(content), kMaster);
    Place(master, weapon);
    // Every size is averaged straight from the master, so the order of sizes does not matter and
    // no loss builds up from one to the next. The first file that cannot be saved ends the run,
    // and those already written stay.
    for (const int size : sizes) {
        const std::string path = folder + "/" + std::to_string(size) + ".png";
        if (!Screenshot::SavePng(Scale(master, size), path)) return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    // The count is tested first, so ParseSizes gets at least one argument. Bad arguments exit with
    // 2, a failed render or save with 1.
    if (argc < 4 || !ParseSizes(argc - 3, argv + 3, sizes)) {
        std::fprintf(stderr, "usage: icon_render CONTENT_FOLDER OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    const sf::Engine engine;
    return Run(argv[1], argv[2], sizes);
}
