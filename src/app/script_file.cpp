#include "app/script_file.h"

#include <iostream>

#include "app/recording_format.h"
#include "platform/engine/bounded_file.h"

namespace app {

namespace {
// A recording of hours of play stays far below this; a larger file is a mistake.
constexpr size_t kMaxScriptBytes = 4u << 20;
}  // namespace

bool LoadScriptFile(CliOptions& options, ScenarioScript& script) {
    // A FIFO or a device could block the start or never end.
    engine::BoundedFile::Result file = engine::BoundedFile::Read(options.script, kMaxScriptBytes);
    if (!file.ok) {
        std::cerr << "blockpuzzle: cannot read script " << options.script << ": " << file.error
                  << (file.tooLarge ? " (a script may hold at most 4 MiB)" : "") << std::endl;
        return false;
    }
    return ParseScriptText(std::move(file.text), options, script);
}

bool ParseScriptText(std::string text, CliOptions& options, ScenarioScript& script) {
    ScenarioError err;
    RecordingFormat::Header header;
    // A line that is not a command is named before a missing end line.
    const bool relaunch = options.scriptStartLine > 1;
    auto parsed = ScenarioScript::Parse(std::move(text), err, !relaunch);
    if (parsed && !RecordingFormat::ReadHeader(parsed->text(), header, err)) parsed.reset();
    if (!parsed) {
        std::cerr << options.script << ":" << err.line << ": " << err.reason << std::endl;
        return false;
    }
    std::string bad;
    if (!RecordingFormat::Apply(header, options.script, options, bad)) {
        std::cerr << options.script << ":" << header.argsLine << ": " << bad << std::endl;
        return false;
    }
    script = std::move(*parsed);
    return true;
}

}  // namespace app
