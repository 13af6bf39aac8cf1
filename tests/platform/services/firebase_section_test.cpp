/*
 * Checks how the "firebase" section of a services file fills the local settings. Each text goes
 * through the parser and then a registry that holds just this section, which writes into the
 * settings object given to it. The tests cover accepted names, ranges, the choice between inline
 * values and a source, and the rule that a bad section changes nothing. Settings persist between
 * calls that use the same object, and some tests rely on this to check which setting replaces
 * which.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/log.h"
#include "platform/firebase/local_firebase_settings.h"
#include "platform/services/services_config.h"
#include "platform/services/services_registry.h"

using firebase::DependencyStatus;
using firebase::LocalFirebaseSettings;

namespace {
// Applies `text` as a services file; the error text, or "" when it applied.
std::string Apply(const std::string& text, LocalFirebaseSettings& settings) {
    // Text that is not a valid file fails here, before a section sees it; both kinds of failure
    // come back as text, so callers need a single check.
    services::ServicesError parseError;
    // The file name turns up in error messages, and the folder is the base for relative paths.
    // Nothing is read from disk for them here.
    auto config = services::ServicesConfig::Parse(text, "services.json", "/srv/tests", &parseError);
    if (!config) return parseError.ToString();
    services::ServicesRegistry registry;
    firebase::RegisterFirebaseSection(registry, &settings);
    auto error = registry.Apply(*config);
    return error ? error->ToString() : "";
}
}  // namespace

TEST(FirebaseSection, EverySettingIsRead) {
    LocalFirebaseSettings s;
    const std::string text = R"({"firebase": {
        "dependency_status": "unavailable",
        "dependency_delay_seconds": 0.25,
        "fetch": "throttled",
        "fetch_delay_seconds": 2,
        "fetch_timeout_seconds": 3.5,
        "throttle_seconds": 60,
        "throttle_end_ms": 1800000000000,
        "values": {"interstitial_time_gap": "40", "show_banner_enable": "true"},
        "installations": "failure",
        "installation_id": "fixed-id"
    }})";
    ASSERT_EQ(Apply(text, s), "");
    // The short name "unavailable" maps to the general UnavailableOther; the more specific states
    // have names of their own.
    EXPECT_EQ(s.dependencyStatus, DependencyStatus::UnavailableOther);
    EXPECT_EQ(s.dependencyDelaySeconds, 0.25);
    EXPECT_EQ(s.fetchOutcome, LocalFirebaseSettings::FetchOutcome::Throttled);
    EXPECT_EQ(s.fetchDelaySeconds, 2.0);
    EXPECT_EQ(s.fetchTimeoutSeconds, 3.5);
    EXPECT_EQ(s.throttleSeconds, 60.0);
    // This value does not fit in 32 bits, so the member has to be read and kept as a 64-bit
    // number.
    EXPECT_EQ(s.throttleEndMs, 1800000000000);
    ASSERT_TRUE(s.remoteValues);
    EXPECT_EQ(s.remoteValues->at("interstitial_time_gap"), "40");
    EXPECT_TRUE(s.installationsFail);
    EXPECT_EQ(s.installationId, "fixed-id");
}

TEST(FirebaseSection, NamesAndSources) {
    struct Case {
        const char* status;
        DependencyStatus expected;
    };
    // Both the lower-case and the mixed-case spelling are accepted.
    for (const Case& c : {Case{"available", DependencyStatus::Available}, Case{"Available", DependencyStatus::Available},
                          Case{"UnavailableMissing", DependencyStatus::UnavailableMissing},
                          Case{"unavailableupdating", DependencyStatus::UnavailableUpdating}}) {
        LocalFirebaseSettings s;
        // The pieces join to {"firebase": {"dependency_status": "available"}} for the first case:
        // the raw string ends with the opening quote and the last piece supplies the closing one.
        ASSERT_EQ(Apply(std::string(R"({"firebase": {"dependency_status": ")") + c.status + "\"}}", s), "");
        EXPECT_EQ(s.dependencyStatus, c.expected) << c.status;
    }
    for (const char* outcome : {"success", "failure", "throttled", "never"}) {
        LocalFirebaseSettings s;
        EXPECT_EQ(Apply(std::string(R"({"firebase": {"fetch": ")") + outcome + "\"}}", s), "") << outcome;
    }
    // A relative path is taken from the services file's folder; an address stays.
    LocalFirebaseSettings s;
    // Set by hand to show that a source read later removes inline values that were already there.
    s.remoteValues = std::map<std::string, std::string>{{"old", "1"}};
    ASSERT_EQ(Apply(R"({"firebase": {"source": "remote/values.json"}})", s), "");
    EXPECT_EQ(s.remoteSource, "/srv/tests/remote/values.json");
    EXPECT_FALSE(s.remoteValues);  // the newer setting wins
    // The same settings object is used again, so the address also has to replace the path from the
    // step before.
    ASSERT_EQ(Apply(R"({"firebase": {"source": "http://127.0.0.1:9/rc.json"}})", s), "");
    EXPECT_EQ(s.remoteSource, "http://127.0.0.1:9/rc.json");
    ASSERT_EQ(Apply(R"({"firebase": {"values": {}}})", s), "");
    // The replacement works the other way too: inline values clear the source.
    EXPECT_TRUE(s.remoteSource.empty());
    // An empty object still counts as given, so the map is present but has no entries, which
    // differs from no map at all.
    ASSERT_TRUE(s.remoteValues);
    EXPECT_TRUE(s.remoteValues->empty());
}

TEST(FirebaseSection, BadValuesStopTheStartAndChangeNothing) {
    // Each entry breaks one rule: a wrong type, an unknown name, a number out of range, an empty
    // source, or values and source given together in one file.
    const char* bad[] = {
        R"({"firebase": []})",
        R"({"firebase": {"dependency_status": "maybe"}})",
        R"({"firebase": {"fetch": "sometimes"}})",
        R"({"firebase": {"fetch": 1}})",
        R"({"firebase": {"fetch_delay_seconds": -1}})",
        R"({"firebase": {"fetch_delay_seconds": "2"}})",
        R"({"firebase": {"fetch_timeout_seconds": 0}})",
        R"({"firebase": {"fetch_timeout_seconds": 0.0001}})",
        R"({"firebase": {"fetch_timeout_seconds": 1e16}})",
        R"({"firebase": {"throttle_seconds": 1e16}})",
        R"({"firebase": {"dependency_delay_seconds": 1e300}})",
        R"({"firebase": {"throttle_end_ms": 1.5}})",
        R"({"firebase": {"values": {"a": 1}}})",
        R"({"firebase": {"values": ["a"]}})",
        R"({"firebase": {"source": ""}})",
        R"({"firebase": {"values": {}, "source": "x.json"}})",
        R"({"firebase": {"installations": "sometimes"}})",
        R"({"firebase": {"fetch": "never", "installation_id": 5}})",
    };
    for (const char* text : bad) {
        // New settings for each text, so an earlier case cannot hide a change made by a later one.
        LocalFirebaseSettings s;
        const std::string error = Apply(text, s);
        EXPECT_NE(error.find("services.json"), std::string::npos) << text;
        EXPECT_NE(error.find("firebase"), std::string::npos) << text;
        // Success is the default outcome. The last entry has a valid "never" before its bad
        // installation_id, so this check shows that nothing is applied before the whole section
        // has been accepted.
        EXPECT_EQ(s.fetchOutcome, LocalFirebaseSettings::FetchOutcome::Success) << text;
    }
    // A number out of range names its member and the range.
    LocalFirebaseSettings s;
    const std::string error = Apply(R"({"firebase": {"fetch_timeout_seconds": 0.00001}})", s);
    EXPECT_NE(error.find("fetch_timeout_seconds must be a number of seconds from 0.001 to 3600"), std::string::npos)
        << error;
    // The lower bound itself is allowed, and the same settings object can still be filled after a
    // refused attempt.
    EXPECT_EQ(Apply(R"({"firebase": {"fetch_timeout_seconds": 0.001}})", s), "");
    EXPECT_DOUBLE_EQ(s.fetchTimeoutSeconds, 0.001);
}

TEST(FirebaseSection, UnknownSettingsAreIgnoredWithOneLineEach) {
    engine::Log::Clear();
    LocalFirebaseSettings s;
    ASSERT_EQ(Apply(R"({"firebase": {"fetch": "never", "colour": "red", "speed": 3}})", s), "");
    EXPECT_EQ(s.fetchOutcome, LocalFirebaseSettings::FetchOutcome::Never);
    // Two unknown members, two lines; the known member beside them still takes effect.
    EXPECT_EQ(engine::Log::Drain().size(), 2u);
}

TEST(FirebaseSection, TheCommandLineSourceWinsOverTheFile) {
    LocalFirebaseSettings s;
    ASSERT_EQ(Apply(R"({"firebase": {"values": {"a": "1"}}})", s), "");
    // The argument is applied after the file, and this order lets it replace what the file gave.
    s.UseRemoteConfigArgument("https://example.org/rc.json");
    EXPECT_FALSE(s.remoteValues);
    EXPECT_EQ(s.remoteSource, "https://example.org/rc.json");
    s.UseRemoteConfigArgument("rc.json");
    // A relative path from the command line is resolved against the working directory, whereas one
    // from a services file is resolved against the folder of that file.
    EXPECT_EQ(s.remoteSource, (std::filesystem::current_path() / "rc.json").string());
}
