#include <cctype>

#include "platform/engine/log.h"
#include "platform/net/http_client.h"
#include "platform/net/network.h"

// What every HTTP client shares, whatever carries its requests.
namespace net {
namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

const char* HttpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None: return "None";
        case HttpError::Offline: return "Offline";
        case HttpError::RefusedScheme: return "RefusedScheme";
        case HttpError::Timeout: return "Timeout";
        case HttpError::TooLarge: return "TooLarge";
        case HttpError::Connect: return "Connect";
        case HttpError::Canceled: return "Canceled";
        case HttpError::Transport: return "Transport";
    }
    return "Transport";
}

std::string HttpResponse::Describe() const {
    if (error == HttpError::None) return "HTTP " + std::to_string(status);
    return std::string(HttpErrorName(error)) + (message.empty() ? "" : ": " + message);
}

bool HttpClient::IsAllowedScheme(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

// Addresses can be long and may carry a token or a password: log lines keep
// the start of the address, without its query, fragment or user part.
std::string HttpClient::ForLog(const std::string& url) {
    std::string out = url.substr(0, url.find_first_of("?#"));
    if (const size_t scheme = out.find("://"); scheme != std::string::npos) {
        const size_t host = scheme + 3;
        const size_t at = out.find('@', host);
        if (at != std::string::npos && at < out.find('/', host)) out.erase(host, at + 1 - host);
    }
    return out.size() > 160 ? out.substr(0, 160) + "..." : out;
}

std::optional<HttpResponse> HttpClient::Refusal(const HttpRequest& request) {
    HttpResponse response;
    if (!IsAllowedScheme(request.url)) {
        // Only the scheme goes to the log: the rest may carry a token.
        const std::string scheme = request.url.substr(0, request.url.find(':'));
        engine::Log::Error("HTTP request refused: only http and https addresses are fetched (got scheme \"" +
                           scheme.substr(0, 16) + "\")");
        response.error = HttpError::RefusedScheme;
        response.message = "only http and https addresses are fetched";
        return response;
    }
    if (!Network::online()) {
        response.error = HttpError::Offline;
        response.message = "the network is not reachable";
        return response;
    }
    return std::nullopt;
}

}  // namespace net
