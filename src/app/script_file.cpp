#include "app/script_file.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/recording_format.h"

namespace app {

bool LoadScriptFile(CliOptions& options, std::vector<ScenarioCommand>& commands) {
    std::ifstream in(options.script);
    if (!in) {
        std::cerr << "blockpuzzle: cannot read script " << options.script << std::endl;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    ScenarioError err;
    RecordingFormat::Header header;
    // A line that is not a command is named before a missing end line.
    auto parsed = ParseScenario(text.str(), err);
    if (parsed && !RecordingFormat::ReadHeader(text.str(), header, err)) parsed.reset();
    if (!parsed) {
        std::cerr << options.script << ":" << err.line << ": " << err.reason << std::endl;
        return false;
    }
    std::string bad;
    if (!RecordingFormat::Apply(header, options.script, options, bad)) {
        std::cerr << options.script << ":" << header.argsLine << ": " << bad << std::endl;
        return false;
    }
    commands = std::move(*parsed);
    return true;
}

}  // namespace app
