#include "platform/net/NetSystem.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace ms {

NetSystem::NetSystem(Engine& engine) : Subsystem(engine) {
    client_.SetErrorReporter([this](Object* owner, std::exception_ptr error) {
        if (auto* component = dynamic_cast<Component*>(owner)) {
            component->scene().ReportError(*component, "HttpResponse", error);
            return;
        }
        std::string cause = "an unknown exception";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            cause = e.what();
        } catch (...) {
        }
        std::string where;
        if (auto* entity = dynamic_cast<Entity*>(owner)) where = " of \"" + entity->Path() + "\"";
        this->engine().log().Write("Error in an HTTP response callback" + where + ": " + cause);
    });
}

// The slot after the every-frame callbacks and the routines: a response is seen where a routine waiting
// for it would have resumed, before the late-frame callbacks and drawing.
void NetSystem::Animate(float) { client_.Poll(); }

// A scene change has destroyed the old scene's owners: end their transfers now rather than next frame.
void NetSystem::OnSceneLoaded() { client_.DropOrphans(); }

void NetSystem::OnShutdown() { client_.CancelAll(); }

}  // namespace ms
