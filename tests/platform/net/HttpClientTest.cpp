// The HTTP client against a real server on 127.0.0.1: outcomes, limits, refused URLs, cancelling.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "platform/net/HttpClient.h"
#include "tests/support/LocalHttpServer.h"

namespace ms {
namespace {

using test::LocalHttpServer;
using Clock = std::chrono::steady_clock;

// The least that can own a request: tests destroy it to see what becomes of the transfer.
struct Owner : Object {};

class HttpClientTest : public ::testing::Test {
protected:
    /// Polls until `done` holds or `seconds` pass; false on time-out.
    template <class Pred>
    bool PollUntil(Pred done, double seconds = 10.0) {
        // A steady clock, so a change of the system time cannot stretch or cut the wait.
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the first poll, and once it holds nothing more is polled.
        // Some tests rely on that to leave an answer undelivered. Callbacks run inside Poll, on
        // the test's own thread.
        while (!done()) {
            if (Clock::now() > end) return false;
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Turns the asynchronous Get into a plain call: it starts the request, polls until the
    // callback has stored the response, and checks that the callback ran once.
    HttpResponse Fetch(HttpRequest request) {
        std::optional<HttpResponse> got;
        int calls = 0;
        client.Get(std::move(request), [&](HttpResponse r) {
            ++calls;
            got = std::move(r);
        });
        EXPECT_TRUE(PollUntil([&] { return got.has_value(); })) << "no answer in time";
        EXPECT_EQ(calls, 1);
        // After a time-out this hands back an empty response, so the test goes on to report its
        // own failures instead of ending in an exception.
        return got.value_or(HttpResponse{});
    }
    HttpResponse Fetch(const std::string& url) { return Fetch(HttpRequest{.url = url}); }

    // Declared before the client and therefore destroyed after it: the client closes its transfers
    // while the server is still there.
    LocalHttpServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, TextComesBackWhole) {
    server.Route("/hello", {.body = "Hello, ship", .contentType = "text/plain; charset=utf-8"});
    HttpResponse r = Fetch(server.Url("/hello"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "Hello, ship");
    EXPECT_EQ(r.contentType, "text/plain; charset=utf-8");
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.url, server.Url("/hello"));
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, RedirectsAreFollowed) {
    // Two hops, so following just the first redirect would not reach the text.
    server.Redirect("/old", "/middle");
    server.Redirect("/middle", "/new");
    server.Text("/new", "arrived");
    HttpResponse r = Fetch(server.Url("/old"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "arrived");
}

// One way for a request to fail, with the limits it runs under and what the response must then
// say. The name becomes part of the test's name.
struct FailureCase {
    const char* name;
    const char* path;  ///< "/page" answers with `reply`; the others are set up by the test
    LocalHttpServer::Reply reply;
    size_t maxBodyBytes;
    float stallTimeoutSeconds;
    const char* errorPart;
    // The last status received before the failure: 302 for a redirect that was not followed to its
    // end, 200 for a body that grew too large, 0 when no answer came.
    long status;
};

class HttpFailureTest : public HttpClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailureTest, EndsInAnErrorThatSaysWhy) {
    const FailureCase& c = GetParam();
    // The routes are set up for each case alike; the case's path decides which one is used.
    server.Route("/page", c.reply);
    server.Redirect("/loop-a", "/loop-b");
    server.Redirect("/loop-b", "/loop-a");
    server.Redirect("/to-file", "file:///etc/passwd");
    HttpResponse r = Fetch(HttpRequest{
        .url = server.Url(c.path), .maxBodyBytes = c.maxBodyBytes, .stallTimeoutSeconds = c.stallTimeoutSeconds});
    EXPECT_FALSE(r.ok);
    // Looks for a part of the message, so the wording around it may change.
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << "error: " << r.error;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body.find("root:"), std::string::npos) << "a local file leaked into the body";
}

// The two size cases differ in whether the server announces the length: 2000 bytes with it, 5000
// without, both over the limit of 1024. Without a length the client can notice the excess only as
// the body arrives. In the control-character case the escape and bell bytes become one ? each,
// while the printable "[2J" stays. The last argument names the cases, and gtest needs those names
// to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpFailureTest,
    ::testing::Values(
        FailureCase{"NotFound",
                    "/page",
                    {.status = 404, .reason = "Not Found", .body = "gone"},
                    1 << 20,
                    30,
                    "404 Not Found",
                    404},
        FailureCase{
            "ServerError", "/page", {.status = 500, .reason = "Internal Server Error"}, 1 << 20, 30, "500", 500},
        // The reason goes into log lines and onto the screen: a terminal's escape codes must not.
        FailureCase{"ControlCharactersInTheReason",
                    "/page",
                    {.status = 404, .reason = "Not\x1b[2J\x07 Found"},
                    1 << 20,
                    30,
                    "404 Not?[2J? Found",
                    404},
        FailureCase{"RedirectLoop", "/loop-a", {}, 1 << 20, 30, "redirects", 302},
        FailureCase{"RedirectToAFile", "/to-file", {}, 1 << 20, 30, "file", 302},
        FailureCase{"TooLargeWithLength",
                    "/page",
                    {.body = std::string(2000, 'x')},
                    1024,
                    30,
                    "larger than the limit of 1 KiB",
                    200},
        FailureCase{"TooLargeWithoutLength",
                    "/page",
                    {.body = std::string(5000, 'x'), .omitLength = true},
                    1024,
                    30,
                    "larger than the limit of 1 KiB",
                    200},
        FailureCase{"Stalled", "/page", {.hang = true}, 1 << 20, 1, "too slow", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, AnUnreachablePortEndsInAnError) {
    HttpResponse r = Fetch("http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/x");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    // Leaves out the first letter so that both "Connect" and "connect" match.
    EXPECT_NE(r.error.find("onnect"), std::string::npos) << r.error;
}

TEST_F(HttpClientTest, AHostThatNeverAcceptsTimesOutConnecting) {
    // A listening socket that never accepts, its tiny queue already full: new connections get no answer
    // to their SYN, as with a dead host.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so bind lets the system choose a free one; getsockname then reads back
    // which it was, for the fillers and the URL.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, because connect would otherwise hang the test itself as soon as the queue
        // is full.
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // Kept open until the end: closing them early could make room in the queue.
        fillers.push_back(fd);
    }
    // Gives the fillers' handshakes time to settle before the real request is timed.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    auto start = Clock::now();
    HttpResponse r = Fetch(HttpRequest{.url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/",
                                       .connectTimeoutSeconds = 0.3f});
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_FALSE(r.ok);
    // curl words it as "Timeout was reached", "Connection timeout after N ms" or "Connection timed out
    // after N ms", depending on which of its timers fires first.
    std::string lower = r.error;
    // The character is taken as unsigned because tolower is undefined for negative values other
    // than EOF.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_TRUE(lower.find("timeout") != std::string::npos || lower.find("timed out") != std::string::npos) << r.error;
    // Far above the 0.3 s limit, to allow for a busy machine, yet below the 10 s after which Fetch
    // gives up by itself.
    EXPECT_LT(seconds, 5.0);
    for (int fd : fillers) ::close(fd);
    ::close(listener);
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetched) {
    server.Text("/ok", "fine");
    // Several entries point at the live server's own port, so a client that did try them could
    // show up in its request count. The entry without a scheme matters because libcurl by itself
    // would guess http. The last string is given a length so that the zero byte stays in it; a
    // plain C string would end there.
    const std::string refused[] = {
        "file:///etc/passwd",
        "ftp://127.0.0.1:" + std::to_string(server.port()) + "/ok",
        "gopher://127.0.0.1/",
        "dict://127.0.0.1:" + std::to_string(server.port()) + "/",
        "javascript:alert(1)",
        "",
        "127.0.0.1:" + std::to_string(server.port()) + "/ok",
        "http://exa mple.com/",
        std::string("http://127.0.0.1/\0x", 18),
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        std::optional<HttpResponse> got;
        client.Get(HttpRequest{.url = url}, [&](HttpResponse r) { got = std::move(r); });
        EXPECT_FALSE(got) << "the outcome must come from Poll, not from Get";
        // One poll has to be enough, as a refused URL has no network to wait for.
        client.Poll();
        ASSERT_TRUE(got) << "a refused URL is answered at the first poll";
        EXPECT_FALSE(got->ok);
        EXPECT_FALSE(got->error.empty());
    }
    // Checked before the upper-case fetch below, which does reach the server and raises the count.
    EXPECT_EQ(server.requestCount(), 0);
    // Upper-case schemes are still http.
    EXPECT_TRUE(Fetch("HTTP://127.0.0.1:" + std::to_string(server.port()) + "/ok").ok);
}

TEST_F(HttpClientTest, ConcurrentRequestsEachReachTheirOwnCallbackOnce) {
    // Each path has a body of its own, so an answer handed to the wrong callback shows up as a
    // wrong text and not just as a wrong count.
    constexpr int kCount = 24;
    for (int i = 0; i < kCount; ++i) server.Text("/n" + std::to_string(i), "body " + std::to_string(i));
    std::vector<int> calls(kCount, 0);
    std::vector<std::string> bodies(kCount);
    // The callback takes i by value: it runs during a later poll, when the loop variable is gone.
    // The vectors are sized beforehand, so it can write straight to its own slot.
    for (int i = 0; i < kCount; ++i)
        client.Get(HttpRequest{.url = server.Url("/n" + std::to_string(i))}, [&, i](HttpResponse r) {
            ++calls[i];
            bodies[i] = r.body;
        });
    // Nothing has been polled yet, so the whole batch still counts as pending, whether or not a
    // connection has been opened for it.
    EXPECT_EQ(client.pendingCount(), static_cast<size_t>(kCount));
    ASSERT_TRUE(PollUntil([&] { return client.pendingCount() == 0; }));
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(calls[i], 1) << i;
        EXPECT_EQ(bodies[i], "body " + std::to_string(i));
    }
}

TEST_F(HttpClientTest, AGoneOwnerGetsNothingAndItsConnectionCloses) {
    server.Route("/hang", {.hang = true});
    auto owner = std::make_unique<Owner>();
    bool called = false;
    // The Ref does not keep the owner alive; that is left to the unique_ptr, whose reset below
    // ends it.
    client.Get(HttpRequest{.url = server.Url("/hang")}, Ref<Object>(owner.get()), [&](HttpResponse) { called = true; });
    // Waits until the request is at the server, so that the owner goes away during a running
    // transfer and not before its start.
    ASSERT_TRUE(PollUntil([&] { return server.requestCount() == 1; }));
    EXPECT_EQ(server.openConnections(), 1);
    owner.reset();
    client.Poll();
    EXPECT_EQ(client.pendingCount(), 0u);
    // The transfer ended in libcurl too: the server sees the connection close.
    auto end = Clock::now() + std::chrono::seconds(5);
    // The server learns of the close on its own side and in its own time, so this waits for it
    // without polling the client any further.
    while (server.openConnections() != 0 && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(server.openConnections(), 0);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, AFinishedRequestWhoseOwnerIsDestroyRequestedIsNotDelivered) {
    server.Text("/x", "x");
    auto owner = std::make_unique<Owner>();
    bool called = false;
    client.Get(HttpRequest{.url = server.Url("/x")}, Ref<Object>(owner.get()), [&](HttpResponse) { called = true; });
    // PollUntil returns without another poll once the server has counted the request.
    ASSERT_TRUE(PollUntil([&] { return server.requestCount() == 1; }));
    // The reply can arrive here while nobody polls. The owner then goes before the poll that would
    // deliver it, and that poll must check the owner first.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    owner.reset();
    ASSERT_TRUE(PollUntil([&] { return client.pendingCount() == 0; }));
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, CancelEndsTheTransferWithoutItsCallback) {
    server.Route("/hang", {.hang = true});
    bool called = false;
    HttpTransferId id = client.Get(HttpRequest{.url = server.Url("/hang")}, [&](HttpResponse) { called = true; });
    ASSERT_TRUE(PollUntil([&] { return server.requestCount() == 1; }));
    EXPECT_TRUE(client.Cancel(id));
    // The first call removed the transfer, so its id no longer names anything and a repeat reports
    // false.
    EXPECT_FALSE(client.Cancel(id));
    client.Poll();
    auto end = Clock::now() + std::chrono::seconds(5);
    while (server.openConnections() != 0 && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(server.openConnections(), 0);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, RequestsBeyondTheConnectionLimitWaitForAFreeOne) {
    server.Route("/hang", {.hang = true});
    server.Text("/quick", "quick");
    // Two connections at most and one start per poll, so the requests go out one by one and the
    // third has to wait.
    HttpClient limited(HttpClientSettings{.maxConnections = 2, .startsPerPoll = 1});
    // PollUntil drives the fixture's own client, so this one needs a loop of its own. The
    // condition is tested once more at the end to tell success from a time-out.
    auto poll = [&](auto done) {
        auto end = Clock::now() + std::chrono::seconds(5);
        while (!done() && Clock::now() < end) {
            limited.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    HttpTransferId first = limited.Get(HttpRequest{.url = server.Url("/hang")}, [](HttpResponse) {});
    limited.Get(HttpRequest{.url = server.Url("/hang")}, [](HttpResponse) {});
    HttpTransferId waiting = limited.Get(HttpRequest{.url = server.Url("/hang")}, [](HttpResponse) {});
    std::string quick;
    limited.Get(HttpRequest{.url = server.Url("/quick")}, [&](HttpResponse r) { quick = r.body; });
    ASSERT_TRUE(poll([&] { return server.requestCount() == 2; }));
    // Fifty further polls give a third request plenty of chances to start if the limit did not
    // hold.
    for (int i = 0; i < 50; ++i) limited.Poll();
    EXPECT_EQ(server.requestCount(), 2) << "two connections at most";
    // Both cancels come before the next poll. With this one out of the queue, the connection that
    // `first` gives up goes to the quick request.
    EXPECT_TRUE(limited.Cancel(waiting)) << "a waiting request can be cancelled before it starts";
    EXPECT_TRUE(limited.Cancel(first));
    ASSERT_TRUE(poll([&] { return quick == "quick"; })) << "the freed connection serves the next request";
    // Two hanging requests and the quick one.
    EXPECT_EQ(server.requestCount(), 3) << "the cancelled one never reached the server";
    // The second hanging request still holds its connection; it ends when `limited` is destroyed.
    EXPECT_EQ(limited.pendingCount(), 1u);
}

TEST_F(HttpClientTest, CallbacksMayStartAndCancelRequests) {
    server.Text("/a", "a");
    server.Text("/b", "b");
    server.Route("/hang", {.hang = true});
    std::string seen;
    bool hangCalled = false;
    // Started first so that its id is known when the callback of /a cancels it.
    HttpTransferId hang = client.Get(HttpRequest{.url = server.Url("/hang")}, [&](HttpResponse) { hangCalled = true; });
    client.Get(HttpRequest{.url = server.Url("/a")}, [&](HttpResponse r) {
        seen += r.body;
        // Cancelling one request and starting another from inside a callback changes the client's
        // set of requests in the middle of Poll, which must cope with both.
        client.Cancel(hang);
        client.Get(HttpRequest{.url = server.Url("/b")}, [&](HttpResponse r2) { seen += r2.body; });
    });
    // "ab" also shows the order: /b is requested from the callback of /a, after that body has been
    // added.
    ASSERT_TRUE(PollUntil([&] { return seen == "ab"; }));
    EXPECT_FALSE(hangCalled);
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, AThrowingCallbackIsReportedAndTheOthersStillRun) {
    server.Text("/a", "a");
    server.Text("/b", "b");
    int reported = 0;
    // With a reporter set, what a callback throws ends up here instead of leaving Poll.
    client.SetErrorReporter([&](Object*, std::exception_ptr) { ++reported; });
    int ran = 0;
    for (const char* path : {"/a", "/b"})
        client.Get(HttpRequest{.url = server.Url(path)}, [&](HttpResponse) {
            // Counted before the throw, so ran shows how many callbacks were entered and reported
            // how many exceptions were passed on; both must be 2.
            ++ran;
            throw std::runtime_error("callback failed");
        });
    ASSERT_TRUE(PollUntil([&] { return client.pendingCount() == 0; }));
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(reported, 2);
}

TEST_F(HttpClientTest, DestroyingTheClientMidTransferCallsNothing) {
    server.Route("/hang", {.hang = true});
    bool called = false;
    {
        // Lives in an inner scope so that its destructor runs while the transfer is open. `called`
        // is declared outside and outlives it, so a callback made during destruction would still
        // be seen.
        HttpClient local;
        local.Get(HttpRequest{.url = server.Url("/hang")}, [&](HttpResponse) { called = true; });
        auto end = Clock::now() + std::chrono::seconds(5);
        while (server.requestCount() == 0 && Clock::now() < end) {
            local.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Makes sure the request really was under way; otherwise the test would just destroy an
        // idle client.
        ASSERT_EQ(server.requestCount(), 1);
    }
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace ms
