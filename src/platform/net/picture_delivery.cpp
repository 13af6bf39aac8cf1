// How a picture download's result reaches its caller, whatever carries it.
#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/net/http_client.h"
#include "platform/net/picture_fetcher.h"

namespace net {

// Both the worker thread and Refused end here, so the callback has one route. The flag is shared
// because the posted task may outlive the fetcher.
void PictureFetcher::Deliver(std::shared_ptr<std::atomic<bool>> canceled, std::function<void(PictureResult)> done,
                             PictureResult result) {
    engine::MainThreadQueue::Post(
        [canceled = std::move(canceled), done = std::move(done), result = std::move(result)]() mutable {
            // Read when the task runs, not when it is posted, so a fetcher destroyed in between
            // still silences its callback.
            if (canceled->load() || !done) return;
            done(std::move(result));
        });
}

// Moves from `done` only when it returns true; after false the caller still owns the callback.
bool PictureFetcher::Refused(const std::string& url, std::function<void(PictureResult)>& done) {
    if (HttpClient::IsAllowedScheme(url)) return false;
    PictureResult refused;
    refused.error = "only http and https addresses are downloaded";
    engine::Log::Error("Picture download refused: " + refused.error + " (" + HttpClient::ForLog(url) + ")");
    Deliver(canceled_, std::move(done), std::move(refused));
    return true;
}

}  // namespace net
