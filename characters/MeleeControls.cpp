#include "characters/MeleeControls.h"

#include "platform/core/Entity.h"
#include "platform/render/MeshRenderer.h"

namespace ms::characters {

Vec3 TopDownMoveInput(const Input& input) {
    Vec3 v;
    // The later test wins, so holding both keys of an axis goes down or right.
    if (input.GetKey(Key::W) || input.GetKey(Key::Up)) v.y = 1.0f;
    if (input.GetKey(Key::S) || input.GetKey(Key::Down)) v.y = -1.0f;
    if (input.GetKey(Key::A) || input.GetKey(Key::Left)) v.x = -1.0f;
    if (input.GetKey(Key::D) || input.GetKey(Key::Right)) v.x = 1.0f;
    return v;
}

std::shared_ptr<Material> BodyMaterial(Transform& character) {
    Transform* body = character.Find("Body");
    if (!body) throw MissingReference("no child \"Body\" under " + character.entity().Path() + " to tint");
    MeshRenderer& renderer = body->entity().Require<MeshRenderer>();
    renderer.material();  // makes the renderer's own copy, so that a flash tints this character only
    return renderer.sharedMaterial();
}

}  // namespace ms::characters
