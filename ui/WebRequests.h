#pragma once
// HTTP GET for any behaviour, as text or as a texture, without blocking the game. Each call returns at
// once; exactly one of its two callbacks runs later, in the frame loop, unless the host entity is destroyed
// first (a scene change), which cancels the request and calls neither. Only http and https URLs are
// fetched; a body larger than 32 MiB, a dead host (10 s to connect) and a texture body that is not an
// image end in onError with a text that says so.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "ui/WebRequestsHost.h"

namespace ms {

class Texture;

class WebRequests {
public:
    using ErrorCallback = std::function<void(const std::string& error)>;
    using TextCallback = std::function<void(const std::string& text)>;
    using TextureCallback = std::function<void(std::shared_ptr<Texture> texture)>;

    /// Makes sure the running engine's scene has a host: a new "WebRequests" entity when there is none.
    static void Init();
    /// Fetches `url`; `onSuccess` gets the body as text, `onError` the reason for any failure.
    static void Get(const std::string& url, ErrorCallback onError, TextCallback onSuccess);
    /// Fetches `url` and decodes the body as an image; `onSuccess` gets it as a texture named by the URL.
    static void GetTexture(const std::string& url, ErrorCallback onError, TextureCallback onSuccess);

    /// A body as the text callbacks get it: the bytes as they came, less a UTF-8 byte order mark.
    static std::string BodyText(std::string body);
    /// A body decoded as an image into a texture named `url`; nullptr, with the reason in `error`, when it
    /// is not an image the game can show.
    static std::shared_ptr<Texture> BodyTexture(std::string_view body, const std::string& url, std::string* error);

    /// The current host; empty before the first request and after its entity was destroyed.
    static Ref<WebRequestsHost> host() { return webRequestsHost; }

private:
    static Ref<WebRequestsHost> webRequestsHost;
};

}  // namespace ms
