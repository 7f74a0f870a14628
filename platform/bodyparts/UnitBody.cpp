/*
 * Binds once to the "Body" child and its components, then hands each mesh on and re-sorts the
 * renderer by height. The components are looked up through their references on each call, and a
 * step whose component is missing is skipped.
 */
#include "platform/bodyparts/UnitBody.h"

#include <cmath>

#include "platform/core/Entity.h"

namespace ms {

UnitBody::UnitBody(Transform& unitTransform, std::shared_ptr<Material> spriteSheet) {
    Transform* body = unitTransform.Find("Body");
    if (!body)
        throw MissingReference("no child \"Body\" under " + unitTransform.entity().Path() + " to draw the unit into");
    body_ = body;
    Entity& e = body->entity();
    MeshFilter* filter = e.GetComponent<MeshFilter>();
    filter_ = filter ? filter : &e.AddComponent<MeshFilter>();
    renderer_ = e.GetComponent<MeshRenderer>();
    if (spriteSheet && renderer_) renderer_->SetSharedMaterial(std::move(spriteSheet));
    if (renderer_) baseOrder_ = renderer_->sortingOrder;
}

void UnitBody::ReceiveMesh(const std::shared_ptr<Mesh>& mesh) {
    if (MeshFilter* f = filter_.Get(); f && f->sharedMesh() != mesh) f->SetSharedMesh(mesh);
    if (!sortByHeight_) return;
    MeshRenderer* r = renderer_.Get();
    Transform* t = body_.Get();
    if (r && t) {
        float y = t->position().y;
        // Floor rounds downwards below zero too: with a base order of 10, a height of 2.5 gives 8
        // and -2.5 gives 13. The bounds on y keep the cast to int defined.
        if (std::isfinite(y) && std::abs(y) < 1e6f) r->sortingOrder = baseOrder_ - static_cast<int>(std::floor(y));
    }
}

Vec3 UnitBody::LocalToWorld(Vec3 local) const {
    Transform* t = body_.Get();
    return t ? t->TransformPoint(local) : local;
}

}  // namespace ms
