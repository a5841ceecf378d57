/*
 * Draws the bar chart of the levels' margins. Draw works out one Frame from the number of slots
 * and the highest margin, and the axes, bars, curve and marks all take their positions from it.
 * The levels must come with the ladder first: the first ladderSize entries are joined by the
 * curve, and the bonus levels after them stand apart behind a gap. The grid is drawn before the
 * bars, and the curve and spike marks after them.
 */
#include "tools/level_report/DifficultyPlot.h"

#include "tools/level_report/PlotCanvas.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sf::levelreport {
namespace {

constexpr Color kBackground = Color::FromBytes(250, 250, 247);
constexpr Color kInk = Color::FromBytes(40, 44, 52);
constexpr Color kGrid = Color::FromBytes(222, 224, 228);
constexpr Color kCurve = Color::FromBytes(60, 90, 170);
constexpr float kLabelWidth = 36.0f; // pixels a bar's slot needs for its own name under it

// Each limit is a multiple of its own step, so a top that AxisTop has rounded up still gets the
// same step here. Change a limit only together with its step.
float Step(float top) {
    return top <= 10.0f ? 2.0f : top <= 25.0f ? 5.0f : top <= 50.0f ? 10.0f : 20.0f;
}

// Maps slots and margins to pixels. X gives the middle of a slot. Y is flipped because pixel rows
// grow downwards: with top 100, height 400 and axisTop 20, a margin of 5 lies at 400. axisTop must
// be above 0, which AxisTop ensures.
struct Frame {
    float left, top, width, height, slot, axisTop;
    [[nodiscard]] float X(size_t slotIndex) const {
        return left + (static_cast<float>(slotIndex) + 0.5f) * slot;
    }
    [[nodiscard]] float Y(float margin) const { return top + height * (1.0f - margin / axisTop); }
};

void DrawAxes(PlotCanvas& canvas, const Frame& f) {
    const float step = Step(f.axisTop);
    // The small allowance keeps the topmost grid line if the comparison is off by a rounding
    // error.
    for (float m = 0.0f; m <= f.axisTop + 0.01f; m += step) {
        canvas.FillRect(f.left, f.Y(m), f.width, 1.0f, kGrid);
        canvas.Text(std::to_string(static_cast<int>(m)), 0.0f, f.Y(m) - 12.0f, f.left - 12.0f, 20.0f, kInk,
                    HorizontalAlignment::Right);
    }
    canvas.FillRect(f.left, f.top, 2.0f, f.height, kInk);
    canvas.FillRect(f.left, f.top + f.height, f.width, 2.0f, kInk);
}

void DrawLegend(PlotCanvas& canvas) {
    const struct {
        Color color;
        const char* text;
    } entries[] = {{DifficultyPlot::kAllWon, "won on every seed"},
                   {DifficultyPlot::kSomeLost, "lost on some seeds"},
                   {DifficultyPlot::kAllLost, "lost on every seed"}};
    float x = DifficultyPlot::kLeft;
    const float y = static_cast<float>(DifficultyPlot::kHeight) - 36.0f;
    for (const auto& e : entries) {
        canvas.FillRect(x, y, 18.0f, 18.0f, e.color);
        canvas.Text(e.text, x + 26.0f, y - 4.0f, 260.0f, 20.0f, kInk);
        x += 260.0f;
    }
    canvas.Text("!", x, y - 6.0f, 20.0f, 24.0f, DifficultyPlot::kAllLost, HorizontalAlignment::Center,
                FontWeight::Bold);
    canvas.Text("spike with no rest after it", x + 26.0f, y - 4.0f, 320.0f, 20.0f, kInk);
}

} // namespace

Color DifficultyPlot::BarColor(const LevelPlays& level) {
    // A level without runs has to be caught here, since 0 wins out of 0 runs would pass the test
    // below as all won.
    if (level.lostEverySeed() || level.runs().empty()) return kAllLost;
    return level.wins() == static_cast<int>(level.runs().size()) ? kAllWon : kSomeLost;
}

