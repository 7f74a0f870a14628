/*
 * Sends GET requests through the engine's net system on behalf of a host behaviour in the scene,
 * and turns each response into one callback. Both request methods first call Init, which reuses
 * the current host or makes a new one, then hand that host to the net system as the request's
 * owner. Failures in transport and in image decoding both arrive through onError.
 */
#include "ui/WebRequests.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/net/NetSystem.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace ms {

Ref<WebRequestsHost> WebRequests::webRequestsHost;

namespace {

Engine& RunningEngine() {
    Engine* engine = Engine::FindRunning();
    if (!engine) throw std::logic_error("WebRequests is used while no engine is running");
    return *engine;
}

}  // namespace

std::string WebRequests::BodyText(std::string body) {
    // The mark is three bytes long and only counts at the very start.
    if (body.starts_with("\xEF\xBB\xBF")) body.erase(0, 3);
    return body;
}

std::shared_ptr<Texture> WebRequests::BodyTexture(std::string_view body, const std::string& url, std::string* error) {
    std::string why;
    Image image = Image::Decode(body, &why);
    // An empty image is how a failed decode shows; `error` may be null when the caller does not
    // need the reason.
    if (image.empty()) {
        if (error) *error = "cannot make a texture of " + url + ": " + why;
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(image), url);
}

void WebRequests::Init() {
    Engine& engine = RunningEngine();
    // A host already marked for destruction is replaced too, since requests given to it would be
    // cancelled along with it.
    WebRequestsHost* current = webRequestsHost.Get();
    // A host of an engine that is no longer the running one (tests run several) does not count.
    if (current && !current->IsDestroyRequested() && &current->engine() == &engine) return;
    Entity& entity = engine.scene().CreateEntity("WebRequests");
    webRequestsHost = Ref<WebRequestsHost>(entity.AddComponent<WebRequestsHost>());
}

void WebRequests::Get(const std::string& url, ErrorCallback onError, TextCallback onSuccess) {
    Init();
    NetSystem& net = RunningEngine().Get<NetSystem>();
    net.Get(HttpRequest{.url = url}, webRequestsHost,
            [onError = std::move(onError), onSuccess = std::move(onSuccess)](HttpResponse response) {
                if (!response.ok) return onError(response.error);
                // The response is the callback's own copy, so its body can be moved out instead of
                // copied.
                onSuccess(BodyText(std::move(response.body)));
            });
}

void WebRequests::GetTexture(const std::string& url, ErrorCallback onError, TextureCallback onSuccess) {
    Init();
    NetSystem& net = RunningEngine().Get<NetSystem>();
    net.Get(HttpRequest{.url = url}, webRequestsHost,
            [onError = std::move(onError), onSuccess = std::move(onSuccess)](HttpResponse response) {
                if (!response.ok) return onError(response.error);
                std::string why;
                std::shared_ptr<Texture> texture = BodyTexture(response.body, response.url, &why);
                // A successful download can still end in onError, when its bytes do not decode as
                // an image.
                if (!texture) return onError(why);
                onSuccess(std::move(texture));
            });
}

}  // namespace ms
