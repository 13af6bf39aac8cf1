#pragma once
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/json/json_value.h"
#include "platform/net/http_client.h"

namespace firebase {

struct RemoteValuesResult {
    bool ok = false;
    std::map<std::string, std::string> values;
    std::string error;  // why not, for the log line
};

// Where the local remote config gets its values: a JSON object of key ->
// text, in a file or behind an http(s) address. Anything else (another
// document shape, values that are not texts, an error status, garbage, no
// answer) is a failed read.
class RemoteValuesSource {
public:
    // Blocking: run it on a worker thread.
    static RemoteValuesResult Load(const std::string& source, double timeoutSeconds, size_t maxBytes,
                                   const std::atomic<bool>* cancel);
    // The request for an address, and what its answer gives.
    static net::HttpRequest RequestFor(const std::string& address, double timeoutSeconds, size_t maxBytes);
    static RemoteValuesResult FromResponse(const std::string& address, const net::HttpResponse& response,
                                           size_t maxBytes);
    static RemoteValuesResult FromJson(std::string_view text, size_t maxBytes);
    static RemoteValuesResult FromJsonValue(const json::JsonValue& value);
    // An address stays as it is; a relative path is taken from `baseDir`.
    static std::string Resolve(const std::string& source, const std::filesystem::path& baseDir);
    static bool IsAddress(std::string_view source) { return source.find("://") != std::string_view::npos; }
    // The source as it may appear in a log line (an address without its query).
    static std::string ForLog(const std::string& source);
};

}  // namespace firebase
