#include "platform/net/blocking_fetch.h"
#include "platform/net/content_server.h"
#include "support/https_server.h"
#include "support/test_ca.h"

#include <gtest/gtest.h>

namespace qt::testing {
namespace {

TEST(BlockingFetch, AnswersNothingWhenTheConnectionIsRefused) {
    std::string error;
    EXPECT_FALSE(net::fetchBlocking("http://127.0.0.1:1/", {.timeoutSeconds = 2}, {},
                                    net::Schemes::HttpOrHttps, error));
    EXPECT_FALSE(error.empty());
}

TEST(BlockingFetch, GivesUpAfterItsTimeLimit) {
    HttpsServer server(testCertificates().serverCert, testCertificates().serverKey);
    server.route("/slow", {.body = "late", .fault = Fault::Slow, .delaySeconds = 20});
    std::string error;
    EXPECT_FALSE(net::fetchBlocking(server.base() + "/slow", {.timeoutSeconds = 0.5},
                                    {testCertificates().authority}, net::Schemes::HttpOrHttps, error));
    EXPECT_FALSE(error.empty());
}

TEST(BlockingFetch, ReadsOnlyTheBeginningOfALongBody) {
    HttpsServer server(testCertificates().serverCert, testCertificates().serverKey);
    server.route("/page", {.body = std::string(100000, 'p')});
    std::string error;
    const auto r = net::fetchBlocking(server.base() + "/page", {.maxBytes = 320},
                                      {testCertificates().authority}, net::Schemes::HttpOrHttps, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->bodyStart, std::string(320, 'p'));
}

TEST(ContentServer, OnlyAnHttpsHostAndPortServeAsTheBase) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The port must lie between 1 and 65535, so 0 and 70000 are refused, and so is a colon with
    // nothing after it. A path, a query or a user name also disqualifies the text, even with https
    // in front.
    for (const Case c :
         {Case{"https://content.ferncastle.example", true}, Case{"https://127.0.0.1:8443", true},
          Case{"https://host:0", false}, Case{"https://host:70000", false},
          Case{"http://content.ferncastle.example", false}, Case{"https://host/path", false},
          Case{"https://user@host", false}, Case{"https://host?x=1", false}, Case{"https://", false},
          Case{"file:///etc", false}, Case{"https://host:", false}})
        EXPECT_EQ(net::isServerBase(c.text), c.ok) << c.text;
}

} // namespace
} // namespace qt::testing
