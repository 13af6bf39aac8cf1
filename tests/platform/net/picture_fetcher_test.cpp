/*
 * Runs PictureFetcher against a local HTTP server and checks what reaches the caller: a decoded
 * picture, or an error with one logged line. Results arrive through engine::MainThreadQueue, so a
 * test that waits for one has to keep draining the queue on its own thread. The queue and the log
 * are shared by the whole process, which is why they are emptied before anything is counted. The
 * last test calls Decode directly, with no server.
 */
#include "platform/net/picture_fetcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/imageio/desktop/png_writer.h"
#include "support/http_test_server.h"

namespace {

using net::PictureFetcher;
using net::PictureResult;

// Red grows by 10 per column and green by 10 per row, so a decoded pixel tells where it came from.
// Past column 25 the red value wraps (26 gives 260, stored as 4), which does not matter where only
// the size is tested.
std::string PngBytes(int w, int h) {
    imageio::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.At(x, y);
            p[0] = static_cast<uint8_t>(x * 10);
            p[1] = static_cast<uint8_t>(y * 10);
            p[2] = 200;
            p[3] = 255;
        }
    const auto bytes = imageio::PngWriter::Encode(image);
    return std::string(bytes.begin(), bytes.end());
}

// Runs the main-thread queue until the callback came (or a generous bound passed).
std::optional<PictureResult> FetchAndWait(PictureFetcher& fetcher, const std::string& url) {
    std::optional<PictureResult> got;
    fetcher.Fetch(url, [&](PictureResult r) { got = std::move(r); });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!got && std::chrono::steady_clock::now() < giveUp) {
        // The callback runs inside this call, on the test's thread, so `got` needs no lock.
        engine::MainThreadQueue::Drain();
        if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return got;
}

// Lines of other levels are left out, so extra information in the log does not upset the counts.
int ErrorLines(const std::vector<engine::LogLine>& lines) {
    int n = 0;
    for (const auto& l : lines)
        if (l.level == engine::LogLevel::Error) ++n;
    return n;
}

// googletest builds a new fixture for each test, so routes and request counts start fresh with the
// server.
class PictureFetcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A callback or log line left by an earlier test would otherwise run or be counted in this
        // one.
        engine::MainThreadQueue::Clear();
        engine::Log::Drain();
    }
    testsupport::HttpTestServer server;
};

TEST_F(PictureFetcherTest, DownloadsAndDecodesAPictureOnTheMainThread) {
    testsupport::HttpTestServer::Reply reply;
    reply.body = PngBytes(6, 4);
    reply.contentType = "image/png";
    server.Route("/app.png", reply);
    PictureFetcher fetcher;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id calledOn;
    std::optional<PictureResult> got;
    // The wait is written out here instead of using FetchAndWait, because the callback also has to
    // record its thread.
    fetcher.Fetch(server.Url("/app.png"), [&](PictureResult r) {
        calledOn = std::this_thread::get_id();
        got = std::move(r);
    });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!got && std::chrono::steady_clock::now() < giveUp) {
        engine::MainThreadQueue::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(got);
    ASSERT_TRUE(got->ok()) << got->error;
    EXPECT_EQ(calledOn, mainThread);
    EXPECT_EQ(got->picture->width, 6);
    EXPECT_EQ(got->picture->height, 4);
    // The last pixel of the 6 by 4 picture: column 5 gives red 50, row 3 gives green 30.
    EXPECT_EQ(got->picture->At(5, 3)[0], 50);
    EXPECT_EQ(got->picture->At(5, 3)[1], 30);
    EXPECT_EQ(ErrorLines(engine::Log::Drain()), 0);
}

