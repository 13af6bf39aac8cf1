// net::PictureFetcher in the browser build: the page downloads and decodes
// (fetch, createImageBitmap) within the same bounds, and hands the pixels back.
#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/net/http_client.h"
#include "platform/net/picture_fetcher.h"
#include "platform/net/picture_registry.h"
#include "platform/web/web_fetch.h"

namespace net {
namespace {
// Turns the page's answer into either a picture or an error text. The named status codes are
// tested before the general ranges, so each keeps its own message.
PictureResult FromPage(int status, int width, int height, std::vector<uint8_t> rgba, const PictureFetcher::Options& o) {
    PictureResult result;
    if (status == web::WebFetch::kTooLarge) {
        result.error = "the picture is larger than allowed";
    } else if (status == web::WebFetch::kNotAPicture) {
        result.error = "not a picture";
    } else if (status == web::WebFetch::kTimeout) {
        result.error = "Timeout: no complete answer in time";
    } else if (status < 0) {
        result.error = "Connect: the page's fetch failed";
    } else if (status < 200 || status >= 300) {
        result.error = "HTTP " + std::to_string(status);
    } else if (width <= 0 || height <= 0 || width > o.maxWidth || height > o.maxHeight) {
        result.error = "picture of " + std::to_string(width) + "x" + std::to_string(height) + " is larger than " +
                       std::to_string(o.maxWidth) + "x" + std::to_string(o.maxHeight);
    } else if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        result.error = "damaged picture";
    } else {
        imageio::Image image;
        image.width = width;
        image.height = height;
        image.rgba = std::move(rgba);
        // The pixels are moved, not copied, into a shared const image that its holders can read
        // but not change.
        result.picture = std::make_shared<const imageio::Image>(std::move(image));
    }
    return result;
}
}  // namespace

PictureFetcher::PictureFetcher(Options options) : options_(options) {}

// Callbacks hold their own share of this flag and never touch the fetcher itself, so one that
// arrives after destruction still finds valid memory.
PictureFetcher::~PictureFetcher() { canceled_->store(true); }

size_t PictureFetcher::pending() const { return *pending_; }

// A refused address returns before the counter rises, so it never shows up in pending().
void PictureFetcher::Fetch(const std::string& url, std::function<void(PictureResult)> done) {
    if (Refused(url, done)) return;
    ++*pending_;
    const std::string name = PictureRegistry::NameForUrl(url);
    // The callback needs the number that GetPicture returns, but is built before that call
    // returns. Both sides therefore share this cell, filled by the assignment.
    auto id = std::make_shared<uint32_t>(0);
    *id = web::WebFetch::GetPicture(
        url, options_.maxBytes, options_.maxWidth, options_.maxHeight, options_.timeoutSeconds,
        [url, name, id, done = std::move(done), canceled = canceled_, pending = pending_, options = options_](
            int status, int width, int height, std::vector<uint8_t> rgba) mutable {
            // Every outcome lowers the count, canceled or failed ones included, and does so before
            // the result is delivered.
            --*pending;
            PictureResult result = FromPage(status, width, height, std::move(rgba), options);
            if (result.ok()) web::WebFetch::NamePicture(*id, name);
            // A failure after cancellation stays out of the log.
            if (!result.ok() && !canceled->load())
                engine::Log::Error("Picture download failed: " + result.error + " (" + HttpClient::ForLog(url) + ")");
            Deliver(canceled, std::move(done), std::move(result));
        });
}

// Always fails with a fixed text. The byte overload forwards here, so both give the same answer.
PictureResult PictureFetcher::Decode(const std::string&, int, int) {
    PictureResult result;
    result.error = "pictures are decoded by the page";
    return result;
}

PictureResult PictureFetcher::Decode(const std::vector<uint8_t>&, int, int) { return Decode(std::string(), 0, 0); }

}  // namespace net
