// Web requests through a running engine against a real server on 127.0.0.1.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/core/Files.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "tests/support/Harness.h"
#include "tests/support/LocalHttpServer.h"
#include "ui/WebRequests.h"

namespace ms {
namespace {

using test::LocalHttpServer;
using Clock = std::chrono::steady_clock;

/// What the two callbacks of one request saw.
struct Outcome {
    // Counters and not flags, so that a callback run twice, or both callbacks run for one request,
    // is noticed.
    int errors = 0;
    int successes = 0;
    std::string error;
    std::string text;
    // Shared ownership keeps the texture usable after the callback has returned.
    std::shared_ptr<Texture> texture;
    bool done() const { return errors + successes > 0; }
};

class WebRequestsTest : public ::testing::Test {
protected:
    // The callbacks hold a reference to the Outcome, so it must stay alive until one of them has
    // run or the request has been cancelled.
    void Get(const std::string& url, Outcome& o) {
        WebRequests::Get(
            url,
            [&o](const std::string& e) {
                ++o.errors;
                o.error = e;
            },
            [&o](const std::string& t) {
                ++o.successes;
                o.text = t;
            });
    }
    void GetTexture(const std::string& url, Outcome& o) {
        WebRequests::GetTexture(
            url,
            [&o](const std::string& e) {
                ++o.errors;
                o.error = e;
            },
            [&o](std::shared_ptr<Texture> t) {
                ++o.successes;
                o.texture = std::move(t);
            });
    }
    /// Steps frames until `done` holds or `seconds` of wall time pass.
    template <class Pred>
    bool StepUntil(Pred done, double seconds = 10.0) {
        // The limit is a double, so parts of a second work too. The condition is tested before
        // each step, and no frame runs if it already holds.
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (Clock::now() > end) return false;
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    /// A PNG file's bytes: a `w` x `h` picture, red at its top-left pixel.
    std::string Png(int w, int h) {
        // The picture is blue except for one red corner, so a flipped or shifted image can be told
        // from a correct one. Each call overwrites the same file, but the returned bytes are a
        // separate copy.
        Image image(w, h, {0, 0, 1, 1});
        image.SetPixel(0, 0, Rgba8{255, 0, 0, 255});
        auto file = engine.dataDir() / "picture.png";
        // EXPECT and not ASSERT, because gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(image.SavePng(file.string()));
        return ReadFile(file).value_or("");
    }
    // Only sleeps and steps no frames, so the connections have to close without further help from
    // the frame loop. The count is read once more at the end, so a close right at the deadline
    // still counts.
    bool WaitForClosedConnections() {
        auto end = Clock::now() + std::chrono::seconds(5);
        while (server.openConnections() != 0 && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return server.openConnections() == 0;
    }

    // Constructed before the engine and destroyed after it, so the server is there for as long as
    // requests can run.
    LocalHttpServer server;
    test::TestEngine engine;
};

TEST_F(WebRequestsTest, TextArrivesInALaterFrame) {
    // The literal is split before the final "e" because "e" is a hex digit: written together,
    // "\x8De" would be read as one longer escape.
    server.Text("/hello",
                "\xEF\xBB\xBFHello, \xC4\x8Dovje\xC4\x8D"
                "e");
    Outcome o;
    Get(server.Url("/hello"), o);
    // No frame has run yet, so neither callback may have been called from inside Get.
    EXPECT_FALSE(o.done()) << "calls return at once";
    ASSERT_TRUE(StepUntil([&] { return o.done(); }));
    EXPECT_EQ(o.successes, 1);
    EXPECT_EQ(o.errors, 0);
    EXPECT_EQ(o.text,
              "Hello, \xC4\x8Dovje\xC4\x8D"
              "e")
        << "the byte order mark is not text";
    Entity* host = engine.scene().Find("WebRequests");
    ASSERT_NE(host, nullptr);
    EXPECT_NE(host->GetComponent<WebRequestsHost>(), nullptr);
    // Extra frames give a repeated callback the chance to show itself.
    engine.Step(3);
    EXPECT_EQ(o.successes, 1) << "exactly one callback, once";
}

TEST_F(WebRequestsTest, FailuresGoToOnErrorOnly) {
    server.Route("/missing", {.status = 404, .reason = "Not Found", .body = "nothing here"});
    // One byte over the limit: 32 shifted left by 20 is 33554432, plus 1. The test therefore also
    // fixes where the limit lies.
    server.Route("/huge", {.body = std::string((size_t{32} << 20) + 1, 'x')});
    struct Row {
        std::string url;
        const char* errorPart;
    };
    // "onnect" matches the word with either a capital or a small c. The ftp row uses the real
    // server's port, so a request that slipped through would be seen in the count at the end.
    const Row rows[] = {
        {server.Url("/missing"), "404"},
        {"http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/", "onnect"},
        {server.Url("/huge"), "larger than the limit of 32 MiB"},
        {"file:///etc/passwd", "only http and https"},
        {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/missing", "only http and https"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.url);
        // A fresh Outcome for each row keeps the counts of one request apart from the next.
        Outcome o;
        Get(r.url, o);
        ASSERT_TRUE(StepUntil([&] { return o.done(); }));
        EXPECT_EQ(o.errors, 1);
        EXPECT_EQ(o.successes, 0);
        EXPECT_NE(o.error.find(r.errorPart), std::string::npos) << o.error;
    }
    // The two are /missing and /huge; the unused port belongs to no server, and the last two rows
    // must be refused before connecting.
    EXPECT_EQ(server.requestCount(), 2) << "the refused schemes never reached the server";
}

TEST_F(WebRequestsTest, TwoRequestsInOneFrameEachReachTheirOwnCallbacks) {
    server.Text("/one", "first");
    server.Text("/two", "second");
    Outcome one, two;
    Get(server.Url("/one"), one);
    Get(server.Url("/two"), two);
    // Waits for both, since the two answers may arrive in either order and in different frames.
    ASSERT_TRUE(StepUntil([&] { return one.done() && two.done(); }));
    EXPECT_EQ(one.text, "first");
    EXPECT_EQ(two.text, "second");
    EXPECT_EQ(one.successes + two.successes, 2);
    EXPECT_EQ(engine.scene().FindAll<WebRequestsHost>().size(), 1u) << "one host serves both";
}

TEST_F(WebRequestsTest, APngBecomesATextureOfItsSize) {
    // The sides differ, so swapped width and height would be caught.
    server.Route("/picture.png", {.body = Png(7, 5), .contentType = "image/png"});
    Outcome o;
    GetTexture(server.Url("/picture.png"), o);
    ASSERT_TRUE(StepUntil([&] { return o.done(); }));
    ASSERT_EQ(o.successes, 1) << o.error;
    ASSERT_TRUE(o.texture);
    EXPECT_EQ(o.texture->width(), 7);
    EXPECT_EQ(o.texture->height(), 5);
    EXPECT_EQ(o.texture->image().GetPixel(0, 0), (Rgba8{255, 0, 0, 255}));
    // The opposite corner: for 7 x 5 pixels the last valid position is (6, 4).
    EXPECT_EQ(o.texture->image().GetPixel(6, 4), (Rgba8{0, 0, 255, 255}));
}

TEST_F(WebRequestsTest, ABodyThatIsNotAPictureIsAnError) {
    std::string png = Png(4, 4);
    std::string bomb = png;
    // The same header claiming 100000 x 100000 pixels: refused before anything is allocated.
    const unsigned char huge[8] = {0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0};
    // In a PNG file the width and height take the 8 bytes at offset 16, after the 8-byte signature
    // and the length and type of the first chunk. The replacement has the same length, so nothing
    // after it moves.
    bomb.replace(16, 8, reinterpret_cast<const char*>(huge), 8);
    server.Route("/text.png", {.body = "<html>not a picture</html>", .contentType = "image/png"});
    server.Route("/empty.png", {.body = ""});
    // Half a file still has a valid start, so this fails while decoding and not when the format is
    // recognised.
    server.Route("/cut.png", {.body = png.substr(0, png.size() / 2)});
    server.Route("/bomb.png", {.body = bomb});
    for (const char* path : {"/text.png", "/empty.png", "/cut.png", "/bomb.png"}) {
        SCOPED_TRACE(path);
        Outcome o;
        GetTexture(server.Url(path), o);
        ASSERT_TRUE(StepUntil([&] { return o.done(); }));
        EXPECT_EQ(o.errors, 1);
        EXPECT_EQ(o.successes, 0);
        EXPECT_NE(o.error.find("cannot make a texture of " + server.Url(path)), std::string::npos) << o.error;
    }
}

TEST_F(WebRequestsTest, ASceneChangeCancelsTheRequestAndANewHostServesTheNext) {
    server.Route("/hang", {.hang = true});
    server.Text("/after", "after the change");
    Outcome lost;
    Get(server.Url("/hang"), lost);
    // A Ref turns false once its component is destroyed, which lets the test ask about the host
    // after its scene is gone.
    Ref<WebRequestsHost> firstHost = WebRequests::host();
    // The request must have reached the server before the scene changes; otherwise there would be
    // no open connection whose closing could be checked.
    ASSERT_TRUE(StepUntil([&] { return server.requestCount() == 1; }));
    EXPECT_EQ(server.openConnections(), 1);

    engine.LoadSceneJson(R"({"entities": [{"name": "Empty"}]})", "Other");
    engine.Step(3);
    EXPECT_FALSE(firstHost) << "the host was an ordinary entity of the old scene";
    EXPECT_TRUE(WaitForClosedConnections()) << "the transfer was cancelled, not only forgotten";
    // These frames would deliver a late callback from the cancelled request, if there were one.
    engine.Step(3);
    EXPECT_FALSE(lost.done());

    Outcome next;
    Get(server.Url("/after"), next);
    ASSERT_TRUE(StepUntil([&] { return next.done(); }));
    EXPECT_EQ(next.text, "after the change");
    EXPECT_TRUE(WebRequests::host());
    EXPECT_FALSE(lost.done());
}

TEST_F(WebRequestsTest, AThrowingCallbackIsReportedLikeAnyCallback) {
    server.Text("/x", "x");
    bool ran = false;
    WebRequests::Get(
        server.Url("/x"), [](const std::string&) {},
        [&](const std::string&) {
            // Set before the throw, because nothing after the throw runs and the wait below
            // depends on it.
            ran = true;
            throw std::runtime_error("the caller broke");
        });
    ASSERT_TRUE(StepUntil([&] { return ran; }));
    EXPECT_TRUE(engine.log().Contains("Error in WebRequestsHost.HttpResponse on \"WebRequests\""));
    EXPECT_TRUE(engine.log().Contains("the caller broke"));
    // The frame loop goes on, and so do later requests.
    Outcome o;
    // Uses the same URL again, so the only difference from the first request is the callback that
    // does not throw.
    Get(server.Url("/x"), o);
    ASSERT_TRUE(StepUntil([&] { return o.done(); }));
    EXPECT_EQ(o.text, "x");
}

}  // namespace
}  // namespace ms
