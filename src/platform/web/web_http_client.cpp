// net::HttpClient in the browser build: the page's fetch() carries the
// requests, and the answer comes back between frames.
#include "platform/engine/main_thread_queue.h"
#include "platform/net/http_client.h"
#include "platform/web/web_fetch.h"

namespace net {

// Waiting requests hold this flag too; once it is false, a late answer is dropped without calling
// back.
HttpClient::~HttpClient() { *alive_ = false; }

// The page answers only between frames, so waiting here would block the very answer it waits for.
// A request that passes Refusal therefore gets a Transport error at once.
HttpResponse HttpClient::Get(const HttpRequest& request, const std::atomic<bool>*) {
    if (auto refused = Refusal(request)) return *refused;
    HttpResponse response;
    response.error = HttpError::Transport;
    response.message = "a page cannot wait for an answer";
    return response;
}

// Both a refusal and the page's answer reach the caller through the main thread queue, so callers
// handle one path for either outcome.
void HttpClient::GetAsync(HttpRequest request, std::function<void(HttpResponse)> done) {
    if (auto refused = Refusal(request)) {
        engine::MainThreadQueue::Post([done = std::move(done), response = std::move(*refused)]() mutable {
            if (done) done(std::move(response));
        });
        return;
    }
    web::WebFetch::Get(request.url, request.maxBodyBytes, request.timeoutSeconds,
                       [alive = alive_, done = std::move(done)](int status, std::string body) mutable {
                           // Tested when the page answers. From then on the queued task owns the
                           // callback and the response and needs nothing from the client.
                           if (!*alive || !done) return;
                           HttpResponse response;
                           // Any HTTP status counts as an answer: a 404 arrives with its status
                           // and body, and no error is set here.
                           if (status >= 0) {
                               response.status = status;
                               response.body = std::move(body);
                           } else if (status == web::WebFetch::kTimeout) {
                               response.error = HttpError::Timeout;
                               response.message = "no complete answer in time";
                           } else if (status == web::WebFetch::kTooLarge) {
                               response.error = HttpError::TooLarge;
                               response.message = "the answer is larger than allowed";
                           } else {
                               // Takes kNoConnection and any other negative status not named
                               // above.
                               response.error = HttpError::Connect;
                               response.message = "the page's fetch failed";
                           }
                           engine::MainThreadQueue::Post(
                               [done = std::move(done), response = std::move(response)]() mutable {
                                   done(std::move(response));
                               });
                       });
}

}  // namespace net