TEST_F(PictureFetcherTest, FailuresGiveNoPictureAndOneLogLine) {
    std::string corrupt = PngBytes(8, 8);
    // XOR with a non-zero value changes the byte whatever it was, and the length stays the same.
    corrupt[corrupt.size() / 2] = static_cast<char>(corrupt[corrupt.size() / 2] ^ 0x5a);
    server.Route("/missing.png", 404, "not here");
    // The body is a good picture, so only the status can be the reason to refuse it.
    server.Route("/broken.png", 500, PngBytes(2, 2));
    server.Route("/huge.png", 200, std::string(64 * 1024, 'x'));
    server.Route("/text.png", 200, "<html>not a picture</html>");
    server.Route("/corrupt.png", 200, corrupt);
    server.Route("/wide.png", 200, PngBytes(300, 2));
    server.Route("/empty.png", 200, "");
    testsupport::HttpTestServer::Reply silent;
    silent.neverAnswer = true;
    server.Route("/silent.png", silent);

    // Small limits keep the bad replies cheap: 64 KiB is above the 16 KiB allowed, and a width of
    // 300 is above 256 while the height of 2 fits. The half-second timeout ends well inside
    // FetchAndWait's 20 seconds, so the silent server gives an error and not a missing result.
    PictureFetcher::Options options;
    options.maxBytes = 16 * 1024;
    options.maxWidth = 256;
    options.maxHeight = 256;
    options.timeoutSeconds = 0.5;
    PictureFetcher fetcher(options);

    struct Case {
        const char* path;
        const char* why;
    };
    const Case cases[] = {
        {"/missing.png", "error status"},  {"/broken.png", "server error with a picture body"},
        {"/huge.png", "body above the limit"}, {"/text.png", "not a picture"},
        {"/corrupt.png", "damaged picture"},   {"/wide.png", "picture above the size limits"},
        {"/empty.png", "empty body"},          {"/silent.png", "no answer in time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Drops the lines of the case before, so the count of one below belongs to this case
        // alone.
        engine::Log::Drain();
        auto got = FetchAndWait(fetcher, server.Url(c.path));
        ASSERT_TRUE(got);
        EXPECT_FALSE(got->ok());
        EXPECT_FALSE(got->error.empty());
        EXPECT_EQ(ErrorLines(engine::Log::Drain()), 1);
    }
}

TEST_F(PictureFetcherTest, RefusesEveryAddressButHttpAndHttps) {
    server.Route("/app.png", 200, PngBytes(2, 2));
    PictureFetcher fetcher;
    const std::string port = std::to_string(server.port());
    // The ftp address and the one without a scheme point at the running server, so a request that
    // slipped through would show in its count.
    const std::vector<std::string> urls = {"file:///etc/passwd", "ftp://127.0.0.1:" + port + "/app.png",
                                  "market://details?id=x", "gopher://127.0.0.1/", "", "127.0.0.1:" + port + "/app.png"};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        engine::Log::Drain();
        auto got = FetchAndWait(fetcher, url);
        ASSERT_TRUE(got);
        EXPECT_FALSE(got->ok());
        EXPECT_EQ(ErrorLines(engine::Log::Drain()), 1);
    }
    EXPECT_EQ(server.RequestCount("/app.png"), 0);
}

TEST_F(PictureFetcherTest, ResultsAfterTheFetcherIsGoneAreDropped) {
    testsupport::HttpTestServer::Reply late;
    late.body = PngBytes(2, 2);
    late.delaySeconds = 0.2;
    server.Route("/late.png", late);
    bool called = false;
    {
        // Destroyed at the end of this block, before the reply that the server holds back for 0.2
        // seconds.
        PictureFetcher fetcher;
        fetcher.Fetch(server.Url("/late.png"), [&](PictureResult) { called = true; });
    }
    engine::MainThreadQueue::Drain();
    // 300 ms outlasts the 200 ms delay, so a result that was still delivered would be queued by
    // now and run in the second drain.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    engine::MainThreadQueue::Drain();
    EXPECT_FALSE(called);
}

TEST(PictureDecode, RefusesOversizedHeadersBeforeDecoding) {
    // A header that claims a vast picture, followed by nothing.
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0x7f, 0xff, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff, 8, 6, 0, 0, 0};
    const auto r = PictureFetcher::Decode(bytes, 1024, 1024);
    EXPECT_FALSE(r.ok());
    // The word shows that the size check refused it; an error about the missing data would mean
    // decoding had been tried.
    EXPECT_NE(r.error.find("larger"), std::string::npos);
    const std::string good = PngBytes(3, 3);
    // The limits are inclusive: 3 by 3 passes with limits of 3 and 3, and fails once the width
    // limit is 2.
    EXPECT_TRUE(PictureFetcher::Decode(good, 3, 3).ok());
    EXPECT_FALSE(PictureFetcher::Decode(good, 2, 3).ok());
}

}  // namespace
