// Holes that outside data could open: secrets in log lines, addresses that
// reach a shell, files written outside the data directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game_process.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/net/picture_fetcher.h"
#include "support/http_test_server.h"
#include "support/temp_dir.h"
#if defined(BP_HAVE_SDL)
#include "platform/sdl/desktop_app.h"
#endif

namespace {

namespace fs = std::filesystem;

std::vector<std::string> FilesUnder(const fs::path& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); it.increment(ec))
        if (!it->is_directory()) files.push_back(fs::relative(it->path(), dir).string());
    return files;
}

const char* kDevKey = "DevKey-7Q2xR9mZ4kL1";
const char* kFacebookToken = "EAAGm0PX4ZCpsBAFbToken991";
const char* kRemoteUnit = "ca-app-pub-7777777777777777/1234509876";

// The tutorial, a game over with its interstitial, a new game: with a
// developer key, a login token and an ad unit id from the remote values.
faults::GameRun PlayWithSecrets(const testsupport::TempDir& dir, const std::string& remoteUrl) {
    faults::WriteText(dir.File("services.json"),
                      std::string(R"({"appsflyer":{"dev_key":")") + kDevKey + R"(","app_id":"id1234"},)" +
                          R"("facebook":{"token":")" + kFacebookToken + R"(","user_id":"42"},)" +
                          R"("firebase":{"source":")" + remoteUrl + R"("}})");
    faults::WriteText(dir.File("play.scn"), std::string(faults::kTutorialMoves) + R"(
board 1010101010 0101010101 1010101010 0101010101 1010101010 0101010101 1010101010 0101010101 1010101010 0101010101
tray 0 O0 0
tray 1 O1 0
tray 2 O1 0
frames 2
drag 0 0 0
wait 12
tap try_again
wait 30
dump
)");
    faults::LaunchOptions launch;
    launch.args = {"--headless", "--data-dir", dir.File("data"), "--services", dir.File("services.json"),
                   "--script", dir.File("play.scn")};
    return faults::RunGame(launch);
}

TEST(Secrets, KeysTokensAndFullAdUnitIdsNeverReachALogLine) {
    testsupport::HttpTestServer server;
    server.Route("/rc", 200, std::string(R"({"admob_inter_ad_id":")") + kRemoteUnit + "\"}");
    testsupport::TempDir dir;
    auto run = PlayWithSecrets(dir, server.Url("/rc"));
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    auto dump = run.LastDump();
    ASSERT_TRUE(dump);
    ASSERT_EQ(faults::At(*dump, "prefs.admob_inter_ad_id").AsString(), kRemoteUnit);  // the remote id is in use
    ASSERT_GT(run.LogCount("Ads:Norva"), 5);  // the ads layer did log its work
    std::vector<std::string> secrets = {kDevKey, kFacebookToken, kRemoteUnit, "ca-app-pub-"};
    for (const auto& p : {"prefs.admob_banner_ad_id", "prefs.admob_rewarded_ad_id", "prefs.admob_open_ad_id",
                          "prefs.admob_native_banner_ad_id"})
        secrets.push_back(faults::At(*dump, p).AsString());
    const std::string events = faults::ReadText(dir.File("data/events.jsonl"));
    ASSERT_FALSE(events.empty());
    for (const auto& secret : secrets) {
        SCOPED_TRACE(secret);
        ASSERT_GE(secret.size(), 11u);
        EXPECT_EQ(run.LogCount(secret), 0);
        EXPECT_EQ(run.err.find(secret), std::string::npos);
        EXPECT_EQ(events.find(secret), std::string::npos);
    }
    // The last six characters are how an id shows in a line.
    EXPECT_GT(run.LogCount(std::string(kRemoteUnit).substr(std::string(kRemoteUnit).size() - 6)), 0) << run.Describe();
}

std::optional<net::PictureResult> FetchAndWait(net::PictureFetcher& fetcher, const std::string& url) {
    std::optional<net::PictureResult> got;
    fetcher.Fetch(url, [&](net::PictureResult r) { got = std::move(r); });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!got && std::chrono::steady_clock::now() < giveUp) {
        engine::MainThreadQueue::Drain();
        if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return got;
}

// Picture addresses come from the remote promotion lists; signed links carry
// their token in the query.
TEST(Secrets, APictureAddressIsLoggedWithoutItsQueryOrPassword) {
    testsupport::HttpTestServer server;
    server.Route("/icon.png", 404, "");
    net::PictureFetcher fetcher;
    const std::string port = std::to_string(server.port());
    const std::vector<std::string> urls = {
        "http://127.0.0.1:" + port + "/icon.png?sig=SIGNATURE-0a1b2c3d",
        "http://cdn:PASSWORD-9z8y@127.0.0.1:" + port + "/icon.png#SIGNATURE-0a1b2c3d",
        "ftp://cdn:PASSWORD-9z8y@127.0.0.1:" + port + "/icon.png?sig=SIGNATURE-0a1b2c3d",
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        engine::Log::Drain();
        ASSERT_TRUE(FetchAndWait(fetcher, url));
        const auto lines = engine::Log::Drain();
        ASSERT_FALSE(lines.empty());
        for (const auto& line : lines) {
            EXPECT_EQ(line.text.find("SIGNATURE-0a1b2c3d"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("PASSWORD-9z8y"), std::string::npos) << line.text;
        }
    }
    EXPECT_EQ(server.RequestCount("/icon.png"), 2);  // the http ones were asked for, as given
}

TEST(Secrets, ARefusedAddressShowsOnlyItsScheme) {
    engine::Log::Drain();
    engine::Application::OpenURL("javascript:fetch('https://x/?t=TOKEN-77aa')");
    engine::Application::OpenURL("https://user:PASSWORD-9z8y@example.com/ space");
    const auto lines = engine::Log::Drain();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_NE(line.text.find("refused to open"), std::string::npos);
        EXPECT_EQ(line.text.find("TOKEN-77aa"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("PASSWORD-9z8y"), std::string::npos) << line.text;
    }
}

// Every file a run writes is under its data directory: nothing in the
// working folder, the home folder or the temp folder.
TEST(Paths, ARunWritesOnlyUnderItsDataDirectory) {
    testsupport::TempDir dir;
    for (const char* sub : {"home", "xdg", "cwd", "tmp", "in"}) fs::create_directory(dir.Path() / sub);
    faults::WriteText(dir.File("in/play.scn"), std::string(faults::kTutorialMoves) + "wait 20\ndump\n");
    const struct Case {
        const char* name;
        bool givenDataDir;
        const char* expectedRoot;
    } cases[] = {{"--data-dir", true, "data"}, {"the user's data directory", false, "xdg/blockpuzzle"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        faults::LaunchOptions launch;
        launch.workDir = dir.File("cwd");
        launch.env = {{"HOME", dir.File("home")}, {"XDG_DATA_HOME", dir.File("xdg")}, {"TMPDIR", dir.File("tmp")}};
        launch.args = {"--headless", "--script", dir.File("in/play.scn")};
        if (c.givenDataDir) launch.args.insert(launch.args.end(), {"--data-dir", dir.File("data")});
        auto run = faults::RunGame(launch);
        ASSERT_EQ(run.exitCode, 0) << run.Describe();
        const auto written = FilesUnder(dir.Path());
        EXPECT_FALSE(written.empty());
        for (const auto& f : written) {
            const bool inData = f.rfind(std::string(c.expectedRoot) + "/", 0) == 0;
            const bool input = f.rfind("in/", 0) == 0;
            const bool earlierCase = !c.givenDataDir && f.rfind("data/", 0) == 0;
            EXPECT_TRUE(inData || input || earlierCase) << f;
        }
        EXPECT_TRUE(fs::exists(dir.Path() / c.expectedRoot / "settings.db"));
        EXPECT_TRUE(fs::exists(dir.Path() / c.expectedRoot / "events.jsonl"));
    }
}

#if defined(BP_HAVE_SDL)
// The desktop opener gets the address as one argument; no shell ever sees
// it, so shell syntax inside it does nothing.
TEST(Addresses, TheDesktopOpenerGetsTheAddressAsOneArgumentAndNoShell) {
    testsupport::TempDir dir;
    const std::string bin = dir.File("bin");
    fs::create_directory(bin);
    const std::string record = dir.File("args.txt");
    faults::WriteText(bin + "/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record + "'; done\n");
    chmod((bin + "/xdg-open").c_str(), 0755);
    const std::string pwned = dir.File("PWNED");
    const std::vector<std::string> opened = {
        "https://example.com/a?b=$(touch${IFS}" + pwned + ")",
        "https://example.com/`touch${IFS}" + pwned + "`;touch${IFS}" + pwned,
        "market://details?id=x&y=|touch${IFS}" + pwned,
    };
    const std::vector<std::string> refused = {"javascript:alert(1)", "file:///etc/passwd", "-https://x", "https://a b"};

    const pid_t pid = fork();
    if (pid == 0) {
        setenv("PATH", (bin + ":/usr/bin:/bin").c_str(), 1);
        sdl::DesktopApp app;
        for (const auto& url : refused)
            if (!engine::Application::IsOpenableAddress(url)) continue;
            else _exit(3);
        for (const auto& url : opened) app.OpenURL(url);
        for (const auto& url : refused) app.OpenURL(url);
        // The opener is reaped in the background: wait for its record.
        for (int i = 0; i < 500; ++i) {
            const std::string got = faults::ReadText(record);
            if (std::count(got.begin(), got.end(), '\n') >= static_cast<long>(opened.size())) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // Each as one argument, refused ones never. The openers run side by side,
    // so their lines may come in any order.
    std::vector<std::string> got;
    std::istringstream lines(faults::ReadText(record));
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    std::vector<std::string> expected = opened;
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(fs::exists(pwned));
}
#endif

}  // namespace
