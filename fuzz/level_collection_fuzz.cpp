// fuzz-deps: bp_sdk
#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/remote_config/level_collection_json.h"

// Runs the int and string parsers over the same arbitrary bytes; either may refuse them, but a
// refusal must leave a message.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto ints = remote_config::level_collection_json::ParseInt(text, &error);
    if (!ints && error.empty()) __builtin_trap();  // a refusal says why
    // A message left by ParseInt would otherwise hide a ParseString refusal that gives no reason.
    error.clear();
    auto strings = remote_config::level_collection_json::ParseString(text, &error);
    if (!strings && error.empty()) __builtin_trap();
    (void)remote_config::level_collection_json::ParseInt(text, nullptr);
    (void)remote_config::level_collection_json::ParseString(text, nullptr);
    return 0;
}
