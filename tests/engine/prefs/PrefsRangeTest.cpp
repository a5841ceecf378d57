/*
 * Checks the range-limited reads of Prefs for ints and floats: a stored value outside the range
 * comes back as the nearest bound with one warning however often it is read, while a value inside,
 * or none at all, gives no warning. The fixture opens an in-memory store and gathers the Warning
 * lines of Log in a vector. Both tests walk a table of cases, and before each case they empty the
 * store, attach it again and clear the vector, so no case sees another's value or warning.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace sf {
namespace {

class PrefsRangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Prefs::OpenInMemory());
        Log::SetConsole(false);
        Log::SetListener([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        // The listener holds this fixture's address and Log is static, so it has to go before the
        // fixture does; otherwise a later warning would write to a dead vector.
        Log::SetListener({});
        Log::SetConsole(true);
    }
    Engine engine;
    std::vector<std::string> warnings;
};

TEST_F(PrefsRangeTest, AStoredNumberOutsideItsRangeIsClampedAndSaidOnceNamingKeyAndValue) {
    struct Case {
        const char* name;
        std::optional<int> stored; // none: never written
        int expected;
        const char* warning;       // nullptr: nothing said
    };
    const Case cases[] = {
        {"inside", 7, 7, nullptr},
        {"at the top", 100, 100, nullptr},
        {"never written", std::nullopt, 3, nullptr},
        {"below", -5, 0, "preferences: Key is -5, outside 0 to 100; 0 is used"},
        {"above", 2147483647, 100, "preferences: Key is 2147483647, outside 0 to 100; 100 is used"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Prefs::DeleteAll());
        Prefs::Attach(&Prefs::Store()); // a store anew: each case may say its line
        warnings.clear();
        if (c.stored) {
            ASSERT_TRUE(Prefs::SetInt("Key", *c.stored));
        }
        EXPECT_EQ(Prefs::GetIntInRange("Key", 3, 0, 100), c.expected) << c.name;
        EXPECT_EQ(Prefs::GetIntInRange("Key", 3, 0, 100), c.expected) << c.name;
        // Comparing whole lists catches a missing line, a repeated one and an unexpected one
        // alike.
        const std::vector<std::string> said = c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{};
        EXPECT_EQ(warnings, said) << c.name << ": once, however often it is read";
        // Clamping touches only what is returned: after -5 has been read as 0, the plain read
        // still gives -5.
        EXPECT_EQ(Prefs::GetInt("Key", 3), c.stored.value_or(3)) << c.name << ": the store keeps what it holds";
    }
}

TEST_F(PrefsRangeTest, AStoredFractionOutsideItsRangeIsClampedAndSaidOnce) {
    struct Case {
        const char* name;
        std::optional<float> stored;
        float expected;
        const char* warning;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    // Infinity compares greater than 1000, so it takes the upper bound like any other large
    // number.
    const Case cases[] = {
        {"inside", 12.5f, 12.5f, nullptr},
        {"never written", std::nullopt, 3.0f, nullptr},
        {"below", -5.0f, 0.0f, "preferences: Key is -5.000000, outside 0.000000 to 1000.000000; 0.000000 is used"},
        {"infinite", infinity, 1000.0f,
         "preferences: Key is inf, outside 0.000000 to 1000.000000; 1000.000000 is used"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Prefs::DeleteAll());
        Prefs::Attach(&Prefs::Store());
        warnings.clear();
        if (c.stored) {
            ASSERT_TRUE(Prefs::SetFloat("Key", *c.stored));
        }
        EXPECT_EQ(Prefs::GetFloatInRange("Key", 3.0f, 0.0f, 1000.0f), c.expected) << c.name;
        EXPECT_EQ(Prefs::GetFloatInRange("Key", 3.0f, 0.0f, 1000.0f), c.expected) << c.name;
        const std::vector<std::string> said = c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{};
        EXPECT_EQ(warnings, said) << c.name;
    }
    // Not a number: whatever the store makes of it, what is read lies in the range.
    ASSERT_TRUE(Prefs::DeleteAll());
    Prefs::SetFloat("Key", std::numeric_limits<float>::quiet_NaN());
    const float read = Prefs::GetFloatInRange("Key", 3.0f, 0.0f, 1000.0f);
    // NaN fails both comparisons, so this also fails if NaN itself is handed back.
    EXPECT_TRUE(read >= 0.0f && read <= 1000.0f) << read;
}

} // namespace
} // namespace sf
