/*
 * Takes the static Prefs interface through open, write, close, reopen, read and delete on a real
 * folder, then checks that an in-memory store has no path and leaves the folder empty. The fixture
 * supplies a temporary folder, a log capture and an engine for each test.
 */
#include "engine/prefs/Prefs.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/prefs/LogCapture.h"
#include "tests/engine/prefs/TempFolder.h"

namespace sf {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the folder is removed only after the engine and
    // the log capture are gone.
    TempFolder folder;
    LogCapture log;
    Engine engine;
};

TEST_F(PrefsTest, TheGameStoreKeepsValuesAcrossRuns) {
    ASSERT_TRUE(Prefs::Open(folder.path()));
    EXPECT_EQ(Prefs::Store().path(), folder / "preferences.db");
    EXPECT_TRUE(Prefs::SetInt("LevelNo", 4));
    EXPECT_TRUE(Prefs::SetFloat("Volume", 0.5f));
    EXPECT_TRUE(Prefs::SetString("Record", "Null"));
    Prefs::Close();
    EXPECT_EQ(Prefs::GetInt("LevelNo", -1), -1) << "closed: nothing is loaded";

    ASSERT_TRUE(Prefs::Open(folder.path()));
    // The closed store answered -1 just above, so this 4 can only have come back from the file.
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 4);
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(Prefs::GetString("Record"), "Null");
    EXPECT_TRUE(Prefs::DeleteKey("LevelNo"));
    EXPECT_FALSE(Prefs::HasKey("LevelNo"));
    EXPECT_TRUE(Prefs::DeleteAll());
    EXPECT_FALSE(Prefs::HasKey("Volume"));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PrefsTest, InMemoryStoreLeavesNoFile) {
    ASSERT_TRUE(Prefs::OpenInMemory());
    EXPECT_TRUE(Prefs::SetInt("LevelNo", 2));
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 2);
    EXPECT_TRUE(Prefs::Store().path().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

} // namespace
} // namespace sf
