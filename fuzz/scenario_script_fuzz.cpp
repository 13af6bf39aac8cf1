// fuzz-deps: bp_json bp_rules src/app/scenario_script.cpp src/app/scenario_sdk_commands.cpp
#include <cstdint>
#include <string>

#include "app/scenario_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::ScenarioError error;
    auto commands = app::ParseScenario(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!commands && error.line <= 0) __builtin_trap();  // a refusal always names its line
    return 0;
}
