// A long seeded autoplay run must play exactly the same games every time: the
// state it leaves (read back by a fresh launch on its data folder), the event
// log it wrote and its engine log are pinned by hash, so any change of
// behaviour shows here.
//
// Re-pinning, when a change of behaviour is meant: run this test, take the
// three "actual" values from its failure message, put them in kPinned below
// and say in the commit why the games changed.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/state_hash.h"
#include "game_process.h"
#include "support/temp_dir.h"

namespace {

struct Fingerprint {
    std::string finalState;  // the dump's `hash` after a relaunch on the data folder
    std::string events;      // FNV-1a of events.jsonl
    std::string log;         // FNV-1a of the engine log lines, in order
    int games = 0;           // games the run started
};

constexpr const char* kSeed = "20261225";
constexpr const char* kSeconds = "8400";  // about fifty games of the first-fit autoplay

// clang-format off
const Fingerprint kPinned = {
    "53c4673203c463f6",
    "ea8b154a58ae93fd",
    "a05d1d1f893ba6dd",
    49,
};
// clang-format on

std::string HashOf(const std::vector<std::string>& lines) {
    app::StateHash h;
    for (const std::string& line : lines) h.Text(line);
    return app::StateHash::Hex(h.value());
}

// Every place of `secret` (an id made fresh for each install, or the
// run's own folder) as one mark.
void Mask(std::string& text, const std::string& secret) {
    if (secret.empty()) return;
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 1))
        text.replace(at, secret.size(), "<id>");
}

std::string CustomerId(const std::string& events) {
    const std::string key = "\"customer_user_id\",\"type\":\"text\",\"value\":\"";
    const size_t at = events.find(key);
    if (at == std::string::npos) return {};
    const size_t from = at + key.size();
    return events.substr(from, events.find('"', from) - from);
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

faults::LaunchOptions Autoplay(const std::string& data) {
    faults::LaunchOptions launch;
    launch.killAfterSeconds = 500;  // fifty games under the sanitizers on a busy machine
    launch.args = {"--headless", "--autoplay", "--seed", kSeed, "--seconds", kSeconds, "--data-dir", data};
    return launch;
}

// A fresh launch on the played data folder dumps the state it resumes.
faults::LaunchOptions Reopen(const std::string& data, const std::string& script) {
    faults::LaunchOptions launch;
    launch.args = {"--headless", "--seed", kSeed, "--data-dir", data, "--script", script};
    return launch;
}

Fingerprint Read(const std::string& data, faults::GameRun played, const faults::GameRun& reopened) {
    Fingerprint f;
    EXPECT_EQ(played.exitCode, 0) << played.Describe();
    EXPECT_EQ(reopened.exitCode, 0) << reopened.Describe();
    std::string events = faults::ReadText(data + "/events.jsonl");
    EXPECT_FALSE(events.empty()) << "the autoplay wrote no events";
    std::string installation = faults::ReadText(data + "/firebase_installation_id");
    while (!installation.empty() && std::isspace(static_cast<unsigned char>(installation.back()))) installation.pop_back();
    const std::string customer = CustomerId(events);
    EXPECT_FALSE(customer.empty()) << "no customer id among the events";
    Mask(events, customer);
    Mask(events, installation);
    for (std::string& line : played.log) {
        Mask(line, customer);
        Mask(line, installation);
        Mask(line, data);
    }
    f.events = HashOf({events});
    f.log = HashOf(played.log);
    f.games = Count(events, "\"value\":\"Play Game ");
    if (const auto dump = reopened.LastDump()) f.finalState = faults::At(*dump, "hash").AsString();
    return f;
}

TEST(AutoplayDeterminism, FiftySeededGamesPlayThePinnedGames) {
    testsupport::TempDir dir;
    const std::string script = dir.File("final.scn");
    faults::WriteText(script, "frames 2\ndump frame hash\n");
    const std::vector<std::string> data = {dir.File("a"), dir.File("b")};
    // Two runs side by side; they must agree before either meets the pins.
    const auto played = faults::RunGames({Autoplay(data[0]), Autoplay(data[1])});
    const auto reopened = faults::RunGames({Reopen(data[0], script), Reopen(data[1], script)});
    const Fingerprint a = Read(data[0], played[0], reopened[0]);
    const Fingerprint b = Read(data[1], played[1], reopened[1]);
    EXPECT_EQ(a.finalState, b.finalState);
    EXPECT_EQ(a.events, b.events);
    EXPECT_EQ(a.log, b.log);
    EXPECT_EQ(a.games, b.games);
    EXPECT_GE(a.games, 45) << "too short a run to pin much";

    EXPECT_EQ(a.finalState, kPinned.finalState) << "final state";
    EXPECT_EQ(a.events, kPinned.events) << "event log";
    EXPECT_EQ(a.log, kPinned.log) << "engine log";
    EXPECT_EQ(a.games, kPinned.games) << "games played";
}

}  // namespace
