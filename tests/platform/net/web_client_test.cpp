/*
 * Exercises HTTPS downloads end to end: a test sets up a route on the loopback server, calls
 * net::get, runs frames until the request is done, then checks its status, body or error text.
 * Failures are mostly table-driven, pairing a faulty route and its limits with the words expected
 * in the error. Other tests swap or remove the engine's client to show what trust and cancelling
 * depend on. Transfers move on while frames run, so a test that stops calling frame or waitFor
 * stops seeing progress. The last test awaits a download from a coroutine instead of polling it.
 */
#include "net_fixture.h"
#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "support/mapped_libraries.h"
#include "support/without_library.h"

#include <iostream>
#include <string>
#include <vector>

namespace qt::testing {
namespace {

// A run that fetches nothing never maps libcurl and the libraries behind it.
TEST_F(NetTest, LibcurlIsLoadedByTheFirstRequestOnly) {
    server.route("/a.json", {.body = "{}"});
    // Idle frames give the client its chance to load the library early, so the check below covers
    // its start and its updates.
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_FALSE(libraryMapped("libcurl.so")) << "loaded by the client's start";
    const net::Request r = net::get(server.base() + "/a.json", {});
    ASSERT_TRUE(waitFor(r));
    EXPECT_FALSE(r->failed()) << r->error();
    EXPECT_TRUE(libraryMapped("libcurl.so"));
}

TEST_F(NetTest, WithoutLibcurlARequestFailsAtOnceWithWhy) {
    // The body plays two parts. In the run started by runWithoutLibrary it prints the outcome and
    // returns; the ordinary run starts that one and searches its output.
    if (inRunWithoutLibrary()) {
        const net::Request r = net::get(server.base() + "/a.json", {});
        std::cout << (r->isDone() && r->failed() ? "failed: " + r->error() : "not failed") << "\n";
        return;
    }
    const std::string child = runWithoutLibrary("libcurl.so.4");
    EXPECT_NE(child.find("failed: libcurl: libcurl.so.4 has no curl_"), std::string::npos) << child;
}

TEST_F(NetTest, ServesTheBodyByteForByte) {
    std::string bytes = "{\"Version\": 3}";
    // The explicit length of 3 is needed because the piece begins with a zero byte; without it the
    // string would end there and nothing would be appended.
    bytes += std::string("\0\x01\xff", 3);
    server.route("/a.json", {.body = bytes});
    const net::Request r = net::get(server.base() + "/a.json", {});
    ASSERT_TRUE(waitFor(r));
    EXPECT_FALSE(r->failed()) << r->error();
    EXPECT_EQ(r->status(), 200);
    EXPECT_EQ(r->body(), bytes);
}

// One row of the table below. An empty errorPart matches whatever the error says, since find("")
// returns 0, so such a row only demands that the request fails.
struct FailureCase {
    const char* name;
    Route route;
    net::Limits limits;
    const char* errorPart; // found in the request's error text
};

// GoogleTest picks this overload up by argument type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class FailureTest : public NetTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, FailsWithTheReason) {
    const FailureCase& c = GetParam();
    server.route("/x", c.route);
    const net::Request r = net::get(server.base() + "/x", c.limits);
    ASSERT_TRUE(waitFor(r, 10));
    EXPECT_TRUE(r->failed());
    EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << r->error();
    // Even a failed request may hold part of a body, but never more than the limit it was given.
    EXPECT_LE(r->body().size(), c.limits.maxBytes);
}

// The size limits are exact byte counts: 1 << 20 is the 1048576 in the message, and 101 bytes
// against a limit of 100 is the smallest excess.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailureTest,
    ::testing::Values(
        FailureCase{"NotFound", {.status = 404, .body = "no"}, {}, "HTTP status 404"},
        FailureCase{"ServerError", {.status = 500, .body = "oops"}, {}, "HTTP status 500"},
        FailureCase{"Dropped", {.fault = Fault::Drop}, {}, ""},
        FailureCase{"Slow",
                    {.body = "late", .fault = Fault::Slow, .delaySeconds = 3},
                    {.timeoutSeconds = 0.3},
                    "timed out"},
        FailureCase{"Truncated", {.body = std::string(5000, 'x'), .fault = Fault::Truncate}, {}, ""},
        FailureCase{
            "DeclaredGigabyte", {.fault = Fault::Endless}, {.maxBytes = 1 << 20}, "larger than 1048576"},
        FailureCase{"UndeclaredEndless",
                    {.fault = Fault::Endless, .undeclaredLength = true},
                    {.maxBytes = 1 << 20},
                    "larger than 1048576"},
        FailureCase{
            "JustOverTheLimit", {.body = std::string(101, 'x')}, {.maxBytes = 100}, "larger than 100"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetTest, ACertificateNobodyVouchedForIsRefused) {
    HttpsServer stranger(testCertificates().strangerCert, testCertificates().strangerKey);
    stranger.route("/a", {.body = "secret"});
    const net::Request r = net::get(stranger.base() + "/a", {});
    ASSERT_TRUE(waitFor(r));
    EXPECT_TRUE(r->failed());
    EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
    EXPECT_TRUE(r->body().empty());
}

TEST_F(NetTest, WithoutTheExtraAuthorityTheTestServerIsNotTrusted) {
    startClient("");
    server.route("/a", {.body = "x"});
    const net::Request r = net::get(server.base() + "/a", {});
    ASSERT_TRUE(waitFor(r));
    EXPECT_TRUE(r->failed());
    // The TLS handshake fails before an HTTP request is sent, so the route is not reached even
    // once.
    EXPECT_EQ(server.hits("/a"), 0);
}

TEST_F(NetTest, AnUnreadableAuthorityFileIsLoggedAndLeftOut) {
    std::vector<std::string> lines;
    // Set after the fixture's constructor has started its own client, so the single line counted
    // below comes from the restart.
    engine.log.setSink([&](bool, const std::string& l) { lines.push_back(l); });
    startClient("/nonexistent/ca.pem");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("contentCaFile /nonexistent/ca.pem cannot be read"), std::string::npos);
}

TEST_F(NetTest, OnlyHttpsAddressesAreFetched) {
    // The http address uses the port of the running server, so this case is not simply a closed
    // port.
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(server.port()) + "/a",
                                   std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1/a")}) {
        const net::Request r = net::get(url, {});
        ASSERT_TRUE(waitFor(r)) << url;
        EXPECT_TRUE(r->failed()) << url;
        EXPECT_TRUE(r->body().empty()) << url;
    }
}

