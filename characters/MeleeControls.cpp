#include "characters/MeleeControls.h"

#include <string>

#include "platform/bodyparts/KitEnemy.h"
#include "platform/core/Entity.h"
#include "platform/render/MeshRenderer.h"

namespace ms::characters {

namespace {
constexpr float kTintFadePerSecond = 6.0f;
constexpr float kAimAhead = 4.0f;  // the enemy lookup centres this far along the aim
constexpr float kEnemyLookupRange = 20.0f;
constexpr float kStandOff = 12.0f;  // a dash stops this far short of the enemy
constexpr float kLunge = 4.0f;

void WriteTint(const std::shared_ptr<Material>& material, Color tintColor, const Component& owner) {
    if (!material)
        throw MissingReference(std::string(owner.TypeName()) + " on " + owner.entity().Path() +
                               " has no \"Body\" material to tint");
    material->SetColor("_Tint", tintColor);
}
}  // namespace

Strike DashOrLunge(Transform& character, Vec3 aimPoint) {
    Strike strike;
    Vec3 position = character.position();
    Vec3 d = (aimPoint - position).Normalized();
    if (KitEnemy* enemy = KitEnemy::GetClosestEnemy(position + d * kAimAhead, kEnemyLookupRange)) {
        strike.hitEnemy = true;
        Vec3 enemyPosition = enemy->GetPosition();
        d = (enemyPosition - position).Normalized();
        character.SetPosition(enemyPosition - d * kStandOff);
    } else {
        character.Translate(d * kLunge);
    }
    strike.direction = d;
    return strike;
}

void StartDamageFlash(const std::shared_ptr<Material>& material, Color& tintColor, const Component& owner) {
    tintColor = {1.0f, 0.0f, 0.0f, 1.0f};
    WriteTint(material, tintColor, owner);
}

void FadeDamageFlash(const std::shared_ptr<Material>& material, Color& tintColor, float dt, const Component& owner) {
    if (!(tintColor.a > 0.0f)) return;
    tintColor.a -= kTintFadePerSecond * dt;
    WriteTint(material, tintColor, owner);
}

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
