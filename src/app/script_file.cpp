#include "app/script_file.h"

#include <iostream>

#include "app/recording_format.h"
#include "platform/engine/bounded_file.h"

namespace app {

namespace {
// A recording of hours of play stays far below this; a larger file is a mistake.
constexpr size_t kMaxScriptBytes = 4u << 20;
}  // namespace

bool LoadScriptFile(CliOptions& options, std::vector<ScenarioCommand>& commands) {
    const engine::BoundedFile::Result script = engine::BoundedFile::Read(options.script, kMaxScriptBytes, false);
    if (!script.ok) {
        std::cerr << "blockpuzzle: cannot read script " << options.script << ": " << script.error
                  << (script.tooLarge ? " (a script may hold at most 4 MiB)" : "") << std::endl;
        return false;
    }
    return ParseScriptText(script.text, options, commands);
}

bool ParseScriptText(const std::string& text, CliOptions& options, std::vector<ScenarioCommand>& commands) {
    ScenarioError err;
    RecordingFormat::Header header;
    // A line that is not a command is named before a missing end line.
    auto parsed = ParseScenario(text, err);
    if (parsed && !RecordingFormat::ReadHeader(text, header, err)) parsed.reset();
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
