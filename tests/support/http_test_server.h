#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A tiny HTTP/1.1 server on 127.0.0.1 with a port of its own, answering from
// a script: per path a status and body, optionally late, never, or with raw
// bytes that are no HTTP at all. Unscripted paths answer 404. Every
// connection is served on its own thread, so a path that never answers does
// not hold up the others. Stops (and drops waiting connections) when
// destroyed.
class HttpTestServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        double delaySeconds = 0;   // wait this long before answering
        bool neverAnswer = false;  // keep the connection open, say nothing
        std::string raw;           // when set, sent as it is instead of a response
    };

    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // Scripts the answer for `path` (the part before any '?').
    void Route(const std::string& path, Reply reply);
    void Route(const std::string& path, int status, std::string body);
    // "http://127.0.0.1:<port><path>"
    std::string Url(const std::string& path) const;
    uint16_t port() const { return port_; }
    // Requests received for `path` so far.
    int RequestCount(const std::string& path) const;
    // The whole target ("/path?query") of the latest request for `path`.
    std::string LastTarget(const std::string& path) const;
    void Stop();

private:
    void AcceptLoop();
    void Serve(int fd);
    bool WaitOrStop(double seconds);  // false when stopped first

    int listenFd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::condition_variable stopCv_;
    std::map<std::string, Reply> routes_;
    std::map<std::string, int> counts_;
    std::map<std::string, std::string> lastTargets_;
    std::vector<std::thread> connections_;
    std::vector<int> openFds_;
};

}  // namespace testsupport
