/*
 * Checks the ordered list of folders where content may lie, and that the first one that exists as
 * a folder is picked. Each test builds its own folder tree under the system's temporary folder and
 * removes it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ContentLocator.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;

class ContentLocatorTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("content_locator_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "bin");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(ContentLocatorTest, BesideTheProgramThenTheInstallPrefixThenTheSourceTree) {
    const std::vector<std::string> candidates = ContentLocator::Candidates((root / "bin").string() + "/");
    ASSERT_EQ(candidates.size(), 4u);
    EXPECT_EQ(candidates[0], (root / "bin" / "content").string());
    EXPECT_EQ(candidates[1], (root / "share" / "stickforge" / "content").string());
    EXPECT_EQ(candidates[3], std::string(SF_SOURCE_DIR) + "/content");

    EXPECT_EQ(ContentLocator::FirstExisting({candidates[0], candidates[1]}), "");
    // Folders are created from the later place to the earlier one, so the last check proves that
    // order decides, not mere existence.
    fs::create_directories(candidates[1]);
    EXPECT_EQ(ContentLocator::FirstExisting({candidates[0], candidates[1]}), candidates[1]);
    fs::create_directories(candidates[0]);
    EXPECT_EQ(ContentLocator::FirstExisting({candidates[0], candidates[1]}), candidates[0]);
}

TEST_F(ContentLocatorTest, AFileNamedContentIsNotAFolder) {
    std::FILE* file = std::fopen((root / "bin" / "content").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(ContentLocator::FirstExisting({(root / "bin" / "content").string()}), "");
}

TEST_F(ContentLocatorTest, WithoutAnExecutableFolderOnlyTheFixedPlacesRemain) {
    // Two of the four places are built from the program's folder and drop out.
    EXPECT_EQ(ContentLocator::Candidates("").size(), 2u);
}

} // namespace
} // namespace sf::test
