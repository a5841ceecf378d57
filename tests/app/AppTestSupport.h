/*
 * Names the folder after the process, the suite and the test, so tests running side by side do not
 * share files; a fixture that overrides SetUp or TearDown has to call these.
 */
#pragma once
// A fresh temporary data folder per test, removed afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace sf::test {

class TempFolderTest : public testing::Test {
protected:
    void SetUp() override {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            "stickforge_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        folder = std::filesystem::temp_directory_path() / name;
        // Clears leftovers under the same name; the folder is not created here.
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    [[nodiscard]] std::string dataDir() const { return (folder / "data").string(); }

    std::filesystem::path folder;
};

} // namespace sf::test
