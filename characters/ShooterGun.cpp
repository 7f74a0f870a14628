#include "characters/ShooterGun.h"

#include "characters/Enemy.h"
#include "characters/EnemyAim.h"
#include "characters/PlayerAim.h"
#include "characters/ShotReach.h"
#include "effects/WeaponTracer.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/CameraShake.h"
#include "platform/kit/MuzzleFlash.h"

namespace ms::characters {

void ShooterGun::Fields(FieldVisitor& v) {
    v.Field("shakeIntensity", shakeIntensity);
    v.Field("shakeSeconds", shakeSeconds);
    if (v.IsReading()) return;
    v.Field("shotsFired", shotsFired);
    v.Field("hits", hits);
}

void ShooterGun::OnCreate() {
    player_ = &Require<PlayerAim>();
    Require<CharacterAim_Base>().OnShoot.Subscribe(
        *this, [this](CharacterAim_Base*, const CharacterAim_Base::OnShootEventArgs& e) { PlayerBase_OnShoot(e); });
}

void ShooterGun::PlayerBase_OnShoot(const CharacterAim_Base::OnShootEventArgs& e) {
    ++shotsFired;
    kit::MuzzleFlash::Show(engine(), e.gunEndPointPosition, e.shootPosition - e.gunEndPointPosition);
    effects::WeaponTracer::Create(e.gunEndPointPosition, e.shootPosition);
    kit::CameraShake::Shake(engine(), shakeIntensity, shakeSeconds);

    // The shot ends one unit past the first collider it met, so a line along it finds that collider again.
    Entity* reached = ShotReach(engine(), entity(), e.gunEndPointPosition, e.shootPosition);
    if (!reached) return;
    PlayerAim& player = *player_;
    // A body already dying this frame takes no second hit: it would fly off twice.
    if (Enemy* enemy = reached->GetComponent<Enemy>(); enemy && !enemy->IsDead()) {
        ++hits;
        enemy->Damage(static_cast<Enemy::IEnemyTargetable&>(player));
    } else if (EnemyAim* aiming = reached->GetComponent<EnemyAim>(); aiming && !aiming->IsDead()) {
        ++hits;
        aiming->Damage(static_cast<EnemyAim::IEnemyTargetable&>(player));
    }
}

}  // namespace ms::characters
