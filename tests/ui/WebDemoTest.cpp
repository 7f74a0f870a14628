// The Web scene as a player meets it: our own page served locally, a dead server, a reload.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Files.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiImage.h"
#include "tests/support/Harness.h"
#include "tests/support/LocalHttpServer.h"
#include "ui/WebDemo.h"

namespace ms {
namespace {

using Clock = std::chrono::steady_clock;

/// Fails the test for any line that reports a problem: only the scene's own load line is expected.
void ExpectCleanLog(const CaptureSink& log) {
    // Each line is checked on its own, so one failing message does not hide the others.
    for (const std::string& line : log.lines)
        EXPECT_TRUE(line.starts_with("Scene ") && line.find(" loaded: ") != std::string::npos) << line;
}

// Repeats a whole string, which std::string's fill constructor cannot do as it takes a single
// char; the two-byte character further down needs this. A count of zero or less gives an empty
// string.
std::string Repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

class WebDemoTest : public ::testing::Test {
protected:
    void Open(const std::string& textUrl, const std::string& imageUrl) {
        std::string error;
        ASSERT_TRUE(engine.engine().LoadSceneNow("Web", &error)) << error;
        demo = engine.Find("Web").GetComponent<WebDemo>();
        ASSERT_NE(demo, nullptr);
        // Must come before the URLs are replaced, or the check of the scene's default would
        // compare the test's own URL.
        defaultTextUrl = demo->textUrl;
        // Before the first frame, whose Start sends the requests.
        demo->textUrl = textUrl;
        demo->imageUrl = imageUrl;
    }
    // Waits for both answers, so one quick failure does not end it while the other request is
    // running. Callers wrap it in ASSERT_TRUE, which turns a timeout into a test failure before
    // any half-finished state is checked.
    bool StepUntilAnswered() {
        auto end = Clock::now() + std::chrono::seconds(10);
        while (demo->textState() == "waiting" || demo->imageState() == "waiting") {
            if (Clock::now() > end) return false;
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    Text& Status() { return *engine.Find("UI/Status").GetComponent<Text>(); }

    // Declared before the engine so that it is destroyed after it, and requests in flight never
    // outlive the server they talk to.
    test::LocalHttpServer server;
    test::TestEngine engine;
    WebDemo* demo = nullptr;
    std::string defaultTextUrl;
};

TEST_F(WebDemoTest, ShowsOurOwnPageAsTheServeScriptServesIt) {
    // The files that scripts/serve-web serves, served here the same way.
    auto page = test::AssetsDir() / "web";
    server.Route("/hello.txt", {.body = ReadFile(page / "hello.txt").value_or("")});
    server.Route("/mothership.png",
                 {.body = ReadFile(page / "mothership.png").value_or(""), .contentType = "image/png"});
    Open(server.Url("/hello.txt"), server.Url("/mothership.png"));
    EXPECT_EQ(defaultTextUrl, "http://127.0.0.1:8765/hello.txt") << "the scene asks for the served page by default";
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(demo->textState(), "shown");
    EXPECT_EQ(demo->imageState(), "shown");
    EXPECT_NE(engine.Find("UI/TextPanel/Body").GetComponent<Text>()->text.find("Mothership's own web page"),
              std::string::npos);
    UiImage* picture = engine.Find("UI/PicturePanel/Picture").GetComponent<UiImage>();
    EXPECT_TRUE(picture->enabled());
    // A fatal check, because the next line follows the sprite pointer.
    ASSERT_TRUE(picture->sprite);
    EXPECT_EQ(picture->sprite->texture->width(), 384);
    EXPECT_EQ(Status().text.find("Could not"), std::string::npos) << Status().text;
    ExpectCleanLog(engine.log());
}

TEST_F(WebDemoTest, WithoutTheServerTheErrorIsShownClearly) {
    // Nothing listens on this port, so both requests fail at the connection and no HTTP status is
    // involved.
    std::string dead = "http://127.0.0.1:" + std::to_string(test::LocalHttpServer::UnusedPort());
    Open(dead + "/hello.txt", dead + "/mothership.png");
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_TRUE(demo->textState().starts_with("failed: ")) << demo->textState();
    EXPECT_TRUE(demo->imageState().starts_with("failed: ")) << demo->imageState();
    const std::string& shown = Status().text;
    EXPECT_NE(shown.find("Could not fetch the text from " + dead + "/hello.txt"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Could not fetch the picture"), std::string::npos) << shown;
    EXPECT_NE(shown.find("scripts/serve-web"), std::string::npos) << shown;
    EXPECT_GT(Status().color.r, Status().color.g) << "errors are drawn in red";
    EXPECT_FALSE(engine.Find("UI/PicturePanel/Picture").GetComponent<UiImage>()->enabled());
}

TEST_F(WebDemoTest, ReloadFetchesAgain) {
    server.Text("/t", "first");
    // The picture plays no part in the reload, but StepUntilAnswered waits for it too; a 404
    // settles it quickly.
    server.Route("/p", {.status = 404, .reason = "Not Found"});
    Open(server.Url("/t"), server.Url("/p"));
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_TRUE(demo->imageState().find("404") != std::string::npos) << demo->imageState();
    server.Text("/t", "second");
    engine.PlayScript("0 key down R\n1 key up R\n");
    engine.Step(2);
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(engine.Find("UI/TextPanel/Body").GetComponent<Text>()->text, "second");
}

// The first round sends a deliberately wrong URL and the second a right one, so both the typing
// and the fetch on Enter are checked twice.
TEST_F(WebDemoTest, AUrlTypedIntoAFieldIsFetchedOnEnter) {
    server.Text("/first", "first");
    server.Text("/typed", "typed text, with an r in it");
    server.Route("/none.png", {.status = 404, .reason = "Not Found"});
    Open(server.Url("/first"), server.Url("/none.png"));
    ASSERT_TRUE(StepUntilAnswered());
    TextField& field = *engine.Find("UI/TextUrl").GetComponent<TextField>();
    EXPECT_EQ(field.text, server.Url("/first")) << "the fields show the URLs in use";
    // The click gives the field focus and the typed URL replaces the one it held. The R key is
    // then pressed while the field has focus, and only "type r" adds a letter, so the field ends
    // as "/typed" plus one "r".
    engine.PlayScript("0 click UI/TextUrl\n1 type " + server.Url("/typed") +
                      "\n2 key down R\n3 key up R\n4 type r\n5 key down Enter\n6 key up Enter\n");
    // The script uses frames 0 to 6, so eight steps play all of it, and Enter has started the new
    // request before the wait below looks at the states.
    engine.Step(8);
    EXPECT_EQ(field.text, server.Url("/typed") + "r") << "R typed into the field is text, not a reload";
    EXPECT_EQ(demo->textUrl, server.Url("/typed") + "r");
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_NE(demo->textState().find("404"), std::string::npos) << "/typedr does not exist: " << demo->textState();

    // Typing replaces the earlier "/typedr" again. If it were appended instead, the URL would have
    // no route and the page text would not arrive.
    engine.PlayScript("0 click UI/TextUrl\n1 type " + server.Url("/typed") + "\n2 key down Enter\n3 key up Enter\n");
    engine.Step(5);
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(engine.Find("UI/TextPanel/Body").GetComponent<Text>()->text, "typed text, with an r in it");
}

// No frame is stepped here, so Start never runs and the two URLs are never requested; ShowText is
// called directly with each page.
TEST_F(WebDemoTest, ALongPageShowsItsFirst4000BytesAndAtMost40Lines) {
    // The label draws every line into one texture: a page of thousands of short lines once made one of
    // 40000 pixels by 600 (found by fuzzing the bodies; over a second per frame under the sanitizers).
    Open("http://127.0.0.1:1/none.txt", "http://127.0.0.1:1/none.png");
    struct Case {
        const char* what;
        std::string page;
        std::string shown;
    };
    std::string lines;
    for (int i = 0; i < 2000; ++i) lines += "L" + std::to_string(i) + "\n";
    // Everything before "L40" is L0 to L39, which is exactly 40 lines. The newline in the search
    // keeps it from matching "L400".
    const std::string forty = lines.substr(0, lines.find("L40\n"));
    // A page at the limit is left whole, its final newline not counting as another line, while a
    // cut page ends in "\n..." on top of the limit. In the last row "a" and 1999 two-byte
    // characters make 3999 bytes; the next character would need bytes 4000 and 4001, so it is
    // dropped whole.
    const std::vector<Case> cases = {
        {"a short page whole", "one\ntwo\n", "one\ntwo\n"},
        {"40 lines whole", forty, forty},
        {"2000 lines: the first 40", lines, forty.substr(0, forty.size() - 1) + "\n..."},
        {"a long line: 4000 bytes", std::string(5000, 'x'), std::string(4000, 'x') + "\n..."},
        {"not cut inside a character", "a" + Repeated("\xC3\xA9", 2100), "a" + Repeated("\xC3\xA9", 1999) + "\n..."},
    };
    // All cases go through the same label, so each call must also replace what the one before it
    // left there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        demo->ShowText(c.page);
        EXPECT_EQ(engine.Find("UI/TextPanel/Body").GetComponent<Text>()->text, c.shown);
    }
}

}  // namespace
}  // namespace ms
