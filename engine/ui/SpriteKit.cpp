// The program's sprites: recipes that paint each one, and the atlas they share.
//
// [SECTION] recipes   [SECTION] atlas

#include "engine/ui/SpriteKit.h"

#include "engine/core/Log.h"
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace sf::ui {
namespace {

// [SECTION] recipes

using P = SpritePainter;
constexpr float kPi = 3.14159265358979f;
constexpr Color kWhite = Colors::white;
// White at zero alpha: filtering across a shape's edge then fades the alpha without darkening the
// colour.
constexpr Color kClearWhite{1.0f, 1.0f, 1.0f, 0.0f};

// Positive angles turn x towards y: (1, 0) by a quarter turn gives (0, 1).
Vec2 Rotate(Vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void PaintWhite(P& p) {
    p.Clear(kWhite);
}
void PaintCircle(P& p) {
    p.Fill([c = p.center()](Vec2 q) { return P::Circle(q, c, 60.0f); }, kWhite);
}
void PaintRing(P& p) {
    p.Fill([c = p.center()](Vec2 q) { return P::Ring(q, c, 54.0f, 7.0f); }, kWhite);
}

void PaintGlow(P& p) {
    const Vec2 c = p.center();
    p.Fill([c](Vec2 q) { return P::Circle(q, c, 64.0f); },
           [c](Vec2 q) {
               // The square makes the light gather at the centre: alpha is 1 there, 0.25 at 32
               // texels and 0 at the rim.
               const float fall = std::max(0.0f, 1.0f - glm::length(q - c) / 64.0f);
               return kWhite.WithAlpha(fall * fall);
           });
}

void PaintRays(P& p) {
    const Vec2 c = p.center();
    constexpr int kRays = 12;
    constexpr float kStep = 2.0f * kPi / kRays, kHalfWidth = 0.09f; // radians
    p.Fill(
        [c](Vec2 q) {
            const Vec2 d = q - c;
            const float r = glm::length(d);
            // Folds the angle into one step, measured from the step's middle, so one ray test
            // serves all twelve. Adding a full turn first matters because atan2 can be negative
            // and fmod keeps the sign. A step is 30 degrees, so the rays are centred at 15, 45, 75
            // degrees and so on.
            float a = std::fmod(std::atan2(d.y, d.x) + 2.0f * kPi, kStep) - kStep * 0.5f;
            // Multiplying by r turns the angle past the ray's edge into a length in texels,
            // comparable with the second term, which cuts the rays off at radius 64.
            return std::max(r * (std::abs(a) - kHalfWidth), r - 64.0f);
        },
        [c](Vec2 q) { return kWhite.WithAlpha(std::max(0.0f, 1.0f - glm::length(q - c) / 64.0f)); });
}

void PaintPanel(P& p) {
    // Half extents of 47 around the centre leave one texel clear on each side. The corners end at
    // 1 + 32 = 33, inside the recipe's border of 36, so a change of radius must be checked against
    // that border.
    p.Fill([c = p.center()](Vec2 q) { return P::RoundedBox(q, c, {47.0f, 47.0f}, 32.0f); }, kWhite);
}

void PaintButton(P& p) {
    // A lip below the face: tinted, the face shows the colour and the lip a darker shade of it.
    p.Fill(
        [](Vec2 q) {
            return P::RoundedBox(q, {48.0f, 51.0f}, {47.0f, 50.0f}, 32.0f);
        },
        Color{0.68f, 0.68f, 0.7f, 1.0f});
    // The face covers y 11..111 and the lip 1..101, so ten texels of lip show below. The face's
    // lower corners end at 11 + 32 = 43, which is why the bottom border is 46 and not 36. The face
    // must be painted second to cover the lip.
    p.Fill([](Vec2 q) { return P::RoundedBox(q, {48.0f, 61.0f}, {47.0f, 50.0f}, 32.0f); }, kWhite);
}

void PaintArrow(P& p) {
    static constexpr std::array<Vec2, 3> head{Vec2{70, 108}, Vec2{122, 64}, Vec2{70, 20}};
    p.Fill(
        [](Vec2 q) {
            // The smaller of two signed distances joins the shapes. The shaft ends at x = 80, past
            // the head's base at 70, so no seam shows.
            return std::min(P::RoundedBox(q, {46, 64}, {34, 13}, 6), P::Polygon(q, head));
        },
        kWhite);
}

void PaintChevron(P& p) {
    p.Fill(
        [](Vec2 q) {
            return std::min(P::Capsule(q, {46, 106}, {86, 64}, 12), P::Capsule(q, {86, 64}, {46, 22}, 12));
        },
        kWhite);
}

void PaintStar(P& p) {
    std::array<Vec2, 10> points{};
    for (size_t i = 0; i < points.size(); ++i) {
        // Even points are tips and odd ones notches, 36 degrees apart, starting straight up.
        const float radius = i % 2 == 0 ? 61.0f : 25.0f;
        const float angle = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
        // The centre sits at y = 60 because the star reaches 61 up but only about 49 down (61 ×
        // cos 36°). This keeps the top and bottom margins close.
        points[i] = Vec2(64.0f, 60.0f) + radius * Vec2(std::cos(angle), std::sin(angle));
    }
    p.Fill([points](Vec2 q) { return P::Polygon(q, points); }, kWhite);
}

void PaintHeart(P& p) {
    static constexpr std::array<Vec2, 3> point{Vec2{17, 78}, Vec2{111, 78}, Vec2{64, 14}};
    p.Fill(
        [](Vec2 q) {
            // Taking 2 from the polygon's distance grows it by two texels and rounds its corners.
            return std::min(
                {P::Circle(q, {42, 84}, 27), P::Circle(q, {86, 84}, 27), P::Polygon(q, point) - 2.0f});
        },
        kWhite);
}

void PaintLock(P& p) {
    p.Fill(
        [](Vec2 q) {
            const float body = P::RoundedBox(q, {64, 42}, {42, 34}, 10);
            // The second term cuts the ring at y = 80 and keeps the upper half. The legs carry on
            // from there at x = 39 and 89, the ring's radius of 25 to either side of 64, and run
            // down to 66, into the body whose top is at 76.
            const float arch = std::max(P::Ring(q, {64, 80}, 25, 8), 80.0f - q.y);
            const float legs =
                std::min(P::Capsule(q, {39, 80}, {39, 66}, 8), P::Capsule(q, {89, 80}, {89, 66}, 8));
            const float keyhole = std::min(P::Circle(q, {64, 48}, 9), P::RoundedBox(q, {64, 34}, {4, 11}, 2));
            // Distances are negative inside, so the larger of the body and the negated keyhole
            // cuts the keyhole out.
            return std::min({std::max(body, -keyhole), arch, legs});
        },
        kWhite);
}

void PaintPlay(P& p) {
    static constexpr std::array<Vec2, 3> triangle{Vec2{40, 30}, Vec2{40, 98}, Vec2{100, 64}};
    p.Fill([](Vec2 q) { return P::Polygon(q, triangle) - 8.0f; }, kWhite);
}

void PaintGear(P& p) {
    const Vec2 c = p.center();
    p.Fill(
        [c](Vec2 q) {
            float d = P::Circle(q, c, 40.0f);
            for (int k = 0; k < 8; ++k) {
                // Turns the point back instead of turning the tooth, so one box on the x axis
                // serves all eight teeth. It spans x 30..58 and so overlaps the disc of radius 40.
                const Vec2 local = Rotate(q - c, -static_cast<float>(k) * kPi / 4.0f);
                d = std::min(d, P::RoundedBox(local, {44, 0}, {14, 11}, 3));
            }
            // The hole is cut after the teeth are joined, so it goes through the whole shape.
            return std::max(d, -P::Circle(q, c, 16.0f));
        },
        kWhite);
}

void PaintCheck(P& p) {
    p.Fill(
        [](Vec2 q) {
            return std::min(P::Capsule(q, {24, 66}, {52, 36}, 12), P::Capsule(q, {52, 36}, {104, 96}, 12));
        },
        kWhite);
}

void PaintCross(P& p) {
    p.Fill(
        [](Vec2 q) {
            return std::min(P::Capsule(q, {32, 32}, {96, 96}, 12), P::Capsule(q, {32, 96}, {96, 32}, 12));
        },
        kWhite);
}

void PaintPlus(P& p) {
    p.Fill(
        [](Vec2 q) {
            return std::min(P::RoundedBox(q, {64, 64}, {50, 13}, 6), P::RoundedBox(q, {64, 64}, {13, 50}, 6));
        },
        kWhite);
}

void PaintMinus(P& p) {
    p.Fill([](Vec2 q) { return P::RoundedBox(q, {64, 64}, {50, 13}, 6); }, kWhite);
}

void PaintVideo(P& p) {
    static constexpr std::array<Vec2, 3> lens{Vec2{92, 64}, Vec2{118, 86}, Vec2{118, 42}};
    p.Fill(
        [](Vec2 q) {
            return std::min(P::RoundedBox(q, {50, 64}, {42, 30}, 10), P::Polygon(q, lens) - 5.0f);
        },
        kWhite);
}

void PaintCursor(P& p) {
    static constexpr std::array<Vec2, 7> arrow{Vec2{30, 118}, Vec2{30, 26}, Vec2{54, 48}, Vec2{70, 12},
                                               Vec2{86, 20},  Vec2{70, 54}, Vec2{100, 56}};
    // The same outline grown by 4 texels goes down first. The white arrow then covers its middle
    // and leaves a dark rim.
    p.Fill([](Vec2 q) { return P::Polygon(q, arrow) - 4.0f; }, Color::FromBytes(32, 32, 36));
    p.Fill([](Vec2 q) { return P::Polygon(q, arrow); }, kWhite);
}

// The rim's colour at zero alpha: the cursor's outermost colour is dark, so a white background
// would give it a pale fringe when filtered.
constexpr Color kDarkEdge = Color::FromBytes(32, 32, 36, 0);

// Columns: name, width, height, border, bottom border (0 takes the border), background, painter.
// The order fixes the places in the atlas. "white" must stay, since White() looks it up by name.
constexpr SpriteRecipe kBuiltIn[] = {
    {"white", 8, 8, 0, 0, kClearWhite, PaintWhite},
    {"circle", 128, 128, 0, 0, kClearWhite, PaintCircle},
    {"ring", 128, 128, 0, 0, kClearWhite, PaintRing},
    {"glow", 128, 128, 0, 0, kClearWhite, PaintGlow},
    {"rays", 128, 128, 0, 0, kClearWhite, PaintRays},
    {"panel", 96, 96, 36, 0, kClearWhite, PaintPanel},
    {"button", 96, 112, 36, 46, kClearWhite, PaintButton},
    {"arrow", 128, 128, 0, 0, kClearWhite, PaintArrow},
    {"chevron", 128, 128, 0, 0, kClearWhite, PaintChevron},
    {"star", 128, 128, 0, 0, kClearWhite, PaintStar},
    {"heart", 128, 128, 0, 0, kClearWhite, PaintHeart},
    {"lock", 128, 128, 0, 0, kClearWhite, PaintLock},
    {"play", 128, 128, 0, 0, kClearWhite, PaintPlay},
    {"gear", 128, 128, 0, 0, kClearWhite, PaintGear},
    {"check", 128, 128, 0, 0, kClearWhite, PaintCheck},
    {"cross", 128, 128, 0, 0, kClearWhite, PaintCross},
    {"plus", 128, 128, 0, 0, kClearWhite, PaintPlus},
    {"minus", 128, 128, 0, 0, kClearWhite, PaintMinus},
    {"video", 128, 128, 0, 0, kClearWhite, PaintVideo},
    {"cursor", 128, 128, 0, 0, kDarkEdge, PaintCursor},
};

// [SECTION] atlas

constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 2; // texels between sprites, so filtering never reaches a neighbour

// recipes, names, sprites and painted run in parallel: one index means the same sprite in all
// four, so they must grow together.
struct Kit {
    sf::Image atlas;
    std::vector<SpriteRecipe> recipes;
    std::vector<std::string_view> names;
    std::vector<Sprite> sprites;
    std::vector<bool> painted;
    std::vector<std::string_view> inlineNames;
    std::vector<std::string> warned;
    int shelfX = kPadding, shelfY = kPadding, shelfHeight = 0; // where the next sprite goes
};

// Gives 512 for 392, and 1 for anything up to 1.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v)
        p *= 2;
    return p;
}

int FindIndex(const Kit& kit, std::string_view name) {
    const auto found = std::find(kit.names.begin(), kit.names.end(), name);
    return found == kit.names.end() ? -1 : static_cast<int>(found - kit.names.begin());
}

// Shelves, left to right in the order added: a later sprite never moves an earlier one.
Sprite Place(Kit& kit, const SpriteRecipe& r) {
    // Wraps when the sprite and its right padding would pass the edge. Of the built-in sprites the
    // first nine bring shelfX to 988; "star" would need 988 + 128 + 2 = 1118, so it opens a second
    // shelf at y = 2 + 128 + 2 = 132.
    if (kit.shelfX + r.width + kPadding > kAtlasWidth) {
        kit.shelfX = kPadding;
        kit.shelfY += kit.shelfHeight + kPadding;
        kit.shelfHeight = 0;
    }
    Sprite s;
    // Points at the image object inside the kit. Fit replaces the contents of that object, not the
    // object, so sprites handed out earlier stay valid.
    s.image = &kit.atlas;
    s.x = kit.shelfX;
    s.y = kit.shelfY;
    s.width = r.width;
    s.height = r.height;
    s.borderLeft = s.borderRight = s.borderTop = r.border;
    s.borderBottom = r.borderBottom ? r.borderBottom : r.border;
    kit.shelfX += r.width + kPadding;
    kit.shelfHeight = std::max(kit.shelfHeight, r.height);
    return s;
}

// Grows the atlas downwards to hold every shelf; rows already painted stay where they are.
void Fit(Kit& kit) {
    // The built-in sprites fill three shelves, the last at y = 262, so they need 262 + 128 + 2 =
    // 392 rows and get 512.
    const int height = NextPowerOfTwo(kit.shelfY + kit.shelfHeight + kPadding);
    if (height <= kit.atlas.height) return;
    sf::Image grown(kAtlasWidth, height, 4);
    // A plain copy from the start keeps rows in place because the width is the same in both
    // images.
    std::copy(kit.atlas.pixels.begin(), kit.atlas.pixels.end(), grown.pixels.begin());
    // Continues the old count, which the move below would otherwise lose.
    grown.version = kit.atlas.version + 1;
    kit.atlas = std::move(grown);
}

void Append(Kit& kit, std::span<const SpriteRecipe> recipes) {
    for (const SpriteRecipe& r : recipes) {
        // Names join the list as the loop runs, so a repeat within one call is caught as well. The
        // earlier sprite wins.
        if (FindIndex(kit, r.name) >= 0) {
            Log::Warning("sprite kit already has a sprite '" + std::string(r.name) + "'; the new one is ignored");
            continue;
        }
        kit.recipes.push_back(r);
        kit.names.push_back(r.name);
        kit.sprites.push_back(Place(kit, r));
        kit.painted.push_back(false);
    }
    // Runs once after all are placed, so the atlas grows at most once per call. It must come
    // before any Paint, as the new places may lie below the present image.
    Fit(kit);
}

Kit& TheKit() {
    static Kit kit;
    // The built-in sprites go in before anything else can, so an added sprite cannot take one of
    // their names.
    if (kit.recipes.empty()) Append(kit, kBuiltIn);
    return kit;
}

void Paint(Kit& kit, size_t i) {
    // A repeated request leaves the atlas version alone.
    if (kit.painted[i]) return;
    kit.painted[i] = true;
    const SpriteRecipe& r = kit.recipes[i];
    const Sprite& s = kit.sprites[i];
    // The padding takes the edge colour too, so a filtered edge never mixes in black.
    SpritePainter pad(kit.atlas, s.x - kPadding, s.y - kPadding, s.width + 2 * kPadding,
                      s.height + 2 * kPadding);
    // Must precede the shape: this clears the sprite's own area along with its padding.
    pad.Clear(r.background);
    SpritePainter painter(kit.atlas, s.x, s.y, s.width, s.height);
    r.paint(painter);
    ++kit.atlas.version;
}

// Paints a sprite the first time it is asked for, unless Create painted them all.
const Sprite* Find(std::string_view name) {
    Kit& kit = TheKit();
    const int i = FindIndex(kit, name);
    if (i < 0) return nullptr;
    Paint(kit, static_cast<size_t>(i));
    return &kit.sprites[static_cast<size_t>(i)];
}

} // namespace

// Names are kept as views, so their text must outlive the kit.
void SpriteKit::Add(std::span<const SpriteRecipe> recipes) {
    Append(TheKit(), recipes);
}

// Replaces the whole table. Names are not checked here; an unknown one shows up when Inline asks
// for it.
void SpriteKit::SetInline(std::span<const std::string_view> names) {
    TheKit().inlineNames.assign(names.begin(), names.end());
}

// Sprites added after this call are painted when first asked for.
void SpriteKit::Create() {
    Kit& kit = TheKit();
    for (size_t i = 0; i < kit.recipes.size(); ++i)
        Paint(kit, i);
}

Sprite SpriteKit::Get(std::string_view name) {
    if (const Sprite* s = Find(name)) return *s;
    std::vector<std::string>& warned = TheKit().warned;
    if (std::find(warned.begin(), warned.end(), name) == warned.end()) {
        // Stored as an owned string, since the caller's text may be gone by the next lookup. Each
        // missing name is logged once, not every frame.
        warned.emplace_back(name);
        Log::Warning("sprite kit has no sprite '" + std::string(name) + "'; drawing plain colour instead");
    }
    return {};
}

// Neither paints nor warns, so it suits probing for a sprite that may not exist.
bool SpriteKit::Has(std::string_view name) {
    return FindIndex(TheKit(), name) >= 0;
}

// The span looks into the kit's own list, so take it again after an Add.
std::span<const std::string_view> SpriteKit::names() noexcept {
    return TheKit().names;
}

const Sprite& SpriteKit::White() {
    static const Sprite* white = Find("white");
    return *white;
}

Sprite SpriteKit::Inline(int index) {
    const std::vector<std::string_view>& table = TheKit().inlineNames;
    // An index outside the table gives an empty sprite without a warning; a listed but unknown
    // name warns through Get.
    if (index < 0 || index >= static_cast<int>(table.size())) return {};
    return Get(table[static_cast<size_t>(index)]);
}

std::span<const std::string_view> SpriteKit::inlineNames() noexcept {
    return TheKit().inlineNames;
}

// Holds only what has been painted so far, unless Create ran. The version rises with each sprite
// painted and each growth.
const sf::Image& SpriteKit::atlas() {
    return TheKit().atlas;
}

} // namespace sf::ui
