#pragma once
// The Web scene: fetches a text and a picture through WebRequests from the URLs in its scene data (by
// default the page that scripts/serve-web serves on this machine) and shows them; a failure is shown in
// `statusText` with its reason. R (or the Reload button) fetches both again. The two URL fields show the
// URLs; Enter in one fetches from what is typed there.

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {

class Text;
class Texture;
class TextField;
class UiImage;

class WebDemo final : public Behaviour {
public:
    std::string textUrl = "http://127.0.0.1:8765/hello.txt";
    std::string imageUrl = "http://127.0.0.1:8765/mothership.png";
    Ref<Text> bodyText;
    Ref<Text> statusText;
    Ref<Text> urlText;
    Ref<UiImage> picture;
    Ref<TextField> textUrlField;
    Ref<TextField> imageUrlField;
    /// The largest size the picture is shown at, in UI units; it keeps its proportions inside.
    Vec2 pictureBox{420.0f, 260.0f};

    /// Starts both requests again.
    void Reload();
    /// Takes the URLs typed into the two fields and fetches from them.
    void FetchTypedUrls();
    /// Shows a fetched text in `bodyText` (its start, when it is long).
    void ShowText(const std::string& text);
    /// Shows a fetched picture in `picture`, as large as `pictureBox` allows with its proportions kept.
    void ShowPicture(std::shared_ptr<Texture> texture);
    /// "waiting", "shown" or "failed: REASON", for each of the two requests.
    const std::string& textState() const { return textState_; }
    const std::string& imageState() const { return imageState_; }

    void Start() override;
    void Update() override;
    void Fields(FieldVisitor& v) override;

private:
    void ShowStatus();

    std::string textState_ = "waiting";
    std::string imageState_ = "waiting";
    int generation_ = 0;  ///< answers to an earlier Reload are ignored
};

}  // namespace ms
