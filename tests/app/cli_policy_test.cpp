/*
 * Checks through ParseCli how the --policy option sets the strong autoplay policy and which
 * spellings are refused.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/cli_options.h"

namespace {

// The parser gets a program name in front, as in a real argv. `args` is a copy, so the caller's
// list stays as it was.
std::optional<app::CliOptions> Parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "blockpuzzle");
    return app::ParseCli(static_cast<int>(args.size()), args.data(), error);
}

}  // namespace

TEST(CliPolicy, TheAutoplayPolicyIsFirstFitUnlessStrongIsAsked) {
    const struct {
        std::vector<const char*> args;
        bool parses;
        bool strong;
    } cases[] = {
        {{"--headless", "--autoplay"}, true, false},
        {{"--headless", "--autoplay", "--policy", "strong"}, true, true},
        {{"--headless", "--autoplay", "--policy", "firstfit"}, true, false},
        {{"--headless", "--autoplay", "--policy", "Strong"}, false, false},
        {{"--headless", "--autoplay", "--policy"}, false, false},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto options = Parse(c.args, error);
        ASSERT_EQ(options.has_value(), c.parses) << c.args.size() << " arguments: " << error;
        // A refused command line has no options to look at, but must explain itself in `error`.
        if (options) {
            EXPECT_EQ(options->strongPolicy, c.strong);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}
