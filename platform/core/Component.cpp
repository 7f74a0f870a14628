/*
 * Reaches the scene and the engine through the owning entity, so these calls need entity_ to be
 * set.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace ms {

Transform& Component::transform() const { return entity_->transform(); }
Scene& Component::scene() const { return entity_->scene(); }
Engine& Component::engine() const { return entity_->scene().engine(); }

std::string_view Component::TypeName() const { return engine().types().NameOf(*this); }

// Before creation or under an inactive entity only the flag changes. Otherwise the scene is told,
// after the flag is stored, so IsActiveAndEnabled already sees the new value.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!created_ || !entity_->IsActiveInHierarchy()) return;
    if (enabled)
        scene().GoLive(*this);
    else
        scene().GoDormant(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && live_ && entity_->IsActiveInHierarchy(); }

void Component::Destroy() { scene().Destroy(*this); }

}  // namespace ms