TEST_F(NetTest, AFrameNeverWaitsForASlowServer) {
    server.route("/slow", {.body = "late", .fault = Fault::Slow, .delaySeconds = 30});
    const net::Request r = net::get(server.base() + "/slow", {});
    // Twenty frames sleep about 20 ms in all, far below the 30 second delay, so the transfer must
    // still be open afterwards.
    for (int i = 0; i < 20; ++i)
        frame(); // each returns although no answer is coming
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(client->activeTransfers(), 1u);
}

TEST_F(NetTest, ReleasingARequestCancelsItsTransfer) {
    server.route("/slow", {.body = "late", .fault = Fault::Slow, .delaySeconds = 30});
    net::Request r = net::get(server.base() + "/slow", {});
    frame();
    // The frame before lets the transfer begin and the one after lets the client notice that the
    // handle is gone.
    r.reset();
    frame();
    EXPECT_EQ(client->activeTransfers(), 0u);
}

TEST_F(NetTest, WithoutAClientARequestFailsAtOnce) {
    // The client pointer is not cleared here, so calling startClient later in this test would
    // remove the same system twice.
    engine.removeSystem(*client);
    const net::Request r = net::get(server.base() + "/a", {});
    EXPECT_TRUE(r->isDone());
    EXPECT_TRUE(r->failed());
}

// A routine waits frame by frame and resumes in the frame after the transfer completes.
class Downloader : public Behaviour {
    QT_COMPONENT(Downloader)
    std::string url, result;
    bool finished = false;
    Routine fetch() {
        // The local handle lives in the coroutine's frame, which keeps the request held across the
        // co_await; dropping it would cancel the transfer.
        const net::Request r = net::get(url, {});
        co_await net::completion(r);
        result = r->failed() ? "error: " + r->error() : r->body();
        finished = true;
    }
};

TEST_F(NetTest, ARoutineWaitsUntilTheDownloadCompletes) {
    server.route("/a", {.body = "payload"});
    auto* d = engine.createObject("d")->add<Downloader>();
    d->url = server.base() + "/a";
    d->startRoutine(d->fetch());
    EXPECT_FALSE(d->finished);
    // The bound of 3000 frames, each with a 1 ms sleep, ends the test with a failure instead of a
    // hang.
    for (int i = 0; i < 3000 && !d->finished; ++i)
        frame();
    EXPECT_EQ(d->result, "payload");
}

} // namespace
} // namespace qt::testing
