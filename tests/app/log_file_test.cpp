// The --log file: every entry on its own line the moment it is logged.
#include "app/log_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/log.h"
#include "support/temp_dir.h"

namespace {

// Binary mode keeps line ends untranslated, so the tests compare the exact bytes on disk.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogFile, EachEntryIsOneMarkedLineOnDiskAtOnce) {
    testsupport::TempDir dir;
    const std::string path = dir.File("engine.log");
    {
        app::LogFile log(path, false);
        ASSERT_TRUE(log.IsOpen());
        engine::Log::Info("first");
        // Read while the file is still open: nothing waits in a buffer.
        EXPECT_EQ(Read(path), "first\n");
        // Each line break inside an entry becomes one space, so the final \r leaves a space before
        // the newline that ends the entry.
        engine::Log::Error("bad\nthing\r");
        EXPECT_EQ(Read(path), "first\n[error] bad thing \n");
    }
    // The LogFile is destroyed by now, so this entry must not reach the file.
    engine::Log::Info("after the file closed");
    EXPECT_EQ(Read(path), "first\n[error] bad thing \n");
    // The log is shared by the whole process; clearing it keeps these entries from later tests.
    engine::Log::Clear();
}

TEST(LogFile, AFreshRunStartsTheFileAndARelaunchGoesOnWithIt) {
    testsupport::TempDir dir;
    const std::string path = dir.File("engine.log");
    std::ofstream(path) << "old run\n";
    {
        app::LogFile log(path, false);
        engine::Log::Info("start");
    }
    {
        // With true the file is continued; the false above had emptied it, so "old run" is gone.
        app::LogFile log(path, true);
        engine::Log::Info("after the restart");
    }
    EXPECT_EQ(Read(path), "start\nafter the restart\n");
    engine::Log::Clear();
}

TEST(LogFile, AFileThatCannotBeOpenedLeavesTheLogAsItWas) {
    testsupport::TempDir dir;
    // The parent folders do not exist, so opening fails.
    app::LogFile log(dir.File("no/such/folder/engine.log"), false);
    EXPECT_FALSE(log.IsOpen());
    engine::Log::Info("still logged");
    EXPECT_EQ(engine::Log::Drain().back().text, "still logged");
}

}  // namespace
