/*
 * Runs a text fetch and a picture fetch side by side and reduces each to a state string, from
 * which ShowStatus rebuilds the whole status message. Start, the R key and the typed URLs all lead
 * to Reload, which raises a counter and sends both requests. The answers come back later through
 * callbacks that touch the scene only while the counter they captured is still the current one.
 * Either fetch can therefore finish first, or fail, without affecting the other.
 */
#include "ui/WebDemo.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiImage.h"
#include "ui/WebRequests.h"

namespace ms {
namespace {

// A page can be any size; the panel shows its start. Lines are counted too: the label draws every line
// into one texture, and 2000 short lines of a 4000-byte page made it 40000 pixels tall (100 MB) for a
// panel that shows about twenty.
constexpr size_t kShownTextBytes = 4000;
constexpr size_t kShownLines = 40;

// Cuts at the byte limit or at the 40th newline, whichever comes first, and marks the cut with a
// last line of dots. For 50 lines of "a" (100 bytes) the 40th newline is at index 79, so the first
// 79 bytes stay, which is 40 full lines.
std::string Shortened(std::string text) {
    size_t cut = std::min(text.size(), kShownTextBytes);
    size_t newline = 0;
    // The first search starts at 0 and later ones just past the last newline found; otherwise the
    // same newline would be found again. With fewer than 40 newlines the result is npos and only
    // the byte limit applies.
    for (size_t lines = 0; lines < kShownLines && newline != std::string::npos && newline < cut; ++lines)
        newline = text.find('\n', newline + (lines > 0 ? 1 : 0));
    // A newline that ends the text has nothing after it to hide, so exactly 40 lines with a final
    // newline are returned whole.
    if (newline != std::string::npos && newline < cut && newline + 1 < text.size()) cut = newline;
    // Past this check `cut` is a valid index, which the loop below relies on when it reads
    // text[cut].
    if (cut == text.size()) return text;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 character
    return text.substr(0, cut) + "\n...";
}

const Color kFine{0.75f, 0.95f, 0.8f, 1};
const Color kFailed{1.0f, 0.45f, 0.4f, 1};

}  // namespace

void WebDemo::Start() {
    if (urlText) urlText->SetText("Text: " + textUrl + "\nPicture: " + imageUrl);
    if (TextField* f = textUrlField.Get()) f->SetText(textUrl);
    if (TextField* f = imageUrlField.Get()) f->SetText(imageUrl);
    Reload();
}

void WebDemo::Update() {
    // An R typed into a URL field is part of the URL.
    if (engine().input().GetKeyDown(Key::R) && !TextField::IsTyping(engine())) Reload();
}

void WebDemo::FetchTypedUrls() {
    // A missing field leaves its URL as it was.
    if (TextField* f = textUrlField.Get()) textUrl = f->text;
    if (TextField* f = imageUrlField.Get()) imageUrl = f->text;
    if (urlText) urlText->SetText("Text: " + textUrl + "\nPicture: " + imageUrl);
    Reload();
}

void WebDemo::Reload() {
    // Raised before the requests go out, so every answer still on its way from an earlier call is
    // out of date from here on.
    const int generation = ++generation_;
    textState_ = imageState_ = "waiting";
    // The old picture is hidden until ShowPicture enables it again; the old body text stays until
    // new text arrives.
    if (picture) picture->SetEnabled(false);
    ShowStatus();
    // The callbacks may outlive this behaviour (the host lives on when only this entity goes).
    Ref<WebDemo> self(this);
    // Gives the behaviour only if it still exists and no newer Reload has begun. After two quick
    // reloads the counter is 2, so an answer that captured 1 gets nullptr and is dropped.
    auto current = [self, generation]() -> WebDemo* {
        WebDemo* demo = self.Get();
        return demo && demo->generation_ == generation ? demo : nullptr;
    };
    WebRequests::Get(
        textUrl,
        [current](const std::string& error) {
            if (WebDemo* d = current()) {
                d->textState_ = "failed: " + error;
                d->ShowStatus();
            }
        },
        [current](const std::string& text) {
            if (WebDemo* d = current()) d->ShowText(text);
        });
    WebRequests::GetTexture(
        imageUrl,
        [current](const std::string& error) {
            if (WebDemo* d = current()) {
                d->imageState_ = "failed: " + error;
                d->ShowStatus();
            }
        },
        [current](std::shared_ptr<Texture> texture) {
            if (WebDemo* d = current()) d->ShowPicture(std::move(texture));
        });
}

void WebDemo::ShowText(const std::string& text) {
    textState_ = "shown";
    if (bodyText) bodyText->SetText(Shortened(text));
    ShowStatus();
}

void WebDemo::ShowPicture(std::shared_ptr<Texture> texture) {
    imageState_ = "shown";
    if (UiImage* image = picture.Get()) {
        // The smaller ratio makes both sides fit: an 840 by 260 picture in the 420 by 260 box gets
        // min(0.5, 1) = 0.5 and is shown at 420 by 130. Pictures smaller than the box are
        // enlarged.
        float scale = std::min(pictureBox.x / static_cast<float>(texture->width()),
                               pictureBox.y / static_cast<float>(texture->height()));
        if (RectTransform* rect = image->entity().GetComponent<RectTransform>())
            rect->SetSize({texture->width() * scale, texture->height() * scale});
        // The texture is moved away here, so its width and height must be read before this.
        image->SetSprite(Sprite::Whole(std::move(texture)));
        image->SetEnabled(true);
    }
    ShowStatus();
}

void WebDemo::ShowStatus() {
    if (!statusText) return;
    bool failed = textState_.starts_with("failed") || imageState_.starts_with("failed");
    std::string text;
    // Adds nothing for a "shown" state. Any state other than "waiting" and "shown" is taken as a
    // failure, and substr(8) drops its "failed: " prefix; a new state shorter than 8 characters
    // would make substr throw.
    auto line = [&](const std::string& what, const std::string& url, const std::string& state) {
        if (state == "waiting")
            text += "Fetching " + what + " from " + url + " ...\n";
        else if (state != "shown")
            text += "Could not fetch the " + what + " from " + url + ":\n    " + state.substr(8) + "\n";
    };
    line("text", textUrl, textState_);
    line("picture", imageUrl, imageState_);
    // The text is empty only when both states are "shown"; while one fetch still waits, just its
    // own line appears.
    if (failed)
        text += "Is the page served? Run scripts/serve-web in a terminal, then press R to try again.";
    else if (text.empty())
        text = "Both fetched. R fetches them again, or click a URL above, type another and press Enter.";
    statusText->SetText(text);
    statusText->color = failed ? kFailed : kFine;
}

void WebDemo::Fields(FieldVisitor& v) {
    v.Field("textUrl", textUrl);
    v.Field("imageUrl", imageUrl);
    v.Field("bodyText", bodyText);
    v.Field("statusText", statusText);
    v.Field("urlText", urlText);
    v.Field("picture", picture);
    v.Field("textUrlField", textUrlField);
    v.Field("imageUrlField", imageUrlField);
    v.Field("pictureBox", pictureBox);
    v.Field("textState", textState_);
    v.Field("imageState", imageState_);
}

}  // namespace ms
