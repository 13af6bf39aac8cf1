#include "platform/eventlog/event_log.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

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

namespace {
// Every line of the text is one whole JSON object.
void ExpectWholeLines(const std::string& text, const std::string& what) {
    EXPECT_TRUE(text.empty() || text.back() == '\n') << what;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        EXPECT_FALSE(line.empty()) << what;
        EXPECT_EQ(line.front(), '{') << what << ": " << line;
        EXPECT_EQ(line.back(), '}') << what << ": " << line;
    }
}

// Keeps files of this process below `bytes`, as a full disk would; writes
// past it come back short instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};
}  // namespace

// A torn last line (a run killed or a disk filled mid-line) is cut at the
// next open, with one line, so new events start on a line of their own.
TEST(EventLog, ATornTailIsCutAtOpenWithOneLine) {
    testsupport::TempDir dir;
    const std::string whole = eventlog::EventLog::ToJsonLine(AnEvent()) + "\n";
    const struct {
        const char* name;
        std::string before, kept;
    } cases[] = {
        {"torn after whole lines", whole + whole + "{\"time\":1,\"serv", whole + whole},
        {"only a torn line", "{\"time\":1,\"serv", ""},
        {"a torn line longer than one read", whole + std::string(200000, 'x'), whole},
        {"whole lines", whole + whole, whole + whole},
    };
    for (const auto& c : cases) {
        const std::string path = dir.File(std::string(c.name) + ".jsonl");
        std::ofstream(path, std::ios::binary) << c.before;
        engine::Log::Drain();
        eventlog::EventLog::Open(path);
        eventlog::EventLog::Append(AnEvent());
        eventlog::EventLog::Close();
        EXPECT_EQ(Read(path), c.kept + whole) << c.name;
        const int cut = c.before == c.kept ? 0 : 1;
        EXPECT_EQ(ErrorLinesWith(engine::Log::Drain(), "torn last line"), cut) << c.name;
    }
}

// A full disk takes an event whole or not at all: never half a line.
TEST(EventLog, AShortWriteLeavesNoHalfLine) {
    testsupport::TempDir dir;
    const std::string path = dir.File("events.jsonl");
    const size_t lineBytes = eventlog::EventLog::ToJsonLine(AnEvent()).size() + 1;
    engine::Log::Drain();
    {
        // Room for two and a half lines.
        FileSizeLimit full(static_cast<rlim_t>(lineBytes * 5 / 2));
        eventlog::EventLog::Open(path);
        for (int i = 0; i < 4; ++i) eventlog::EventLog::Append(AnEvent());
        eventlog::EventLog::Close();
    }
    const std::string text = Read(path);
    EXPECT_EQ(text.size(), 2 * lineBytes);
    ExpectWholeLines(text, "after a full disk");
    EXPECT_EQ(ErrorLinesWith(engine::Log::Drain(), "cannot be written"), 1);
    // Once there is room again, the next event starts its own line.
    eventlog::EventLog::Open(path);
    eventlog::EventLog::Append(AnEvent());
    eventlog::EventLog::Close();
    EXPECT_EQ(Read(path).size(), 3 * lineBytes);
    ExpectWholeLines(Read(path), "after room came back");
}

// The log keeps its current file under 4 MiB and the one before it.
TEST(EventLog, AFullFileIsRotatedKeepingTheOneBefore) {
    testsupport::TempDir dir;
    const std::string path = dir.File("events.jsonl");
    const size_t lineBytes = eventlog::EventLog::ToJsonLine(AnEvent()).size() + 1;
    const size_t perFile = (size_t{4} << 20) / lineBytes;
    // Two runs, the second going on with the first one's file.
    for (size_t run = 0, lines = perFile + 5; run < 2; ++run, lines = perFile) {
        eventlog::EventLog::Open(path);
        for (size_t i = 0; i < lines; ++i) eventlog::EventLog::Append(AnEvent());
        eventlog::EventLog::Close();
    }
    EXPECT_EQ(Read(path).size(), 5 * lineBytes);
    EXPECT_EQ(Read(path + ".1").size(), perFile * lineBytes);
    ExpectWholeLines(Read(path + ".1"), "the file before");
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
}
