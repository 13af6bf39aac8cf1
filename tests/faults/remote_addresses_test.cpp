// An address from the remote values opens only when it is a web page or a
// store link; anything else is refused with one line, whatever it holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_process.h"
#include "support/temp_dir.h"

namespace {

// The privacy button of the pause panel opens the remote privacy address.
const char* kOpenPrivacy = "tap pause\nwait 1\nexpect state == Pause\ntap privacy\nwait 1\ndump\n";

std::string JsonText(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

TEST(RemoteAddresses, OnlyWebPagesAndStoreLinksAreOpened) {
    const struct Case {
        std::string url;
        bool opens;
    } cases[] = {
        {"https://blockpuzzle.example/privacy-remote", true},
        {"market://details?id=com.example.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(document.cookie)", false},
        {"https://example.com/ ; touch /tmp/bp-pwned", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"", false},
    };
    std::vector<std::unique_ptr<testsupport::TempDir>> dirs;
    std::vector<faults::LaunchOptions> launches;
    for (const auto& c : cases) {
        dirs.push_back(std::make_unique<testsupport::TempDir>());
        const auto& dir = *dirs.back();
        faults::WriteText(dir.File("services.json"),
                          R"({"firebase":{"values":{"url_privacy_policy":)" + JsonText(c.url) + "}}}");
        faults::WriteText(dir.File("play.scn"), std::string(faults::kTutorialMoves) + kOpenPrivacy);
        faults::LaunchOptions launch;
        launch.args = {"--headless", "--data-dir", dir.File("data"), "--services", dir.File("services.json"),
                       "--script", dir.File("play.scn")};
        launches.push_back(launch);
    }
    auto runs = faults::RunGames(launches);
    for (size_t i = 0; i < runs.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.url);
        const auto& run = runs[i];
        ASSERT_EQ(run.exitCode, 0) << run.Describe();
        auto dump = run.LastDump();
        ASSERT_TRUE(dump);
        ASSERT_EQ(faults::At(*dump, "prefs.url_privacy_policy").AsString(), c.url);  // the remote text is in use
        const auto& opened = faults::At(*dump, "opened");
        if (c.opens) {
            ASSERT_EQ(opened.Size(), 1u);
            EXPECT_EQ(opened[0].AsString(), c.url);
            EXPECT_EQ(run.LogCount("refused to open"), 0);
        } else {
            EXPECT_EQ(opened.Size(), 0u);
            EXPECT_EQ(run.LogCount("refused to open"), 1) << run.Describe();
        }
    }
}

}  // namespace
