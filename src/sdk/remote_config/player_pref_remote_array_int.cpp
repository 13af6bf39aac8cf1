#include "sdk/remote_config/player_pref_remote_array_int.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "sdk/remote_config/remote_config_controller.h"

namespace remote_config {

PlayerPrefRemoteArrayInt::PlayerPrefRemoteArrayInt(RemoteConfigKey key, std::vector<int> def)
    : _key(ToString(key)), defaultValue(std::move(def)) {}

PlayerPrefRemoteArrayInt::PlayerPrefRemoteArrayInt(std::string key, std::vector<int> def)
    : _key(std::move(key)), defaultValue(std::move(def)) {}

std::string PlayerPrefRemoteArrayInt::Encode(const std::vector<int>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(values[i]);
    }
    return out;
}

std::optional<std::vector<int>> PlayerPrefRemoteArrayInt::Decode(std::string_view text) {
    std::vector<int> out;
    if (text.empty()) return out;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        std::string piece(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        // Surrounding white space and one leading sign are accepted.
        size_t b = 0, e = piece.size();
        while (b < e && std::isspace(static_cast<unsigned char>(piece[b]))) ++b;
        while (e > b && std::isspace(static_cast<unsigned char>(piece[e - 1]))) --e;
        piece = piece.substr(b, e - b);
        size_t d = (!piece.empty() && (piece[0] == '+' || piece[0] == '-')) ? 1 : 0;
        if (d >= piece.size()) return std::nullopt;
        for (size_t k = d; k < piece.size(); ++k)
            if (!std::isdigit(static_cast<unsigned char>(piece[k]))) return std::nullopt;
        errno = 0;
        const long long v = std::strtoll(piece.c_str(), nullptr, 10);
        if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
        out.push_back(static_cast<int>(v));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

std::vector<int> PlayerPrefRemoteArrayInt::SavedData() const {
    const std::string text = engine::PlayerPrefs::GetString(_key, Encode(defaultValue));
    if (auto values = Decode(text)) return *values;
    // A damaged stored (remote-made) text must not take the game down.
    engine::Log::Error("stored list " + _key + " is not a list of integers: \"" + text + "\"; default used");
    return defaultValue;
}

std::vector<int> PlayerPrefRemoteArrayInt::Value() const {
    if (SharedRemoteConfigController::FetchStatus == ConfigFetchStatus::Fetched &&
        RemoteConfigController::RemoteHasValue(_key)) {
        const std::string remote = RemoteConfigController::GetValue(_key).StringValue();
        if (remote != engine::PlayerPrefs::GetString(_key, Encode(defaultValue)))
            engine::PlayerPrefs::SetString(_key, remote);
    }
    return SavedData();
}

}  // namespace remote_config
