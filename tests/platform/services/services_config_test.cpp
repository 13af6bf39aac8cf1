/*
 * Checks the path from a services file to the settings it changes: ServicesConfig parses the text
 * into sections, and ServicesRegistry hands each section to the handler registered under its name.
 * Errors come back as values that carry the file and, for bad syntax, the position. Loading and
 * parsing return something empty on failure, while Apply and ApplyFile return an error, so for
 * those two a false result means success. The network section's handler changes the process-wide
 * reachability, so tests that touch it put Wifi back at the end.
 */
#include "platform/services/services_config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/net/network.h"
#include "platform/services/network_section.h"
#include "platform/services/services_registry.h"
#include "support/temp_dir.h"

using services::ServicesConfig;
using services::ServicesError;
using services::ServicesRegistry;

namespace {
// Returns the text of every pending line whatever its level, and empties the log in doing so.
std::vector<std::string> InfoLines() {
    std::vector<std::string> out;
    for (const auto& l : engine::Log::Drain()) out.push_back(l.text);
    return out;
}
}  // namespace

TEST(ServicesConfig, AMalformedFileNamesTheFileAndThePosition) {
    testsupport::TempDir dir;
    const std::string path = dir.File("services.json");
    std::ofstream(path) << "{\n  \"network\": {\"reachability\": \"none\"},\n  \"firebase\": {\"fetch\": }\n}\n";
    ServicesError error;
    EXPECT_FALSE(ServicesConfig::LoadFile(path, &error));
    EXPECT_EQ(error.file, path);
    EXPECT_EQ(error.line, 3u);
    EXPECT_EQ(error.column, 25u);
    const std::string text = error.ToString();
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_NE(text.find("line 3, column 25"), std::string::npos) << text;
}

TEST(ServicesConfig, OtherUnusableFilesAreNamedToo) {
    testsupport::TempDir dir;
    ServicesError error;
    EXPECT_FALSE(ServicesConfig::LoadFile(dir.File("absent.json"), &error));
    EXPECT_NE(error.ToString().find("absent.json"), std::string::npos);
    EXPECT_NE(error.ToString().find("no such file"), std::string::npos);
    // A folder, a FIFO or a device is named as what it is, and a FIFO without
    // a writer does not hold up the start.
    ASSERT_EQ(mkfifo(dir.File("fifo.json").c_str(), 0600), 0);
    // The same error object is used for each path, so every failure has to replace the previous
    // text. The folder must be told apart from the other two, and none may be reported as missing.
    for (const std::string& path : {dir.Path().string(), dir.File("fifo.json"), std::string("/dev/zero")}) {
        EXPECT_FALSE(ServicesConfig::LoadFile(path, &error)) << path;
        EXPECT_EQ(error.ToString().find("no such file"), std::string::npos) << error.ToString();
        EXPECT_NE(error.ToString().find(path == dir.Path().string() ? "a folder" : "not a regular file"), std::string::npos)
            << error.ToString();
    }

    // Valid JSON, but an array: the top level has to be an object, since the sections are its
    // members.
    EXPECT_FALSE(ServicesConfig::Parse("[1, 2]", "list.json", {}, &error));
    EXPECT_NE(error.ToString().find("one JSON object"), std::string::npos);
    EXPECT_FALSE(ServicesConfig::Parse("", "empty.json", {}, &error));
    // Even empty text gets a position, the first line.
    EXPECT_EQ(error.line, 1u);
}

// Handlers run in the order of the file, not of registration: "a" is registered first, but "b"
// comes first in the file. The two sections without a handler do not stop the run; each is logged
// once, also in file order.
TEST(ServicesRegistry, SectionsGoToTheirHandlersInOrderAndUnknownOnesAreSaidOnce) {
    auto config = ServicesConfig::Parse(R"({"b": {"x": 1}, "admob": {}, "a": [1], "house_ads": 3})", "s.json", "/base", nullptr);
    ASSERT_TRUE(config);
    ServicesRegistry registry;
    std::vector<std::string> seen;
    // A handler returns nullopt to accept its section, or a text that describes the complaint.
    registry.Register("a", [&](const json::JsonValue& section, const services::SectionContext& ctx) -> std::optional<std::string> {
        EXPECT_TRUE(section.IsArray());
        EXPECT_EQ(ctx.section, "a");
        seen.push_back("a");
        return std::nullopt;
    });
    registry.Register("b", [&](const json::JsonValue& section, const services::SectionContext& ctx) -> std::optional<std::string> {
        EXPECT_EQ(section.Get("x").AsInt(), 1);
        EXPECT_EQ(ctx.baseDir, "/base");
        seen.push_back("b");
        return std::nullopt;
    });
    // Registering a handler does not require its section to be present; without one it is not
    // called.
    registry.Register("never_in_file", [&](const json::JsonValue&, const services::SectionContext&) -> std::optional<std::string> {
        seen.push_back("never");
        return std::nullopt;
    });
    // The two lines expected below must come from Apply alone.
    engine::Log::Clear();
    EXPECT_FALSE(registry.Apply(*config));
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "a"}));
    auto lines = InfoLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"admob\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"house_ads\""), std::string::npos);
}

