// fuzz-deps: bp_services
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/log.h"
#include "platform/firebase/config_value.h"
#include "platform/firebase/remote_values_source.h"

// A remote-config answer, then every value it carries read through each
// conversion the game uses.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto result = firebase::RemoteValuesSource::FromJson(text, 64 * 1024);
    if (!result.ok && result.error.empty()) __builtin_trap();  // a failed read says why
    if (!result.ok && !result.values.empty()) __builtin_trap();
    for (const auto& [key, value] : result.values) {
        firebase::ConfigValue v(key, value, firebase::ValueSource::RemoteValue);
        (void)v.BooleanValue();
        (void)v.LongValue();
        (void)v.DoubleValue();
    }
    (void)firebase::RemoteValuesSource::ForLog(std::string(text));
    engine::Log::Drain();
    return 0;
}
