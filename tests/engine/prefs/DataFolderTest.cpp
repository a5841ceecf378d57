/*
 * Checks where the data folder is placed and what happens when it cannot be made. HOME and
 * XDG_DATA_HOME are replaced only for the length of a scope, and folders are created under a
 * TempFolder.
 */
#include "engine/prefs/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "tests/engine/prefs/LogCapture.h"
#include "tests/engine/prefs/TempFolder.h"

namespace sf {
namespace {

// Sets (or, with nullopt, removes) an environment variable and puts it back afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* variable, std::optional<std::string> value) : name(variable) {
        // Copied at once, because setenv may invalidate the text getenv points to. A variable that
        // was unset leaves saved empty, and the destructor then removes it.
        if (const char* old = std::getenv(name)) saved = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() {
        if (saved) setenv(name, saved->c_str(), 1);
        else unsetenv(name);
    }

private:
    // Not copied, so the text must outlive the object; the tests pass literals.
    const char* name;
    std::optional<std::string> saved;
};

TEST(DataFolder, DefaultPathFollowsXdgDataHomeElseHome) {
    struct Case {
        std::optional<std::string> xdgDataHome;
        std::string expected;
    } cases[] = {
        {"/data/home", "/data/home/toolbox"},
        {std::nullopt, "/home/player/.local/share/toolbox"},
        {"", "/home/player/.local/share/toolbox"},
        {"relative/data", "/home/player/.local/share/toolbox"}, // relative is invalid, ignored
    };
    const ScopedVariable home("HOME", "/home/player");
    for (const Case& c : cases) {
        // Lives for one round of the loop, so the old value is back before the next case.
        const ScopedVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(DataFolder::DefaultPath("toolbox"), c.expected) << c.xdgDataHome.value_or("(unset)");
    }
}

TEST(DataFolder, DefaultCreatesTheFolder) {
    const TempFolder root;
    // Neither level is made beforehand, so the parents have to be created too.
    const ScopedVariable xdg("XDG_DATA_HOME", root / "nested/share");
    const std::string folder = DataFolder::Default("toolbox");
    EXPECT_EQ(folder, root / "nested/share/toolbox");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(DataFolder, CreateFailsAndSaysSoWhereNoFolderCanBe) {
    const TempFolder root;
    const LogCapture log;
    // A plain file where a parent folder is needed stops even root, which permissions would not.
    std::ofstream(root / "file") << "x";
    EXPECT_FALSE(DataFolder::Create(root / "file/data"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(root / "file/data"), std::string::npos) << log.errors[0];
    EXPECT_TRUE(DataFolder::Create(root.path())) << "an existing folder is fine";
}

} // namespace
} // namespace sf
