/*
 * Checks how the data folder is chosen: a path from the command line is used before XDG_DATA_HOME,
 * and an empty one falls to that variable and then to HOME. The folder is made on the way, and a
 * file in its place gives no result but an error text.
 */
#include "platform/store/desktop/data_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "support/scoped_env.h"
#include "support/temp_dir.h"

using testsupport::ScopedEnv;

TEST(DataDirectory, TheCommandLineWinsAndMissingFoldersAreMade) {
    testsupport::TempDir dir;
    ScopedEnv xdg("XDG_DATA_HOME", dir.File("xdg").c_str());
    auto got = store::DataDirectory::Resolve(dir.File("a/b/c"));
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, dir.Path() / "a/b/c");
    EXPECT_TRUE(std::filesystem::is_directory(*got));
}

TEST(DataDirectory, XdgDataHomeThenHome) {
    testsupport::TempDir dir;
    {
        ScopedEnv xdg("XDG_DATA_HOME", dir.File("xdg").c_str());
        auto got = store::DataDirectory::Resolve("");
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, dir.Path() / "xdg" / "blockpuzzle");
        EXPECT_TRUE(std::filesystem::is_directory(*got));
    }
    ScopedEnv home("HOME", dir.File("home").c_str());
    // Each of these values has to lead to HOME. The cast gives the braced list a single element
    // type, which a bare nullptr beside string literals would not.
    for (const char* xdgValue : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        ScopedEnv xdg("XDG_DATA_HOME", xdgValue);
        auto got = store::DataDirectory::Resolve("");
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, dir.Path() / "home/.local/share/blockpuzzle");
    }
}

TEST(DataDirectory, AFileInTheWayIsAnError) {
    testsupport::TempDir dir;
    std::ofstream(dir.File("taken")) << "x";
    std::string error;
    EXPECT_FALSE(store::DataDirectory::Resolve(dir.File("taken"), &error));
    EXPECT_NE(error.find("taken"), std::string::npos);
    // Now the file stands where a parent folder is needed.
    EXPECT_FALSE(store::DataDirectory::Resolve(dir.File("taken/below"), &error));
    EXPECT_FALSE(error.empty());
}