float DifficultyPlot::AxisTop(const std::vector<LevelPlays>& levels) {
    // Starts at 1 so that the axis has a height even with no levels or only zero margins; it then
    // ends at 2.
    float highest = 1.0f;
    for (const LevelPlays& level : levels)
        highest = std::max(highest, level.margin());
    const float step = Step(highest);
    // Rounds up to a whole step, so the highest grid line is the top of the plot: 13 has step 5
    // and gives 15.
    return std::ceil(highest / step) * step;
}

Image DifficultyPlot::Draw(const std::vector<LevelPlays>& levels, size_t ladderSize,
                           const std::vector<Spike>& spikes) {
    PlotCanvas canvas(kWidth, kHeight, kBackground);
    // The min stops the unsigned subtraction from wrapping when there are fewer levels than
    // ladderSize.
    const size_t bonus = levels.size() - std::min(ladderSize, levels.size());
    // At least one slot, as the plot's width is divided by this number.
    const size_t slots = std::max<size_t>(1, levels.size() + (bonus > 0 ? kBonusGap : 0));
    const Frame f{kLeft,
                  kTop,
                  kWidth - kLeft - kRight,
                  kHeight - kTop - kBottom,
                  (kWidth - kLeft - kRight) / static_cast<float>(slots),
                  AxisTop(levels)};
    canvas.Text("The bot's margin per level: median stickmen brought to the level end, a loss counting 0",
                kLeft, 18.0f, f.width, 26.0f, kInk, HorizontalAlignment::Left, FontWeight::Bold);
    DrawAxes(canvas, f);

    // Ladder levels use their index as their slot; bonus levels move right by the gap.
    auto slotOf = [&](size_t i) { return i < ladderSize ? i : i + kBonusGap; };
    for (size_t i = 0; i < levels.size(); ++i) {
        const float x = f.X(slotOf(i)), width = std::max(2.0f, 0.7f * f.slot);
        const float y = f.Y(levels[i].margin());
        canvas.FillRect(x - 0.5f * width, y, width, f.top + f.height - y, BarColor(levels[i]));
        // A margin of 0 gives a bar without height, so a low strip on the baseline shows that the
        // level was played and lost, or has nothing to show.
        if (levels[i].margin() <= 0.0f)
            canvas.FillRect(x - 0.5f * width, f.top + f.height - 6.0f, width, 6.0f, kAllLost);
        // Every fifth rung of the ladder; every bonus level where its bars leave room.
        const bool labelled = levels[i].bonus() ? f.slot >= kLabelWidth
                                                : levels[i].number() == 1 || levels[i].number() % 5 == 0;
        if (labelled)
            canvas.Text(levels[i].name(), x - 30.0f, f.top + f.height + 8.0f, 60.0f, 18.0f, kInk,
                        HorizontalAlignment::Center);
    }
    // Each step joins a level to the one before it, so the loop starts at 1. The limit keeps the
    // curve out of the bonus levels, and within the ladder index and slot are the same.
    for (size_t i = 1; i < std::min(ladderSize, levels.size()); ++i)
        canvas.Line({f.X(i - 1), f.Y(levels[i - 1].margin())}, {f.X(i), f.Y(levels[i].margin())}, 2.0f,
                    kCurve);
    // The index serves directly as the slot, so it must be that of a ladder level.
    for (const Spike& spike : spikes)
        if (!spike.rested && spike.index < levels.size())
            canvas.Text("!", f.X(spike.index) - 15.0f, f.Y(levels[spike.index].margin()) - 34.0f, 30.0f,
                        26.0f, kAllLost, HorizontalAlignment::Center, FontWeight::Bold);
    // Slots this narrow leave the bonus bars without names of their own, so they share one
    // caption. A bonus count above 0 means that index ladderSize exists. The 40 pixels added on
    // each side leave room for the word even over a single bar.
    if (bonus > 0 && f.slot < kLabelWidth) {
        const float first = f.X(slotOf(ladderSize)), last = f.X(slotOf(levels.size() - 1));
        canvas.Text("bonus", first - 40.0f, f.top + f.height + 8.0f, last - first + 80.0f, 18.0f, kInk,
                    HorizontalAlignment::Center);
    }
    canvas.Text("level", kLeft, f.top + f.height + 34.0f, f.width, 20.0f, kInk, HorizontalAlignment::Center);
    DrawLegend(canvas);
    return canvas.image();
}

} // namespace sf::levelreport
