// fuzz-deps: bp_json
#include <cstdint>
#include <string_view>

#include "platform/json/json_value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    json::JsonError error;
    if (auto value = json::JsonValue::Parse(text, &error)) {
        // What we write we can read back, unchanged.
        auto again = json::JsonValue::Parse(value->Dump());
        if (!again || !(*again == *value)) __builtin_trap();
    }
    return 0;
}