// The error has to lead the reader to the spot, so it names the file, the section with its
// setting, and the refused value.
TEST(ServicesRegistry, AHandlersComplaintStopsTheStartWithTheSectionNamed) {
    auto config = ServicesConfig::Parse(R"({"network": {"reachability": "lte"}})", "s.json", {}, nullptr);
    ASSERT_TRUE(config);
    ServicesRegistry registry;
    services::RegisterNetworkSection(registry);
    auto error = registry.Apply(*config);
    ASSERT_TRUE(error);
    EXPECT_NE(error->ToString().find("s.json"), std::string::npos);
    EXPECT_NE(error->ToString().find("network: reachability"), std::string::npos);
    EXPECT_NE(error->ToString().find("\"lte\""), std::string::npos);
}

TEST(NetworkSection, SetsTheReachability) {
    struct Case {
        const char* text;
        net::Reachability expected;
    };
    const Case cases[] = {
        {R"({"network": {"reachability": "none"}})", net::Reachability::None},
        {R"({"network": {"reachability": "mobile"}})", net::Reachability::Mobile},
        {R"({"network": {"reachability": "wifi"}})", net::Reachability::Wifi},
        {R"({"network": {}})", net::Reachability::Wifi},
    };
    for (const auto& c : cases) {
        // Starting from None makes the case with an empty section meaningful: Wifi afterwards
        // shows that the handler sets its default and does not leave the old state in place.
        net::Network::SetReachability(net::Reachability::None);
        auto config = ServicesConfig::Parse(c.text, "s.json", {}, nullptr);
        ASSERT_TRUE(config);
        ServicesRegistry registry;
        services::RegisterNetworkSection(registry);
        EXPECT_FALSE(registry.Apply(*config)) << c.text;
        EXPECT_EQ(net::Network::reachability(), c.expected) << c.text;
    }
    // An unknown setting is ignored with one line; a wrong type stops.
    engine::Log::Clear();
    ServicesRegistry registry;
    services::RegisterNetworkSection(registry);
    EXPECT_FALSE(registry.Apply(*ServicesConfig::Parse(R"({"network": {"latency": 3}})", "s.json", {}, nullptr)));
    EXPECT_EQ(InfoLines().size(), 1u);
    // Two kinds of wrong type are refused: a number where the setting needs a text, and a text
    // where the section needs an object.
    EXPECT_TRUE(registry.Apply(*ServicesConfig::Parse(R"({"network": {"reachability": 1}})", "s.json", {}, nullptr)));
    EXPECT_TRUE(registry.Apply(*ServicesConfig::Parse(R"({"network": "wifi"})", "s.json", {}, nullptr)));
    // Later tests, such as the one below, expect to start from Wifi.
    net::Network::SetReachability(net::Reachability::Wifi);
}

TEST(ServicesRegistry, ApplyFileLoadsAndApplies) {
    testsupport::TempDir dir;
    const std::string path = dir.File("services.json");
    std::ofstream(path) << R"({"network": {"reachability": "mobile"}})";
    ServicesRegistry registry;
    services::RegisterNetworkSection(registry);
    // An empty path means that no file was given: it succeeds and leaves every setting alone.
    EXPECT_FALSE(registry.ApplyFile(""));
    EXPECT_EQ(net::Network::reachability(), net::Reachability::Wifi);
    EXPECT_FALSE(registry.ApplyFile(path));
    EXPECT_EQ(net::Network::reachability(), net::Reachability::Mobile);
    // A path that was given but does not exist is an error, unlike the empty path above.
    auto error = registry.ApplyFile(dir.File("missing.json"));
    ASSERT_TRUE(error);
    EXPECT_NE(error->ToString().find("missing.json"), std::string::npos);
    net::Network::SetReachability(net::Reachability::Wifi);
}
