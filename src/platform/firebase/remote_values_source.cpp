/*
 * Reads remote values from a file or an http(s) address and turns them into a map of texts. Load
 * picks the route by the form of the source, and both routes end in FromJson and FromJsonValue, so
 * they accept the same content. Failures come back as a result with ok false and an error text, to
 * which each outer step adds where the data came from. The functions keep no state between calls.
 */
#include "platform/firebase/remote_values_source.h"

#include <system_error>

#include "platform/engine/bounded_file.h"
#include "platform/net/http_client.h"

namespace firebase {

std::string RemoteValuesSource::ForLog(const std::string& source) {
    if (!IsAddress(source)) return source;
    // Query and fragment are cut off because they can carry keys. Without either, find_first_of
    // gives npos and the whole text is kept.
    std::string out = source.substr(0, source.find_first_of("?#"));
    // No user name or password either.
    const size_t hostStart = out.find("://") + 3;
    const size_t at = out.find('@', hostStart);
    // An @ counts only before the first slash: "u:p@host/x" becomes "host/x", while an @ in the
    // path stays. With no slash, find gives npos and the test still holds.
    if (at != std::string::npos && at < out.find('/', hostStart)) out.erase(hostStart, at + 1 - hostStart);
    return out;
}

std::string RemoteValuesSource::Resolve(const std::string& source, const std::filesystem::path& baseDir) {
    if (IsAddress(source)) return source;
    std::filesystem::path p(source);
    if (p.is_relative() && !baseDir.empty()) p = baseDir / p;
    // Normalising works on the text alone, without touching the disk: base "/data" and
    // "a/../v.json" give "/data/v.json".
    return p.lexically_normal().string();
}

// All or nothing: the first value that is not text clears what was collected and names its key. An
// empty object is a success with no values.
RemoteValuesResult RemoteValuesSource::FromJsonValue(const json::JsonValue& value) {
    RemoteValuesResult result;
    if (!value.IsObject()) {
        result.error = "the remote values must be a JSON object of key -> text";
        return result;
    }
    for (size_t i = 0; i < value.Size(); ++i) {
        const json::JsonValue& v = value.Items()[i];
        if (!v.IsString()) {
            result.error = "the value of \"" + value.Keys()[i] + "\" is not a text";
            result.values.clear();
            return result;
        }
        result.values[value.Keys()[i]] = v.AsString();
    }
    result.ok = true;
    return result;
}

RemoteValuesResult RemoteValuesSource::FromJson(std::string_view text, size_t maxBytes) {
    json::JsonError error;
    json::JsonLimits limits;
    limits.maxBytes = maxBytes;
    auto doc = json::JsonValue::Parse(text, &error, limits);
    if (!doc) {
        RemoteValuesResult result;
        result.error = "not JSON (" + error.ToString() + ")";
        return result;
    }
    return FromJsonValue(*doc);
}

// Shared by Load and the build without threads, so both send the same timeout and size limit.
net::HttpRequest RemoteValuesSource::RequestFor(const std::string& address, double timeoutSeconds, size_t maxBytes) {
    net::HttpRequest request;
    request.url = address;
    request.timeoutSeconds = timeoutSeconds;
    request.maxBodyBytes = maxBytes;
    return request;
}

RemoteValuesResult RemoteValuesSource::FromResponse(const std::string& address, const net::HttpResponse& response,
                                                    size_t maxBytes) {
    RemoteValuesResult result;
    if (!response.Succeeded()) {
        result.error = ForLog(address) + " answered " + response.Describe();
        return result;
    }
    // The body is parsed only after a successful answer, so an error page is reported by its
    // status and not as bad JSON.
    result = FromJson(response.body, maxBytes);
    if (!result.ok) result.error = ForLog(address) + ": " + result.error;
    return result;
}

// Blocks until the data is read or the attempt fails, so threaded builds call it from a worker.
// `cancel` is handed to the http client only; a file read does not look at it.
RemoteValuesResult RemoteValuesSource::Load(const std::string& source, double timeoutSeconds, size_t maxBytes,
                                            const std::atomic<bool>* cancel) {
    RemoteValuesResult result;
    if (IsAddress(source))
        return FromResponse(source, net::HttpClient::Get(RequestFor(source, timeoutSeconds, maxBytes), cancel), maxBytes);
    const engine::BoundedFile::Result file = engine::BoundedFile::Read(source, maxBytes);
    if (!file.ok) {
        result.error = "cannot read \"" + source + "\": " + file.error;
        return result;
    }
    result = FromJson(file.text, maxBytes);
    if (!result.ok) result.error = "\"" + source + "\": " + result.error;
    return result;
}

}  // namespace firebase
