/*
 * Checks that events are appended to a file line by line and that unsuitable paths are refused.
 * Open, Append and Close act on static state, so each Open is paired with a Close before the file
 * or the log is examined. Refusals are seen through the engine log, which is drained beforehand so
 * that older lines do not count.
 */
#include "platform/eventlog/event_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/log.h"
#include "support/temp_dir.h"

namespace {
// A file that cannot be opened gives an empty string, so comparisons against expected text fail
// instead of throwing.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

eventlog::Event AnEvent() {
    eventlog::Event e;
    e.service = "analytics";
    e.kind = "event";
    e.name = "app_loading";
    return e;
}

int ErrorLinesWith(const std::vector<engine::LogLine>& lines, const std::string& part) {
    int n = 0;
    // The comparison yields a bool, which adds 1 for a line that is both an error and contains the
    // part.
    for (const auto& line : lines) n += line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos;
    return n;
}
}  // namespace

TEST(EventLog, AppendsOneLinePerEventToAPlainFile) {
    testsupport::TempDir dir;
    const std::string path = dir.File("events.jsonl");
    engine::Log::Drain();
    eventlog::EventLog::Open(path);
    eventlog::EventLog::Append(AnEvent());
    eventlog::EventLog::Append(AnEvent());
    eventlog::EventLog::Close();
    // Read after Close, so both lines have reached the file.
    const std::string text = Read(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_NE(text.find("\"app_loading\""), std::string::npos);
    EXPECT_EQ(ErrorLinesWith(engine::Log::Drain(), "event log"), 0);
}

// A link would make the game append to whatever it points at; a FIFO would
// block the start. Each is refused with one line, and the game goes on.
TEST(EventLog, ALinkOrAnythingButAPlainFileIsRefusedWithOneLine) {
    testsupport::TempDir dir;
    const std::string target = dir.File("elsewhere.txt");
    std::ofstream(target) << "keep me\n";
    std::filesystem::create_symlink(target, dir.Path() / "link.jsonl");
    // The target does not exist, so a plain open for writing would follow the link and create it.
    std::filesystem::create_symlink(dir.File("absent.txt"), dir.Path() / "dangling.jsonl");
    ASSERT_EQ(mkfifo(dir.File("fifo.jsonl").c_str(), 0600), 0);
    const struct {
        std::string file, refusal;
    } cases[] = {
        {"link.jsonl", "is a symbolic link: refused"},
        {"dangling.jsonl", "is a symbolic link: refused"},
        {"fifo.jsonl", "is not a regular file: refused"},
    };
    for (const auto& c : cases) {
        engine::Log::Drain();
        eventlog::EventLog::Open(dir.File(c.file));
        eventlog::EventLog::Append(AnEvent());
        // The second append shows that the refusal is reported once, not once per event.
        eventlog::EventLog::Append(AnEvent());
        EXPECT_EQ(eventlog::EventLog::TakeRecent().size(), 2u) << c.file;  // still kept in memory
        eventlog::EventLog::Close();
        const auto lines = engine::Log::Drain();
        EXPECT_EQ(ErrorLinesWith(lines, "event log"), 1) << c.file;
        // Together with the count above, this proves that the single error line names the full
        // path and gives the expected reason.
        EXPECT_EQ(ErrorLinesWith(lines, dir.File(c.file) + " " + c.refusal), 1) << c.file;
    }
    // Neither link was followed: the existing target keeps its text, and the absent one was not
    // created.
    EXPECT_EQ(Read(target), "keep me\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("absent.txt")));
}
