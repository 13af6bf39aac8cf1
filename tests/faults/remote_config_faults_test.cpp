// The whole game while the remote configuration misbehaves: the game starts,
// plays on its defaults and says why once; it never hangs on a silent server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_process.h"
#include "support/http_test_server.h"
#include "support/temp_dir.h"

namespace {

using testsupport::HttpTestServer;

struct Played {
    faults::GameRun run;
    json::JsonValue dump;
};

// The tutorial, the first normal deal, a few seconds more, a dump.
faults::LaunchOptions Launch(const testsupport::TempDir& dir, const std::string& services) {
    faults::WriteText(dir.File("services.json"), services);
    faults::WriteText(dir.File("play.scn"), std::string(faults::kTutorialMoves) + "wait 5\ndump\n");
    faults::LaunchOptions launch;
    launch.args = {"--headless", "--data-dir", dir.File("data"), "--services", dir.File("services.json"),
                   "--script", dir.File("play.scn")};
    return launch;
}

Played Finished(faults::GameRun run) {
    Played p{std::move(run), {}};
    if (auto d = p.run.LastDump()) p.dump = *d;
    return p;
}

Played PlayWithServices(const testsupport::TempDir& dir, const std::string& services) {
    return Finished(faults::RunGame(Launch(dir, services)));
}

// A path on `server` that takes the request and never answers.
void RouteSilent(HttpTestServer& server, const std::string& path) {
    HttpTestServer::Reply silent;
    silent.neverAnswer = true;
    server.Route(path, silent);
}

std::string StateOf(const json::JsonValue& dump) { return faults::At(dump, "state").AsString("?"); }

std::string SourceSection(const std::string& url, double timeoutSeconds) {
    return R"({"firebase":{"source":")" + url + R"(","fetch_timeout_seconds":)" + std::to_string(timeoutSeconds) + "}}";
}

// A served answer that the game does take, so the failures below are the
// faults and not the harness.
TEST(RemoteConfigFaults, AGoodAnswerIsTakenWhichTheFaultCasesMeasureAgainst) {
    HttpTestServer server;
    server.Route("/rc", 200, R"({"score_line_1":"16"})");
    testsupport::TempDir dir;
    auto p = PlayWithServices(dir, SourceSection(server.Url("/rc"), 5));
    ASSERT_EQ(p.run.exitCode, 0) << p.run.Describe();
    EXPECT_EQ(faults::At(p.dump, "fetchStatus").AsString(), "Fetched");
    EXPECT_EQ(faults::At(p.dump, "prefs.score_line_1").AsInt(), 16);
    EXPECT_EQ(p.run.LogCount("Remote config fetch failed"), 0);
}

TEST(RemoteConfigFaults, TheGamePlaysOnItsDefaultsAndSaysWhyOnce) {
    HttpTestServer server;
    RouteSilent(server, "/silent");
    HttpTestServer::Reply slow;
    slow.body = R"({"score_line_1":"16"})";
    slow.delaySeconds = 4;
    server.Route("/slow", slow);
    HttpTestServer::Reply raw;
    static const char kGarbage[] = "\x01\x02\xff garbage, no HTTP at all\r\n\r\n";
    raw.raw = std::string(kGarbage, sizeof kGarbage - 1);
    server.Route("/raw", raw);
    server.Route("/html", 200, "<html><body>Service Unavailable</body></html>");
    server.Route("/500", 500, R"({"score_line_1":"16"})");
    server.Route("/shape", 200, R"({"score_line_1":16,"score_line_2":["900"]})");
    server.Route("/cut", 200, R"({"score_line_1":"16","score_li)");
    // Far past the bound on a remote answer: refused, never kept whole in memory.
    server.Route("/huge", 200, R"({"score_line_1":"16","pad":")" + std::string(3u * 1024u * 1024u, 'x') + "\"}");

