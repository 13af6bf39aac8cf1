/*
 * Downloads PNG pictures, each Fetch on its own thread, and decodes them there so that the main
 * thread does neither. The worker gets the bytes from HttpClient::Get, passes them to Decode and
 * gives the outcome to Deliver, then marks itself finished. Fetch joins finished threads before it
 * starts another; the destructor cancels and joins the rest. The mutex guards only the worker
 * list, while the cancel flag is shared with the workers.
 */
#include "platform/net/picture_fetcher.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/imageio/desktop/png_reader.h"
#include "platform/net/http_client.h"

namespace net {
namespace {

// PNG stores numbers with the highest byte first: 00 00 04 00 gives 1024. Each byte is widened
// before the shift, as a shift by 24 in int could run into the sign bit.
uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

PictureFetcher::PictureFetcher(Options options) : options_(options) {}

PictureFetcher::~PictureFetcher() {
    canceled_->store(true);
    std::list<Worker> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& w : workers)
        if (w.thread.joinable()) w.thread.join();
}

// Finished workers stay in the list until the next Fetch, so the list's size would count too many.
size_t PictureFetcher::pending() const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& w : workers_)
        if (!w.finished->load()) ++n;
    return n;
}

void PictureFetcher::Fetch(const std::string& url, std::function<void(PictureResult)> done) {
    ReapFinished();
    if (Refused(url, done)) return;
    auto finished = std::make_shared<std::atomic<bool>>(false);
    Worker worker;
    worker.finished = finished;
    // Captures copies and the shared flag but not `this`, so the worker uses no member of the
    // fetcher.
    worker.thread = std::thread([url, done = std::move(done), finished, canceled = canceled_,
                                 options = options_]() mutable {
        HttpRequest request;
        request.url = url;
        request.timeoutSeconds = options.timeoutSeconds;
        request.maxBodyBytes = options.maxBytes;
        const HttpResponse response = HttpClient::Get(request, canceled.get());
        PictureResult result;
        if (response.Succeeded()) {
            result = Decode(response.body, options.maxWidth, options.maxHeight);
        } else {
            result.error = response.Describe();
        }
        // A download cut short by the destructor is no failure worth a log line.
        if (!result.ok() && !canceled->load())
            engine::Log::Error("Picture download failed: " + result.error + " (" + HttpClient::ForLog(url) + ")");
        Deliver(canceled, std::move(done), std::move(result));
        finished->store(true);
    });
    std::lock_guard lock(mutex_);
    workers_.push_back(std::move(worker));
}

PictureResult PictureFetcher::Decode(const std::string& bytes, int maxWidth, int maxHeight) {
    return Decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), maxWidth, maxHeight);
}

// Reads the size from the header before decoding, because a small file can declare a huge picture.
// The 24 bytes needed are 8 of signature, 4 of chunk length, 4 of chunk type and 4 each for width
// and height, hence the offsets 12, 16 and 20.
PictureResult PictureFetcher::Decode(const std::vector<uint8_t>& bytes, int maxWidth, int maxHeight) {
    PictureResult result;
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, then the header chunk: length, "IHDR", width, height.
    if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()) ||
        bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') {
        result.error = "not a PNG picture";
        return result;
    }
    const uint32_t width = BigEndian32(&bytes[16]);
    const uint32_t height = BigEndian32(&bytes[20]);
    // The limits are inclusive: with 1024, a width of 1024 passes and 1025 is refused.
    if (width == 0 || height == 0 || width > static_cast<uint32_t>(maxWidth) ||
        height > static_cast<uint32_t>(maxHeight)) {
        result.error = "picture of " + std::to_string(width) + "x" + std::to_string(height) + " is larger than " +
                       std::to_string(maxWidth) + "x" + std::to_string(maxHeight);
        return result;
    }
    auto image = imageio::PngReader::Decode(bytes);
    if (!image || image->Empty()) {
        result.error = "damaged PNG picture";
        return result;
    }
    result.picture = std::make_shared<const imageio::Image>(std::move(*image));
    return result;
}

void PictureFetcher::ReapFinished() {
    std::list<Worker> done;
    {
        std::lock_guard lock(mutex_);
        for (auto it = workers_.begin(); it != workers_.end();) {
            if (it->finished->load()) {
                done.splice(done.end(), workers_, it++);
            } else {
                ++it;
            }
        }
    }
    // Joined after the lock is released, so pending() is not held up by a thread that is still
    // ending.
    for (auto& w : done) w.thread.join();
}

}  // namespace net
