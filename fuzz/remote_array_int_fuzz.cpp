// fuzz-deps: bp_sdk
#include <cstdint>
#include <string_view>

#include "sdk/remote_config/player_pref_remote_array_int.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto values = remote_config::PlayerPrefRemoteArrayInt::Decode(text)) {
        // What the store reads it can write and read again unchanged.
        auto again =
            remote_config::PlayerPrefRemoteArrayInt::Decode(remote_config::PlayerPrefRemoteArrayInt::Encode(*values));
        if (!again || *again != *values) __builtin_trap();
    }
    return 0;
}