    const struct Case {
        const char* path;
        double timeout;
    } cases[] = {{"/silent", 1}, {"/slow", 1}, {"/raw", 5}, {"/html", 5}, {"/500", 5},
                 {"/shape", 5},  {"/cut", 5},  {"/huge", 5}, {"/missing", 5}};
    std::vector<std::unique_ptr<testsupport::TempDir>> dirs;
    std::vector<faults::LaunchOptions> launches;
    for (const auto& c : cases) {
        dirs.push_back(std::make_unique<testsupport::TempDir>());
        launches.push_back(Launch(*dirs.back(), SourceSection(server.Url(c.path), c.timeout)));
    }
    auto runs = faults::RunGames(launches);
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        auto p = Finished(std::move(runs[i]));
        ASSERT_EQ(p.run.exitCode, 0) << p.run.Describe();
        EXPECT_EQ(faults::At(p.dump, "fetchStatus").AsString(), "FetchedFail");
        EXPECT_EQ(faults::At(p.dump, "prefs.score_line_1").AsInt(), 15);  // the built-in default
        EXPECT_EQ(StateOf(p.dump), "Ingame");
        EXPECT_EQ(faults::At(p.dump, "typePlay").AsString(), "Normal");  // the tutorial was played through
        EXPECT_EQ(p.run.LogCount("Remote config fetch failed"), 1) << p.run.Describe();
    }
}

// A fetch that may wait an hour for a server that never answers: the frames
// go on meanwhile (at real time's pace), the game plays on its defaults.
TEST(RemoteConfigFaults, ALongFetchTimeoutNeverHoldsTheFrames) {
    HttpTestServer server;
    RouteSilent(server, "/silent");
    testsupport::TempDir dir;
    faults::LaunchOptions launch = Launch(dir, SourceSection(server.Url("/silent"), 3600));
    launch.killAfterSeconds = 120;
    auto p = Finished(faults::RunGame(launch));
    ASSERT_EQ(p.run.exitCode, 0) << p.run.Describe();
    EXPECT_GE(faults::At(p.dump, "frame").AsInt(), 300);
    EXPECT_EQ(StateOf(p.dump), "Ingame");
    EXPECT_EQ(faults::At(p.dump, "typePlay").AsString(), "Normal");
    EXPECT_EQ(faults::At(p.dump, "fetchStatus").AsString(), "Fetching");  // still waiting, and said so nowhere yet
    EXPECT_EQ(p.run.LogCount("Remote config fetch failed"), 0) << p.run.Describe();
}

TEST(RemoteConfigFaults, AThrottledFetchKeepsTheDefaultsAndTheGame) {
    testsupport::TempDir dir;
    auto p = PlayWithServices(dir, R"({"firebase":{"fetch":"throttled","values":{"score_line_1":"16"}}})");
    ASSERT_EQ(p.run.exitCode, 0) << p.run.Describe();
    EXPECT_EQ(faults::At(p.dump, "fetchStatus").AsString(), "FetchedFail");
    EXPECT_EQ(faults::At(p.dump, "prefs.score_line_1").AsInt(), 15);
    EXPECT_EQ(faults::At(p.dump, "typePlay").AsString(), "Normal");
    EXPECT_EQ(StateOf(p.dump), "Ingame");
    EXPECT_GE(p.run.LogCount("hrottl"), 1) << p.run.Describe();
}

// A token or password in the address never reaches a log line, not even in
// the failure message.
TEST(RemoteConfigFaults, CredentialsOfTheAddressStayOutOfTheLog) {
    HttpTestServer server;
    server.Route("/rc", 503, "down");
    const std::string url = "http://fetcher:pa55word-XYZ@127.0.0.1:" + std::to_string(server.port()) +
                            "/rc?access_token=TOKEN-abc123456789";
    testsupport::TempDir dir;
    auto p = PlayWithServices(dir, SourceSection(url, 5));
    ASSERT_EQ(p.run.exitCode, 0) << p.run.Describe();
    EXPECT_EQ(p.run.LogCount("Remote config fetch failed"), 1) << p.run.Describe();
    EXPECT_EQ(server.RequestCount("/rc"), 1);  // the address was used as given
    EXPECT_FALSE(p.run.AnyOutputContains("pa55word-XYZ"));
    EXPECT_FALSE(p.run.AnyOutputContains("TOKEN-abc123456789"));
}

}  // namespace
