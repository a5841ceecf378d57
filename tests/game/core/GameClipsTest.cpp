#include "game/core/GameClips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/audio/ClipSynth.h"

namespace sf::game {
namespace {

float Rms(std::span<const float> s) {
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

class GameClipRecipes : public testing::TestWithParam<std::string> {};

TEST_P(GameClipRecipes, AreAudibleUnclippedClickFreeAndSizedByTheirRecipe) {
    const auto& recipes = GameClips::Recipes();
    const auto recipe = std::ranges::find(recipes, GetParam(), &ClipRecipe::name);
    ASSERT_NE(recipe, recipes.end()) << "no recipe named " << GetParam();
    const AudioClip clip = ClipSynth::Render(*recipe);
    ASSERT_TRUE(clip.IsValid());
    EXPECT_EQ(clip.name(), GetParam());
    EXPECT_EQ(clip.sampleRate(), 44100);
    const auto samples = clip.samples();
    EXPECT_EQ(samples.size(),
              static_cast<std::size_t>(std::lround(ClipSynth::LengthSeconds(*recipe) * 44100.0f)));
    EXPECT_GT(clip.durationSeconds(), 0.03f);
    EXPECT_LT(clip.durationSeconds(), 1.0f); // feedback sounds stay short
    float peak = 0;
    for (float s : samples) {
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::abs(s));
    }
    EXPECT_NEAR(peak, recipe->peak, 1e-4f);
    EXPECT_LT(peak, 1.0f);
    EXPECT_GT(Rms(samples), 0.1f);
    // Edges fade: no click at the start or the end.
    EXPECT_LT(std::abs(samples.front()), 0.01f);
    EXPECT_LT(std::abs(samples.back()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(GameClips, GameClipRecipes,
                         testing::Values("Pop", "Pop_2", "Pop_3", "Pop_5", "SkinBoxOpen", "Coins (3)",
                                         "Special & Powerup (21)"),
                         [](const testing::TestParamInfo<std::string>& param) {
                             std::string name;
                             for (char c : param.param)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(GameClips, SoundDifferentFromEachOtherUnderNamesOfTheirOwn) {
    const std::vector<AudioClip>& clips = GameClips::Clips();
    std::set<std::string> names;
    for (std::size_t a = 0; a < clips.size(); ++a) {
        names.insert(clips[a].name());
        for (std::size_t b = a + 1; b < clips.size(); ++b) {
            const auto x = clips[a].samples(), y = clips[b].samples();
            const std::size_t n = std::min(x.size(), y.size());
            double dot = 0, xx = 0, yy = 0;
            for (std::size_t i = 0; i < n; ++i) {
                dot += static_cast<double>(x[i]) * y[i];
                xx += static_cast<double>(x[i]) * x[i];
                yy += static_cast<double>(y[i]) * y[i];
            }
            EXPECT_LT(std::abs(dot) / std::sqrt(xx * yy), 0.5)
                << clips[a].name() << " vs " << clips[b].name();
        }
    }
    EXPECT_EQ(names.size(), clips.size()) << "two recipes share a name";
}

} // namespace
} // namespace sf::game
