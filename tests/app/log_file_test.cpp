// The --log file: every entry on its own line the moment it is logged.
#include "app/log_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/log.h"
#include "support/temp_dir.h"

namespace {

// Binary mode keeps line ends as they are on disk, so the tests compare exact bytes. A missing
// file reads as an empty string.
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
        // The inner line break and the trailing carriage return each become a space, so the entry
        // stays on one line and ends in a space before its own newline.
        engine::Log::Error("bad\nthing\r");
        EXPECT_EQ(Read(path), "first\n[error] bad thing \n");
    }
    // The LogFile is destroyed by now, so this entry must not reach the file.
    engine::Log::Info("after the file closed");
    EXPECT_EQ(Read(path), "first\n[error] bad thing \n");
    engine::Log::Clear();
}

TEST(LogFile, AFreshRunStartsTheFileAndARelaunchGoesOnWithIt) {
    testsupport::TempDir dir;
    const std::string path = dir.File("engine.log");
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the log opens the file.
    std::ofstream(path) << "old run\n";
    {
        app::LogFile log(path, false);
        engine::Log::Info("start");
    }
    {
        // True appends; false above emptied the file, which is why "old run" is missing from the
        // result.
        app::LogFile log(path, true);
        engine::Log::Info("after the restart");
    }
    EXPECT_EQ(Read(path), "start\nafter the restart\n");
    engine::Log::Clear();
}

TEST(LogFile, AFileThatCannotBeOpenedLeavesTheLogAsItWas) {
    testsupport::TempDir dir;
    // The parent folders do not exist, so opening fails. That shows in IsOpen() rather than as an
    // exception, and entries still reach the in-memory log.
    app::LogFile log(dir.File("no/such/folder/engine.log"), false);
    EXPECT_FALSE(log.IsOpen());
    engine::Log::Info("still logged");
    EXPECT_EQ(engine::Log::Drain().back().text, "still logged");
}

}  // namespace

TEST(LogFile, ABoundedFileMovesToItsOlderOneAndStartsAgain) {
    testsupport::TempDir dir;
    const std::string path = dir.File("blockpuzzle.log");
    {
        std::ofstream(path) << "from the last run\n";  // 18 bytes, kept: the file goes on
        // The bound is 40 bytes and each entry takes 11 with its newline. The check comes before
        // the write: 29 + 11 = 40 stays, while 40 + 11 = 51 moves the file first.
        app::LogFile log(path, true, 40);
        engine::Log::Info("0123456789");  // 29 bytes
        engine::Log::Info("abcdefghij");  // 40: at the bound, still in
        engine::Log::Info("klmnopqrst");  // past it: the file moves first
        engine::Log::Info("uvwxyzABCD");
        engine::Log::Info("EFGHIJKLMN");  // 33
        engine::Log::Info("OPQRSTUVWX");  // moves again, the oldest lines go
    }
    // The second move replaced the first older file, so the entries up to "abcdefghij" are gone
    // and at most two files remain.
    EXPECT_EQ(Read(path + ".1"), "klmnopqrst\nuvwxyzABCD\nEFGHIJKLMN\n");
    EXPECT_EQ(Read(path), "OPQRSTUVWX\n");
    engine::Log::Clear();
}

TEST(LogFile, ALineLongerThanTheLineBoundIsCutInABoundedFile) {
    testsupport::TempDir dir;
    const std::string path = dir.File("blockpuzzle.log");
    {
        app::LogFile log(path, false, 1 << 20);
        engine::Log::Error(std::string(3 * app::LogFile::kMaxLine, 'x'));
    }
    const std::string text = Read(path);
    // The "[error] " mark counts towards kMaxLine; only the newline comes on top.
    EXPECT_EQ(text.size(), app::LogFile::kMaxLine + 1);
    EXPECT_EQ(text.rfind("[error] xxx", 0), 0u);
    engine::Log::Clear();
}
