/*
 * Answers HTTP requests on the loopback interface with replies scripted per path, so that client
 * code can be tested against delays, errors and silence. One thread accepts connections and starts
 * a further thread for each, which reads the request head, notes the request, looks up the reply,
 * sends it and closes. The mutex guards the routes, the counters, the open descriptors and the
 * connection threads. Stop raises the stopping flag, wakes the waiting threads and joins them all.
 */
#include "support/http_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace testsupport {
namespace {
const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

void SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error return instead of a SIGPIPE that would end the test program.
        ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}
}  // namespace

HttpTestServer::HttpTestServer() {
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("HttpTestServer: socket failed");
    int one = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free one, so parallel test runs do not collide; getsockname
    // reads the choice back for Url.
    addr.sin_port = 0;
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listenFd_, 64) != 0) {
        close(listenFd_);
        throw std::runtime_error("HttpTestServer: bind/listen failed");
    }
    socklen_t len = sizeof addr;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because the loop uses the listening socket at once.
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

HttpTestServer::~HttpTestServer() { Stop(); }

void HttpTestServer::Stop() {
    // The exchange lets only the first call do the work, so the destructor may follow an explicit
    // Stop.
    if (stopping_.exchange(true)) return;
    stopCv_.notify_all();
    // Joined before the socket is closed and the thread list taken, so nothing polls a closed
    // descriptor and no connection is added afterwards.
    if (acceptThread_.joinable()) acceptThread_.join();
    close(listenFd_);
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        for (int fd : openFds_) shutdown(fd, SHUT_RDWR);
        // Taken out under the lock but joined outside it: Serve needs the same mutex to finish, so
        // joining while holding it would deadlock.
        threads.swap(connections_);
    }
    // The flag is set without the mutex, so a thread about to sleep can miss the first
    // notification. Having held the mutex since, this second one reaches it.
    stopCv_.notify_all();
    for (auto& t : threads) t.join();
}

void HttpTestServer::Route(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(reply);
}

void HttpTestServer::Route(const std::string& path, int status, std::string body) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    Route(path, std::move(r));
}

std::string HttpTestServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Counted by path without the query, unknown paths included, and before the reply is sent, so a
// request still being delayed already shows.
int HttpTestServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

std::string HttpTestServer::LastTarget(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = lastTargets_.find(path);
    return it == lastTargets_.end() ? std::string() : it->second;
}

void HttpTestServer::AcceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 20 ms timeout bounds how long the loop takes to notice that it should stop.
        if (poll(&p, 1, 20) <= 0) continue;
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        if (stopping_) {
            close(fd);
            break;
        }
        // Registered before its thread starts and under the same lock, so Stop can find and shut
        // down each connection being served.
        openFds_.push_back(fd);
        connections_.emplace_back([this, fd] { Serve(fd); });
    }
}

bool HttpTestServer::WaitOrStop(double seconds) {
    std::unique_lock lock(mutex_);
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // True when the full time has passed, false when the server was stopped first.
    return !stopCv_.wait_until(lock, until, [this] { return stopping_.load(); });
}

void HttpTestServer::Serve(int fd) {
    // 1. Read the request head.
    std::string head;
    char buf[4096];
    // Reading ends at the blank line after the headers, at 64 KiB, on a closed connection or on
    // stopping. A request body is not waited for.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 && !stopping_) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, static_cast<size_t>(n));
    }
    // 2. Find the script for its path.
    std::string target;
    if (size_t sp = head.find(' '); sp != std::string::npos) {
        size_t sp2 = head.find(' ', sp + 1);
        // "GET /a?x=1 HTTP/1.1" gives the target "/a?x=1" and, cut at the question mark, the path
        // "/a".
        target = head.substr(sp + 1, sp2 == std::string::npos ? std::string::npos : sp2 - sp - 1);
    }
    const std::string path = target.substr(0, target.find('?'));
    Reply reply;
    reply.status = 404;
    reply.body = "not found";
    reply.contentType = "text/plain";
    {
        std::lock_guard lock(mutex_);
        ++counts_[path];
        lastTargets_[path] = target;
        // The reply is copied, so the waiting and sending below need no lock and a later Route
        // call does not disturb them.
        if (auto it = routes_.find(path); it != routes_.end()) reply = it->second;
    }
    // 3. Answer as scripted.
    bool answer = true;
    if (reply.neverAnswer) {
        // Holds the connection open without a byte until Stop wakes it.
        WaitOrStop(1e9);
        answer = false;
    } else if (reply.delaySeconds > 0) {
        answer = WaitOrStop(reply.delaySeconds);
    }
    if (answer) {
        if (!reply.raw.empty()) {
            // Sent exactly as given, with no status line or headers added, which allows replies
            // that are not valid HTTP.
            SendAll(fd, reply.raw);
        } else {
            char line[128];
            std::snprintf(line, sizeof line, "HTTP/1.1 %d %s\r\n", reply.status, Reason(reply.status));
            std::string out = line;
            out += "Content-Type: " + reply.contentType + "\r\n";
            out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
            out += "Connection: close\r\n\r\n";
            out += reply.body;
            SendAll(fd, out);
        }
    }
    {
        std::lock_guard lock(mutex_);
        // Removed before the close, since the system may reuse the number at once and Stop would
        // then shut down an unrelated descriptor.
        openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
    }
    shutdown(fd, SHUT_WR);
    close(fd);
}

}  // namespace testsupport
