#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/cli_options.h"
#include "app/scenario_script.h"
#include "platform/engine/player_prefs.h"

namespace app {

// The comment lines at the top of a script that say how to launch it, and
// the frame of a recorded session: a first line that marks it as one and a
// last line that proves it was written to the end.
//
//   # recording: blockpuzzle session
//   # args: --seed 7 --size 540x960 --services FILE --remote-config SRC
//   # prefs: {"best":{"int":120},...}     (the stored settings at the start)
//   ...commands...
//   # end of recording
class RecordingFormat {
public:
    static constexpr const char* kMarker = "# recording: blockpuzzle session";
    static constexpr const char* kEnd = "# end of recording";
    static constexpr const char* kArgs = "# args:";
    static constexpr const char* kPrefs = "# prefs:";
    static constexpr const char* kFinal = "# final:";

    using Prefs = std::vector<std::pair<std::string, engine::PrefValue>>;
    struct Header {
        bool recording = false;
        std::vector<std::string> args;
        int argsLine = 0;
        std::optional<Prefs> prefs;
    };

    // Reads the header lines (the comments before the first command); for a
    // recording also checks its end line. False with the line and reason.
    static bool ReadHeader(const std::string& text, Header& header, ScenarioError& error);
    // Fills in what the command line left unsaid (seed, size, services,
    // remote config) from the header's arguments; "@DIR@" is the script's
    // folder. False with a reason when an argument is bad.
    static bool Apply(const Header& header, const std::string& scriptPath, CliOptions& options, std::string& error);

    // The writer's side.
    static std::string ArgsLine(uint64_t seed, int width, int height, const CliOptions& options);
    static std::string PrefsLine(const Prefs& prefs);
    // Splits like a shell: words, "double quoted" words with \" and \\.
    static std::vector<std::string> SplitWords(const std::string& text);
    static std::string QuoteWord(const std::string& word);
};

}  // namespace app
