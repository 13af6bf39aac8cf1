/*
 * Fetches addresses with libcurl, either blocking in Get or on a new thread for each GetAsync
 * call. Get keeps the state of one request in a Transfer on its own stack, which OnData fills and
 * OnProgress reads for cancellation, then turns curl's result into an HttpResponse. A GetAsync
 * worker runs that same Get, posts the answer to the main-thread queue and marks itself finished.
 * Finished threads are joined at the next GetAsync, the others in the destructor, which first sets
 * the shared cancel flag.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "platform/engine/main_thread_queue.h"

namespace net {
namespace {
constexpr double kMaxTimeoutMs = 24.0 * 3600 * 1000;  // a day

// Several workers may send their first request at once; call_once makes the others wait until
// curl's global set-up is complete.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// curl_easy_perform calls back on the thread that called it, so these fields need no lock; only
// the flag behind `cancel` is shared with other threads.
struct Transfer {
    std::string body;
    size_t limit = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

// Returning any count other than `n` fails the transfer. The limit itself is still allowed: with a
// limit of 10 and 8 bytes held, a chunk of 2 is taken and a chunk of 3 stops the request.
size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->limit) {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    t->body.append(data, n);
    return n;
}

// A nonzero return makes curl_easy_perform end with CURLE_ABORTED_BY_CALLBACK, which Get reports
// as Canceled.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->cancel && t->cancel->load() ? 1 : 0;
}

const std::string& NoProxyList() {
    static const std::string list = [] {
        std::string l = "localhost,127.0.0.1,::1";
        for (const char* name : {"no_proxy", "NO_PROXY"}) {
            if (const char* v = std::getenv(name); v && *v) {
                l = std::string(v) + "," + l;
                break;
            }
        }
        return l;
    }();
    return list;
}

}  // namespace

HttpResponse HttpClient::Get(const HttpRequest& request, const std::atomic<bool>* cancel) {
    if (auto refused = Refusal(request)) return *refused;
    HttpResponse response;
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = HttpError::Transport;
        response.message = "cannot start a transfer";
        return response;
    }
    Transfer transfer;
    transfer.limit = request.maxBodyBytes;
    transfer.cancel = cancel;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    // Under 1 ms curl would be told 0, which it takes as no timeout at all;
    // far above a day the conversion would leave the range of long.
    const long timeoutMs = request.timeoutSeconds > 0
                               ? static_cast<long>(std::clamp(request.timeoutSeconds * 1000.0, 1.0, kMaxTimeoutMs))
                               : 10000;

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no alarm signals
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Lets curl refuse a body whose announced size is too large before reading it; OnData enforces
    // the limit when no size was announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Without this curl leaves progress reporting off and never calls OnProgress, so a cancel
    // would go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "blockpuzzle/1.0");
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    // A configured proxy is used, but never for this machine itself.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, NoProxyList().c_str());

    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    // Must be read before the cleanup frees the handle; stays 0 when no answer came.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    response.status = static_cast<int>(status);
    // Any completed answer counts, so a 404 returns here with error None and status 404.
    if (rc == CURLE_OK) {
        response.body = std::move(transfer.body);
        return response;
    }
    response.message = errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc);
    // Checked first because a stop by OnData reaches this point as a plain write error, which
    // would otherwise end up as Transport.
    if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        response.error = HttpError::TooLarge;
        response.message = "the answer is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    } else if (rc == CURLE_OPERATION_TIMEDOUT) {
        response.error = HttpError::Timeout;
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
        response.error = HttpError::Canceled;
    } else if (rc == CURLE_COULDNT_CONNECT || rc == CURLE_COULDNT_RESOLVE_HOST || rc == CURLE_COULDNT_RESOLVE_PROXY) {
        response.error = HttpError::Connect;
    } else if (rc == CURLE_UNSUPPORTED_PROTOCOL && status >= 300 && status < 400) {
        response.error = HttpError::RefusedScheme;  // a redirect to another scheme
    } else {
        response.error = HttpError::Transport;
    }
    // Cleared only now, since the redirect test above needs the 3xx status.
    response.status = 0;
    return response;
}

void HttpClient::GetAsync(HttpRequest request, std::function<void(HttpResponse)> done) {
    ReapFinished();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // Taken after ReapFinished, which locks the same non-recursive mutex.
    std::lock_guard lock(mutex_);
    Worker worker;
    worker.finished = finished;
    // Capturing `this` is sound because the destructor joins this thread before canceled_ goes
    // away. The posted call holds only `done` and the response, so it can still run after the
    // client is destroyed.
    worker.thread = std::thread([this, request = std::move(request), done = std::move(done), finished]() mutable {
        HttpResponse response = Get(request, &canceled_);
        if (done) {
            engine::MainThreadQueue::Post(
                [done = std::move(done), response = std::move(response)]() mutable { done(std::move(response)); });
        }
        // Set last, so whoever sees it true can join the thread with hardly any wait.
        finished->store(true);
    });
    workers_.push_back(std::move(worker));
}

void HttpClient::ReapFinished() {
    std::list<Worker> done;
    {
        std::lock_guard lock(mutex_);
        for (auto it = workers_.begin(); it != workers_.end();) {
            if (it->finished->load()) {
                // splice moves the list node without touching the thread; `it++` steps on first,
                // as the moved node then belongs to `done`.
                done.splice(done.end(), workers_, it++);
            } else {
                ++it;
            }
        }
    }
    for (auto& w : done) w.thread.join();
}

HttpClient::~HttpClient() {
    // Must come before the joins: running transfers see it through OnProgress and stop early
    // instead of using up their time-out.
    canceled_.store(true);
    std::list<Worker> all;
    {
        std::lock_guard lock(mutex_);
        all.swap(workers_);
    }
    for (auto& w : all) w.thread.join();
}

}  // namespace net
