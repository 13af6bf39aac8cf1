// fuzz-deps: bp_sdk
#include <cstdint>
#include <string>

#include "sdk/analytics/conversion_data_copy.h"

// Builds parameters from arbitrary bytes and traps if the list exceeds its maximum or its orders
// ever decrease; text that yields no list passes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto params = Norva::ConversionDataCopy::Build(text)) {
        if (params->size() > Norva::ConversionDataCopy::kMaxParameters) __builtin_trap();
        for (size_t i = 1; i < params->size(); ++i) {
            // Equal neighbours pass: orders 1, 1, 3 are accepted, while 1, 3, 2 trap at i = 2.
            if ((*params)[i].order < (*params)[i - 1].order) __builtin_trap();  // ranked
        }
    }
    (void)Norva::ConversionDataCopy::CharacterCount(text);
    return 0;
}
