/*
 * Runs the blocking and the asynchronous HTTP client against a local scripted server. A test gives
 * the server a reply for each path, sends a request and checks both the transport error and the
 * HTTP status, which are separate results. Asynchronous answers pass through the main-thread queue
 * and reach their callback only when a test drains it. Reachability, the log and that queue are
 * reached through static calls, so the fixture resets them before each test.
 */
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/net/network.h"
#include "support/http_test_server.h"

using net::HttpClient;
using net::HttpError;
using net::HttpRequest;
using net::HttpResponse;
using testsupport::HttpTestServer;

namespace {
// Fills in a request; the defaults are 5 seconds and 1 MiB, enough for replies that aren't meant
// to hit a limit.
HttpRequest Req(const std::string& url, double timeout = 5, size_t maxBytes = 1 << 20) {
    HttpRequest r;
    r.url = url;
    r.timeoutSeconds = timeout;
    r.maxBodyBytes = maxBytes;
    return r;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        net::Network::SetReachability(net::Reachability::Wifi);
        engine::Log::Clear();
        engine::MainThreadQueue::Clear();
    }
    // One test switches the network off, and the setting would outlast it and reach tests that
    // don't use this fixture.
    void TearDown() override { net::Network::SetReachability(net::Reachability::Wifi); }
    // The test framework builds a new fixture for each test, so routes and request counts start
    // empty.
    HttpTestServer server_;
};
}  // namespace

TEST_F(HttpClientTest, AnswersComeBackWithStatusAndBody) {
    server_.Route("/ok", 200, R"({"a":"1"})");
    server_.Route("/missing", 404, "nope");
    server_.Route("/broken", 500, "oops");
    struct Case {
        std::string path;
        int status;
        std::string body;
        bool succeeded;
    };
    const Case cases[] = {
        {"/ok?x=1", 200, R"({"a":"1"})", true},
        {"/missing", 404, "nope", false},
        {"/broken", 500, "oops", false},
        {"/unscripted", 404, "not found", false},
    };
    for (const auto& c : cases) {
        HttpResponse r = HttpClient::Get(Req(server_.Url(c.path)));
        // A 404 or 500 is a complete answer and no transport error; only Succeeded takes the
        // status into account.
        EXPECT_EQ(r.error, HttpError::None) << c.path << " " << r.Describe();
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.body, c.body) << c.path;
        EXPECT_EQ(r.Succeeded(), c.succeeded) << c.path;
    }
    EXPECT_EQ(server_.RequestCount("/ok"), 1);
    // Routes match on the path alone, while the recorded target keeps the query.
    EXPECT_EQ(server_.LastTarget("/ok"), "/ok?x=1");
}

TEST_F(HttpClientTest, FaultsAreNamed) {
    HttpTestServer::Reply garbage;
    garbage.raw = "this is not http at all\r\n\r\n";
    server_.Route("/garbage", garbage);
    HttpTestServer::Reply silent;
    silent.neverAnswer = true;
    server_.Route("/silent", silent);
    HttpTestServer::Reply late;
    late.delaySeconds = 0.05;
    late.body = "late";
    server_.Route("/late", late);
    server_.Route("/big", 200, std::string(5000, 'b'));
    HttpTestServer::Reply bigNoLength;
    // With no Content-Length the size isn't announced, so the limit has to be applied while the
    // body arrives.
    bigNoLength.raw = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(5000, 'c');
    server_.Route("/big-stream", bigNoLength);
    HttpTestServer::Reply exact;
    // Exactly the 4096 bytes allowed below: the limit is inclusive.
    exact.body = std::string(4096, 'e');
    server_.Route("/exact", exact);

    EXPECT_EQ(HttpClient::Get(Req(server_.Url("/garbage"))).error, HttpError::Transport);
    EXPECT_EQ(HttpClient::Get(Req(server_.Url("/silent"), 0.3)).error, HttpError::Timeout);
    HttpResponse lateAnswer = HttpClient::Get(Req(server_.Url("/late"), 5));
    EXPECT_TRUE(lateAnswer.Succeeded());
    EXPECT_EQ(lateAnswer.body, "late");
    for (const char* path : {"/big", "/big-stream"}) {
        HttpResponse r = HttpClient::Get(Req(server_.Url(path), 5, 4096));
        EXPECT_EQ(r.error, HttpError::TooLarge) << path;
        // The part received before the limit was hit is not handed out.
        EXPECT_TRUE(r.body.empty()) << path;
    }
    EXPECT_TRUE(HttpClient::Get(Req(server_.Url("/exact"), 5, 4096)).Succeeded());

    // A port nobody listens on.
    HttpTestServer closed;
    // Taken while the server still runs, then the server is stopped, which leaves an address whose
    // port was just given up.
    const std::string deadUrl = closed.Url("/x");
    closed.Stop();
    EXPECT_EQ(HttpClient::Get(Req(deadUrl)).error, HttpError::Connect);
    EXPECT_TRUE(engine::Log::Drain().empty());  // the caller decides what to log
}

