/*
 * Renders the game's synthesised clips and measures their samples: level, length, edges, likeness
 * to each other and energy by frequency. The recipe checks use a clip as rendered, while the
 * speaker and fire-rate checks first pass it through a mixer at the pitch it is played at, because
 * pitch shifts the frequencies and changes the length. The names for the recipe checks are listed
 * by hand, so a new recipe is covered there only once its name is added.
 */
#include "game/core/GameClips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/MixingAudioDevice.h"
#include "engine/audio/SoundAnalysis.h"
#include "game/core/SoundMix.h"

namespace sf::game {
namespace {

// Sums in double, since adding thousands of small squares in float would lose precision. An empty
// span gives 0 instead of a division by zero.
float Rms(std::span<const float> s) {
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

class GameClipRecipes : public testing::TestWithParam<std::string> {};

TEST_P(GameClipRecipes, AreAudibleUnclippedClickFreeAndSizedByTheirRecipe) {
    const auto& recipes = GameClips::Recipes();
    const auto recipe = std::ranges::find(recipes, GetParam(), &ClipRecipe::name);
    // Must stop the test here, because the iterator is dereferenced from the next line on.
    ASSERT_NE(recipe, recipes.end()) << "no recipe named " << GetParam();
    const AudioClip clip = ClipSynth::Render(*recipe);
    ASSERT_TRUE(clip.IsValid());
    EXPECT_EQ(clip.name(), GetParam());
    EXPECT_EQ(clip.sampleRate(), 44100);
    const auto samples = clip.samples();
    // The length in seconds is rounded to whole samples, so a recipe of 0.1 s must give 4410.
    EXPECT_EQ(samples.size(),
              static_cast<std::size_t>(std::lround(ClipSynth::LengthSeconds(*recipe) * 44100.0f)));
    EXPECT_GT(clip.durationSeconds(), 0.03f);
    EXPECT_LT(clip.durationSeconds(), 1.1f); // feedback sounds stay short; the outcome's phrase is the longest
    float peak = 0;
    for (float s : samples) {
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::abs(s));
    }
    EXPECT_NEAR(peak, recipe->peak, 1e-4f);
    EXPECT_LT(peak, 1.0f);
    // A clip could meet its peak with one spike and be almost silent otherwise; the average level
    // rules that out.
    EXPECT_GT(Rms(samples), 0.1f);
    // Edges fade: no click at the start or the end.
    EXPECT_LT(std::abs(samples.front()), 0.01f);
    EXPECT_LT(std::abs(samples.back()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(GameClips, GameClipRecipes,
                         testing::Values("Pop", "Pop_2", "Pop_3", "Pop_5", "SkinBoxOpen", "Coins (3)",
                                         "Special & Powerup (21)", "Coin", "Lost", "GatePlus", "GateMinus",
                                         "Upgrade", "Break", "Throw", "Win", "Lose", "Tap", "Tick"),
                         [](const testing::TestParamInfo<std::string>& param) {
                             // GoogleTest does not accept spaces or punctuation in test names, so
                             // "Coins (3)" becomes Coins__3_. Names that differ only in such
                             // characters would collide.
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
            // Compares the two clips from their first samples over the length of the shorter one.
            const std::size_t n = std::min(x.size(), y.size());
            double dot = 0, xx = 0, yy = 0;
            for (std::size_t i = 0; i < n; ++i) {
                dot += static_cast<double>(x[i]) * y[i];
                xx += static_cast<double>(x[i]) * x[i];
                yy += static_cast<double>(y[i]) * y[i];
            }
            // This is the normalised correlation: 1 means the same shape at whatever loudness, 0
            // means nothing in common. The absolute value also catches an inverted copy.
            EXPECT_LT(std::abs(dot) / std::sqrt(xx * yy), 0.5)
                << clips[a].name() << " vs " << clips[b].name();
        }
    }
    EXPECT_EQ(names.size(), clips.size()) << "two recipes share a name";
}

const AudioClip& ClipNamed(std::string_view name) {
    const auto& clips = GameClips::Clips();
    const auto found = std::ranges::find(clips, name, &AudioClip::name);
    EXPECT_NE(found, clips.end()) << name;
    return *found;
}

// The clip as heard at `pitch`.
std::vector<float> Heard(const AudioClip& clip, float pitch) {
    // A new mixer for each call keeps other sounds out of the mix.
    MixingAudioDevice mixer;
    (void)mixer.Play(clip, {.gain = 1.0f, .pitch = pitch});
    // Pitch divides the length, so a clip at 0.2 lasts five times as long. The extra 10 ms lets it
    // run out completely.
    mixer.Update(clip.durationSeconds() / pitch + 0.01f);
    return {mixer.mix().begin(), mixer.mix().end()};
}

struct Use {
    const char* clip;
    float lowPitch;
};

// Every sound a player must notice, at the lowest pitch it is played at, keeps its energy where a
// phone speaker plays: above 300 Hz.
TEST(GameClips, EveryUseIsAudibleOnAPhoneSpeaker) {
    // A low pitch is the hard case: at 0.2 a part at 1500 Hz is heard at 300 Hz, right at the
    // limit.
    std::vector<Use> uses = {{"Pop_2", 0.2f}, {"Pop_2", 0.9f}, {"Pop_2", 2.0f}, {"Pop_3", 0.9f}, {"Pop", 0.8f},
                             {"Pop_5", 1.2f}, {"SkinBoxOpen", 1.0f}, {"Coins (3)", 1.0f},
                             {"Special & Powerup (21)", 1.0f}};
    for (int c = 0; c < static_cast<int>(SoundCue::Count); ++c) {
        const CueDef& def = SoundMix::Cue(static_cast<SoundCue>(c));
        // The lowest pitch of the range is enough, since a higher one only moves energy upwards.
        uses.push_back({def.clip, def.lowPitch});
    }
    for (const Use& use : uses) {
        SCOPED_TRACE(std::string(use.clip) + " at " + std::to_string(use.lowPitch));
        EXPECT_GT(SoundAnalysis::EnergyAbove(Heard(ClipNamed(use.clip), use.lowPitch), 44100, 300.0f), 0.85f);
    }
}

// At twenty shots a second each shot must have died away before the next, or they run into a drone.
TEST(GameClips, TheShotEndsBeforeTheNextAtTheFastestFireRate) {
    const std::vector<float> shot = Heard(ClipNamed("Pop_2"), 0.9f);
    const float peak = SoundAnalysis::Peak(shot);
    // 2205 samples, which is 50 ms.
    const std::size_t next = 44100 / 20;
    ASSERT_GT(shot.size(), 0u);
    // For a shot of 2205 samples or more the tail starts at 1764. The subtraction is unsigned and
    // must not go below zero; the 10 ms that Heard adds to the clip's own length prevent that.
    const std::size_t tail = std::min(shot.size(), next) - 441; // the last 10 ms before the next shot
    // The span runs to the end of the shot, so whatever sounds on after the next shot starts must
    // be this quiet too.
    EXPECT_LT(SoundAnalysis::Peak(std::span<const float>(shot).subspan(tail)), 0.05f * peak);
}

} // namespace
} // namespace sf::game
