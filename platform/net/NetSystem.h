#pragma once
// The engine's networking: one HttpClient polled once per frame, after the every-frame callbacks and the
// routines, so response callbacks run in the frame loop where they may touch game state freely. A request
// is owned by a component or entity; when its owner is destroyed (a scene change destroys them all) the
// transfer is cancelled and nothing is called.

#include "platform/core/Subsystem.h"
#include "platform/net/HttpClient.h"

namespace ms {

class Engine;

class NetSystem final : public Subsystem {
public:
    explicit NetSystem(Engine& engine);

    /// Starts a GET owned by `owner`; `done` runs in a later frame unless the owner is gone by then.
    /// Exceptions thrown by `done` are reported like those of any callback of the owner.
    HttpTransferId Get(HttpRequest request, Ref<Object> owner, HttpClient::Callback done) {
        return client_.Get(std::move(request), std::move(owner), std::move(done));
    }
    HttpClient& client() { return client_; }

    void Animate(float dt) override;
    void OnSceneLoaded() override;
    void OnShutdown() override;

private:
    HttpClient client_;
};

}  // namespace ms
