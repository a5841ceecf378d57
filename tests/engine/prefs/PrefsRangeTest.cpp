#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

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
        const std::vector<std::string> said = c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{};
        EXPECT_EQ(warnings, said) << c.name << ": once, however often it is read";
        EXPECT_EQ(Prefs::GetInt("Key", 3), c.stored.value_or(3)) << c.name << ": the store keeps what it holds";
    }
}

} // namespace
} // namespace sf
