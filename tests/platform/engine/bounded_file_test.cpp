/*
 * Checks what BoundedFile::Read reports for files at and over a byte limit, and for paths that
 * lead to something other than a file. The tests create real files, a folder and a FIFO in a
 * temporary folder, and use /dev/zero, so they need a POSIX system.
 */
#include "platform/engine/bounded_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

using engine::BoundedFile;

namespace {
// The unnamed stream is closed at the end of the statement, so the text is written out before the
// caller reads it back. Binary mode keeps the size equal to the length of the string.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
}  // namespace

TEST(BoundedFile, ReadsAFileUpToItsBoundExactly) {
    testsupport::TempDir dir;
    Write(dir.File("a.txt"), std::string(100, 'a'));
    const auto exact = BoundedFile::Read(dir.File("a.txt"), 100);
    ASSERT_TRUE(exact.ok) << exact.error;
    EXPECT_EQ(exact.text, std::string(100, 'a'));
    // One byte over the bound fails the read as a whole: no shortened text is handed out.
    const auto over = BoundedFile::Read(dir.File("a.txt"), 99);
    EXPECT_FALSE(over.ok);
    EXPECT_TRUE(over.tooLarge);
    EXPECT_TRUE(over.text.empty());
    EXPECT_EQ(over.error, "larger than 99 bytes");
    Write(dir.File("empty.txt"), "");
    EXPECT_TRUE(BoundedFile::Read(dir.File("empty.txt"), 10).ok);
}

// What is not a readable file is named for what it is, never "no such file".
TEST(BoundedFile, NamesWhatIsThereInsteadOfAFile) {
    testsupport::TempDir dir;
    // Nothing opens the FIFO for writing, so an ordinary blocking open for reading would hang the
    // test here instead of failing it.
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.Path() / "folder");
    const struct {
        std::string path;
        // When false, a device may be read. /dev/zero has no end, so only the bound stops it,
        // while a folder is refused either way.
        bool regularOnly;
        std::string error;
    } cases[] = {
        {dir.File("absent"), true, "no such file"},
        {dir.File("folder"), true, "it is a folder, not a file"},
        {dir.File("folder"), false, "it is a folder, not a file"},
        {dir.File("fifo"), true, "it is not a regular file (a FIFO, a device or a socket)"},
        {"/dev/zero", true, "it is not a regular file (a FIFO, a device or a socket)"},
        {"/dev/zero", false, "larger than 4096 bytes"},
    };
    for (const auto& c : cases) {
        const auto r = BoundedFile::Read(c.path, 4096, c.regularOnly);
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_EQ(r.error, c.error) << c.path;
    }
}
