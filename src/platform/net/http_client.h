#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#ifndef BP_NO_THREADS
#include <mutex>
#include <thread>
#endif

namespace net {

enum class HttpError {
    None,           // an answer came (any status)
    Offline,        // the simulated network is off
    RefusedScheme,  // not an http or https address
    Timeout,        // no complete answer within the time-out
    TooLarge,       // the body was larger than allowed
    Connect,        // host unknown, connection refused
    Canceled,       // the client was shut down first
    Transport,      // anything else: broken answer, TLS failure
};
const char* HttpErrorName(HttpError error);

struct HttpRequest {
    std::string url;
    double timeoutSeconds = 10;            // whole request, connect included
    size_t maxBodyBytes = 4u * 1024u * 1024u;
};

struct HttpResponse {
    HttpError error = HttpError::None;
    int status = 0;        // the HTTP status when an answer came
    std::string body;
    std::string message;   // why it failed, for log lines
    // An answer came and its status is 2xx.
    bool Succeeded() const { return error == HttpError::None && status >= 200 && status < 300; }
    // "HTTP 404", "Timeout: ...", for log lines.
    std::string Describe() const;
};

// GET over http(s) with libcurl. Only http and https addresses are used; any
// other is refused with one log line. Redirects are followed (at most 5, http
// and https only).
class HttpClient {
public:
    HttpClient() = default;
    // Cancels what is still running and waits for the workers.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Blocks the calling thread until the answer (for workers and tests).
    static HttpResponse Get(const HttpRequest& request) { return Get(request, nullptr); }
    // The same; a set `cancel` flag ends the request early (error Canceled).
    static HttpResponse Get(const HttpRequest& request, const std::atomic<bool>* cancel);
    // Runs on a worker thread; `done` runs on the main thread, through the
    // main-thread queue.
    void GetAsync(HttpRequest request, std::function<void(HttpResponse)> done);

    static bool IsAllowedScheme(std::string_view url);
    // The answer a request gets before any transfer starts (a refused
    // scheme, with one log line; the simulated network off); nullopt when
    // it may go out.
    static std::optional<HttpResponse> Refusal(const HttpRequest& request);
    // An address as log lines show it: its start, without query, fragment
    // or user part (it may carry a token or a password).
    static std::string ForLog(const std::string& url);

private:
#ifdef BP_NO_THREADS
    // Requests of a client that is gone answer nobody.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
#else
    void ReapFinished();

    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::mutex mutex_;
    std::list<Worker> workers_;
    std::atomic<bool> canceled_{false};
#endif
};

}  // namespace net
