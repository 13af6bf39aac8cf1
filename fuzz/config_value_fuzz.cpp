// fuzz-deps: bp_services
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/engine/log.h"
#include "platform/firebase/config_value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    using firebase::ConfigValue;
    const auto asLong = ConfigValue::ParseLong(text);
    const auto asDouble = ConfigValue::ParseDouble(text);
    const auto asBool = ConfigValue::ParseBoolean(text);
    // A whole number written in decimal reads back as itself.
    if (asLong && ConfigValue::ParseLong(std::to_string(*asLong)) != asLong) __builtin_trap();
    if (asDouble && std::isnan(*asDouble) && text.find_first_of("nN") == std::string::npos) __builtin_trap();
    ConfigValue value("fuzz_key", text, firebase::ValueSource::RemoteValue);
    // The fallbacks of failed conversions are 0, 0.0 and false.
    if (value.LongValue() != asLong.value_or(0)) __builtin_trap();
    if (value.BooleanValue() != asBool.value_or(false)) __builtin_trap();
    (void)value.DoubleValue();
    engine::Log::Drain();
    return 0;
}
