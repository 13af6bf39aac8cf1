/*
 * Decides whether a text is acceptable as the value of a remote key. ReaderOf sorts the key first,
 * and CheckRemoteValue then tests the text against the type that the key's reader declares;
 * CheckRemoteValues repeats this over a whole configuration. Faults travel as message strings, so
 * an empty string means the value was accepted.
 */
#include "sim/remote_keys.h"

#include "game/rules/fire_base_controller2.h"
#include "sdk/ads/ads_remote_defaults.h"
#include "sdk/remote_config/remote_config_key.h"

namespace sim {
namespace {

using game::FireBaseController2;

// The type of an SDK key's default entry (text when it has none).
DataType SdkType(RemoteConfigKey key) {
    for (const auto& entry : AdsRemoteDefaults::Database().defaultConfigs) {
        if (entry.key == key) return entry.dataType;
    }
    return DataType::String;
}

std::string Malformed(const std::string& key, const std::string& value, const char* what) {
    return "malformed value for \"" + key + "\": \"" + value + "\" is not " + what;
}

}  // namespace

KeyReader ReaderOf(const std::string& key) {
    // The rules are asked first, so a key that both sides know counts as Rules and is accepted
    // without --economy.
    if (FireBaseController2::Find(key)) return KeyReader::Rules;
    if (RemoteConfigKeyFromString(key)) return KeyReader::SdkOnly;
    return KeyReader::Unknown;
}

std::string CheckRemoteValue(const std::string& key, const std::string& value, bool economy) {
    switch (ReaderOf(key)) {
        case KeyReader::Unknown:
            return "unknown remote key \"" + key + "\"";
        case KeyReader::Rules: {
            // Find can be dereferenced because ReaderOf answered Rules only after the same lookup
            // succeeded. Types other than Int and Bool take any text.
            const auto type = FireBaseController2::Find(key)->type;
            if (type == FireBaseController2::ParamType::Int && !FireBaseController2::ParseInt(value))
                return Malformed(key, value, "a whole number");
            if (type == FireBaseController2::ParamType::Bool && !FireBaseController2::ParseBool(value))
                return Malformed(key, value, "a boolean");
            return {};
        }
        case KeyReader::SdkOnly: {
            if (!economy) return "\"" + key + "\" is read by the SDK, not the puzzle rules: try it with --economy";
            const DataType type = SdkType(*RemoteConfigKeyFromString(key));
            if (type == DataType::Int && !FireBaseController2::ParseInt(value))
                return Malformed(key, value, "a whole number");
            if (type == DataType::Boolean && !FireBaseController2::ParseBool(value))
                return Malformed(key, value, "a boolean");
            return {};
        }
    }
    return {};
}

std::string CheckRemoteValues(const std::map<std::string, std::string>& values) {
    for (const auto& [key, value] : values) {
        if (ReaderOf(key) == KeyReader::Unknown) continue;
        // Passing true lets SDK keys through whatever the mode, though their type is still
        // checked. The map is ordered, so the fault returned belongs to the first bad key in key
        // order.
        std::string fault = CheckRemoteValue(key, value, true);
        if (!fault.empty()) return fault;
    }
    return {};
}

}  // namespace sim
