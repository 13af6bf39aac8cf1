// Downloads are bounded by what they unpack to, not only by what crosses the
// wire: a small compressed answer that inflates far past the bound is refused
// while it is being read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game_process.h"
#include "platform/engine/log.h"
#include "platform/net/http_client.h"
#include "support/http_test_server.h"

namespace {

std::string DataFile(const std::string& name) {
    const char* root = std::getenv("BP_SOURCE_DIR");
    return faults::ReadText(std::string(root ? root : BP_SOURCE_DIR) + "/tests/faults/data/" + name);
}

testsupport::HttpTestServer::Reply Gzipped(const std::string& bytes) {
    testsupport::HttpTestServer::Reply reply;
    reply.raw = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: gzip\r\nContent-Length: " +
                std::to_string(bytes.size()) + "\r\nConnection: close\r\n\r\n" + bytes;
    return reply;
}

TEST(DownloadBounds, ACompressedAnswerCountsByWhatItUnpacksTo) {
    const std::string bomb = DataFile("zeros_8mb.gz");  // 8 MB of zeros in 8 kB
    const std::string small = DataFile("small.gz");
    ASSERT_LT(bomb.size(), 64u * 1024u);
    ASSERT_FALSE(small.empty());
    testsupport::HttpTestServer server;
    server.Route("/bomb", Gzipped(bomb));
    server.Route("/small", Gzipped(small));

    net::HttpRequest request;
    request.maxBodyBytes = 1024u * 1024u;
    request.timeoutSeconds = 10;
    request.url = server.Url("/small");
    const auto good = net::HttpClient::Get(request);
    ASSERT_TRUE(good.Succeeded()) << good.Describe();
    EXPECT_EQ(good.body, R"({"score_line_1":"16"})");  // unpacked: the bound below is about the same path

    request.url = server.Url("/bomb");
    const auto refused = net::HttpClient::Get(request);
    EXPECT_FALSE(refused.Succeeded());
    EXPECT_EQ(refused.error, net::HttpError::TooLarge) << refused.Describe();
    EXPECT_LE(refused.body.size(), request.maxBodyBytes);
    engine::Log::Drain();
}

}  // namespace
