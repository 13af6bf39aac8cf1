/*
 * Checks which folders DataPaths gives for data, assets and the program, with and without the
 * overriding environment variables. The first two tests set both variables through ScopedEnv, so
 * the result does not depend on the shell that starts them.
 */
#include "platform/engine/data_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/scoped_env.h"

using testsupport::ScopedEnv;

TEST(DataPaths, TheBuildsCopyBesideTheProgramIsFoundWithoutHelp) {
    ScopedEnv data("BP_DATA_DIR", nullptr);
    ScopedEnv assets("BP_ASSET_DIR", nullptr);
    const std::string dir = engine::DataPaths::DataDir();
    EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/patterns.txt")) << dir;
    EXPECT_TRUE(std::filesystem::is_regular_file(engine::DataPaths::AssetDir() + "/manifest.json"))
        << engine::DataPaths::AssetDir();
    // Not the checkout's own data folder.
    EXPECT_NE(std::filesystem::canonical(dir), std::filesystem::canonical(std::string(BP_SOURCE_DIR) + "/data"));
    // The table's path is built from the same folder, so an override of the data folder moves it
    // too.
    EXPECT_EQ(engine::DataPaths::PatternTable(), dir + "/patterns.txt");
}

TEST(DataPaths, TheEnvironmentOverridesTheFolders) {
    {
        ScopedEnv data("BP_DATA_DIR", "/elsewhere/bp");
        ScopedEnv assets("BP_ASSET_DIR", nullptr);
        // The test does not create this folder, so the override has to be taken without a check
        // that it exists.
        EXPECT_EQ(engine::DataPaths::DataDir(), "/elsewhere/bp");
        EXPECT_EQ(engine::DataPaths::PatternTable(), "/elsewhere/bp/patterns.txt");
        // Without an override of its own, the asset folder follows the data folder as its "assets"
        // subfolder.
        EXPECT_EQ(engine::DataPaths::AssetDir(), "/elsewhere/bp/assets");
    }
    {
        ScopedEnv data("BP_DATA_DIR", "");  // empty counts as unset
        ScopedEnv assets("BP_ASSET_DIR", "/art");
        EXPECT_EQ(engine::DataPaths::AssetDir(), "/art");
        // If an empty value were taken literally, the pattern table would become "/patterns.txt"
        // at the root of the disk.
        EXPECT_NE(engine::DataPaths::DataDir(), "");
    }
}

TEST(DataPaths, TheProgramsFolderIsAbsolute) {
    const std::filesystem::path exe = engine::DataPaths::ExecutableDir();
    ASSERT_FALSE(exe.empty());
    EXPECT_TRUE(exe.is_absolute());
    EXPECT_TRUE(std::filesystem::is_directory(exe));
}