// A timeout below a millisecond still times out: curl is never told 0, which
// it takes as none. A huge one does not overflow into something else.
TEST_F(HttpClientTest, TimeoutsAreHeldToASaneRange) {
    HttpTestServer::Reply silent;
    silent.neverAnswer = true;
    server_.Route("/silent", silent);
    HttpTestServer::Reply late;
    late.delaySeconds = 0.05;
    late.body = "late";
    server_.Route("/late", late);

    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    HttpResponse tiny;
    // Runs on its own thread so that a request that never times out fails the test instead of
    // blocking it. The atomic flag says when it is over, and tiny is read only after the join.
    std::thread worker([&] {
        // 1e-5 seconds is 0.01 milliseconds, which would be cut to 0 as whole milliseconds.
        tiny = HttpClient::Get(Req(server_.Url("/silent"), 1e-5), &cancel);
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Must be read before cancel is set; afterwards a request ended by the cancel would look like
    // one that timed out.
    const bool endedByItself = done;
    cancel = true;  // never leave the worker hanging on a silent server
    worker.join();
    EXPECT_TRUE(endedByItself);
    EXPECT_EQ(tiny.error, HttpError::Timeout);

    // In milliseconds the first value fits a 64-bit integer, the second is 9.3e18 and just exceeds
    // its maximum of about 9.22e18, and the third is far beyond. An overflow to a tiny or negative
    // timeout would fail against the 0.05 second delay.
    for (double huge : {1e12, 9.3e15, 1e300}) {
        HttpResponse r = HttpClient::Get(Req(server_.Url("/late"), huge));
        EXPECT_TRUE(r.Succeeded()) << huge << " " << r.Describe();
    }
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetched) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://h/", "javascript:alert(1)", "",
                            "127.0.0.1/x", "httpx://h/"}) {
        // Emptied for each address, so that the single error line counted below belongs to this
        // one.
        engine::Log::Clear();
        HttpResponse r = HttpClient::Get(Req(url));
        EXPECT_EQ(r.error, HttpError::RefusedScheme) << url;
        auto lines = engine::Log::Drain();
        ASSERT_EQ(lines.size(), 1u) << url;
        EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    }
    // The scheme is compared without regard to case, but as a whole: httpx was refused above.
    EXPECT_TRUE(HttpClient::IsAllowedScheme("HTTP://a/"));
    EXPECT_TRUE(HttpClient::IsAllowedScheme("https://a/"));

    // A redirect may not lead anywhere else either.
    HttpTestServer::Reply redirect;
    redirect.raw = "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    server_.Route("/to-file", redirect);
    // The target of a redirect meets the same rule and gives the same error as a direct request.
    EXPECT_EQ(HttpClient::Get(Req(server_.Url("/to-file"))).error, HttpError::RefusedScheme);
    HttpTestServer::Reply toOk;
    toOk.raw = "HTTP/1.1 302 Found\r\nLocation: /ok\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    server_.Route("/to-ok", toOk);
    server_.Route("/ok", 200, "there");
    EXPECT_EQ(HttpClient::Get(Req(server_.Url("/to-ok"))).body, "there");
}

TEST_F(HttpClientTest, OfflineRequestsFailWithoutTouchingTheNetwork) {
    server_.Route("/ok", 200, "x");
    net::Network::SetReachability(net::Reachability::None);
    EXPECT_EQ(HttpClient::Get(Req(server_.Url("/ok"))).error, HttpError::Offline);
    // The route exists and would have answered, so a count of 0 shows that the request never left
    // the client.
    EXPECT_EQ(server_.RequestCount("/ok"), 0);
    net::Network::SetReachability(net::Reachability::Mobile);
    EXPECT_TRUE(HttpClient::Get(Req(server_.Url("/ok"))).Succeeded());
}

TEST_F(HttpClientTest, AsyncCompletionRunsOnTheMainThreadWhenTheQueueIsDrained) {
    server_.Route("/ok", 200, "async");
    HttpClient client;
    // Stays empty until the callback runs. Callback and checks share this thread, so no lock is
    // needed.
    std::optional<HttpResponse> got;
    std::thread::id ranOn;
    client.GetAsync(Req(server_.Url("/ok")), [&](HttpResponse r) {
        got = std::move(r);
        ranOn = std::this_thread::get_id();
    });
    // Nothing is delivered behind the main thread's back.
    while (engine::MainThreadQueue::Pending() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The answer is already waiting in the queue, yet the callback hasn't run.
    EXPECT_FALSE(got);
    engine::MainThreadQueue::Drain();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->body, "async");
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(HttpClientTest, ShuttingDownCancelsWhatIsStillWaiting) {
    HttpTestServer::Reply silent;
    silent.neverAnswer = true;
    server_.Route("/silent", silent);
    // Declared outside the block because the callback writes to it after the client is gone.
    std::optional<HttpResponse> got;
    {
        HttpClient client;
        // The 60 second timeout can't be what ends this request. The loop below waits until the
        // server has seen it, so the client is destroyed with the request under way.
        client.GetAsync(Req(server_.Url("/silent"), 60), [&](HttpResponse r) { got = std::move(r); });
        while (server_.RequestCount("/silent") == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The destroyed client still owes its callback, which arrives here with Canceled.
    engine::MainThreadQueue::Drain();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->error, HttpError::Canceled);
}
