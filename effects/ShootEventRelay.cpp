/*
 * Turns the guns' OnBulletFired into the OnShoot of whichever arm is active. Relay picks the arm
 * and its back gun from isRight, and ShotEnd works out the end point with a raycast at the moment
 * of firing, so it does not follow the bullet itself.
 */
#include "effects/ShootEventRelay.h"

#include "match/PlayerAimWeapon.h"
#include "match/ShootingScript.h"
#include "platform/core/Direction.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/KitMath.h"
#include "platform/physics2d/Physics2D.h"

namespace ms::effects {

void ShootEventRelay::Fields(FieldVisitor& v) {
    v.Field("shootingScript", shootingScript);
    v.Field("left", left);
    v.Field("right", right);
    v.Field("range", range);
    v.Field("shotsRelayed", shotsRelayed);
}

void ShootEventRelay::Start() {
    shootingScript->OnBulletFired.Subscribe(*this,
                                            [this](Object*, const match::BulletFiredArgs& shot) { Relay(shot); });
}

Vec3 ShootEventRelay::ShotEnd(Vec3 muzzle, float angle) const {
    const Vec3 direction = kit::VectorFromAngle(angle);
    // What the bullet would hit: the layers its own layer collides with, less the marine's.
    const Physics2D& physics = engine().Get<Physics2D>();
    // With no bullet set, layer 0 stands in for its layer.
    const int bulletLayer = shootingScript->bullet ? shootingScript->bullet->layer() : 0;
    LayerMask mask = 0;
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (!physics.GetIgnoreLayerCollision(bulletLayer, layer)) mask |= LayerBit(layer);
    mask &= ~LayerBit(shootingScript->entity().layer());
    // Layers outside the default raycast set do not stop the ray, even when the bullet collides
    // with them.
    mask &= kDefaultRaycastLayers;
    if (auto hit = physics.Raycast(muzzle.xy(), direction.xy(), range, mask))
        return {hit->point.x, hit->point.y, muzzle.z};
    // Nothing hit: with range 12, a shot at 0 degrees from (2, 1) ends at (14, 1).
    return muzzle + direction * range;
}

void ShootEventRelay::Relay(const match::BulletFiredArgs& shot) {
    match::ShootingScript& guns = *shootingScript;
    match::PlayerAimWeapon& arm = guns.isRight ? *right : *left;
    const Transform& back = guns.isRight ? *guns.rightBackGun : *guns.leftBackGun;
    const Vec3 b = back.position();
    // Counted before the raise, so listeners already see this shot included.
    ++shotsRelayed;
    arm.OnShoot.Raise(&arm, {shot.muzzle, ShotEnd(shot.muzzle, shot.angle), {b.x, b.y, 0.0f}});
}

}  // namespace ms::effects
