#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>
#ifndef BP_NO_THREADS
#include <mutex>
#include <thread>
#endif

#include "platform/imageio/image.h"

namespace net {

// How one picture download ended.
struct PictureResult {
    std::shared_ptr<const imageio::Image> picture;  // set on success
    std::string error;                              // why not, for log lines
    bool ok() const { return picture != nullptr; }
};

// Downloads pictures over http(s) and decodes them (PNG) on a worker thread;
// the result is handed to the main thread through the main-thread queue.
// Any other address kind is refused, as are answers that are not 2xx, bodies
// above the size limit, late answers and bytes that are not a picture; each
// failure gets one log line. Destroying the fetcher cancels what still runs;
// results that arrive afterwards are dropped.
class PictureFetcher {
public:
    struct Options {
        double timeoutSeconds = 10;
        size_t maxBytes = 2u * 1024u * 1024u;
        int maxWidth = 1024;
        int maxHeight = 1024;
    };

    PictureFetcher() : PictureFetcher(Options{}) {}
    explicit PictureFetcher(Options options);
    ~PictureFetcher();
    PictureFetcher(const PictureFetcher&) = delete;
    PictureFetcher& operator=(const PictureFetcher&) = delete;

    // `done` runs on the main thread (a later frame), also for a refused address.
    void Fetch(const std::string& url, std::function<void(PictureResult)> done);

    // Decodes downloaded bytes; refuses pictures larger than the limits
    // before spending memory on them.
    static PictureResult Decode(const std::vector<uint8_t>& bytes, int maxWidth, int maxHeight);
    static PictureResult Decode(const std::string& bytes, int maxWidth, int maxHeight);

    // Downloads still running.
    size_t pending() const;

private:
    // Delivers on the main thread unless the fetcher went away first.
    static void Deliver(std::shared_ptr<std::atomic<bool>> canceled, std::function<void(PictureResult)> done,
                        PictureResult result);
    // An address that is not http(s) is refused with one log line; true then.
    bool Refused(const std::string& url, std::function<void(PictureResult)>& done);

    Options options_;
    std::shared_ptr<std::atomic<bool>> canceled_ = std::make_shared<std::atomic<bool>>(false);
#ifdef BP_NO_THREADS
    // The page does the download and the decoding; these are still running.
    std::shared_ptr<size_t> pending_ = std::make_shared<size_t>(0);
#else
    void ReapFinished();

    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    mutable std::mutex mutex_;
    std::list<Worker> workers_;
#endif
};

}  // namespace net
