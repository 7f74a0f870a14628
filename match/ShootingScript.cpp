/*
 * Turns trigger calls into bullets: single shots, a fan of five, big bullets, or a stream from the
 * mega gun. SwitchMode arms one mode with its ammunition; Action fires all but the mega gun,
 * limited by `recharge`, while Update runs both timers and fires the mega gun as long as
 * megaGunDown is set. Both take the muzzle and angle from ShotGeometry and pass them to Fire,
 * which raises OnBulletFired for each bullet. A mode whose count runs out clears its flag, and
 * plain shots resume.
 */
#include "match/ShootingScript.h"

#include "match/Bullet.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Direction.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"

namespace ms::match {

void ShootingScript::Fields(FieldVisitor& v) {
    v.Field("leftBackGun", leftBackGun);
    v.Field("leftFrontGun", leftFrontGun);
    v.Field("rightBackGun", rightBackGun);
    v.Field("rightFrontGun", rightFrontGun);
    v.Field("delayRight", delayRight);
    v.Field("delayLeft", delayLeft);
    v.Field("recharge", recharge);
    v.Field("bullet", bullet);
    v.Field("isRight", isRight);
    v.Field("time", time_);
    v.Field("pucanj", pucanj);
    v.Field("spreader", spreader);
    v.Field("spreaderReamining", spreaderReamining);
    v.Field("megaGun", megaGun);
    v.Field("megaGunRemainging", megaGunRemainging);
    v.Field("megaGunTime", megaGunTime);
    v.Field("megaGunDown", megaGunDown);
    v.Field("bigGun", bigGun);
    v.Field("bigGunReamining", bigGunReamining);
}

void ShootingScript::Start() { time_ = 0.0f; }

// At most one flag ends up set, and ammunition left from the previous mode is dropped.
void ShootingScript::SwitchMode(GunMode mode) {
    spreader = mode == GunMode::Spread;
    spreaderReamining = spreader ? kSpreadShots : 0;
    megaGun = mode == GunMode::Mega;
    megaGunRemainging = megaGun ? kMegaGunBullets : 0;
    bigGun = mode == GunMode::Big;
    bigGunReamining = bigGun ? kBigGunShots : 0;
}

ShootingScript::Shot ShootingScript::ShotGeometry() const {
    const Transform& back = isRight ? *rightBackGun : *leftBackGun;
    const Transform& front = isRight ? *rightFrontGun : *leftFrontGun;
    const float delay = isRight ? delayRight : delayLeft;
    const Vec3 b = back.position();
    const Vec3 f = front.position();
    // The barrel's direction runs from its back point to its front point: at 45 degrees with a
    // delay of 5, the shot leaves at 40.
    return {{f.x, f.y, 0.0f}, AngleDegrees(f.xy() - b.xy()) - delay};
}

// ShotGeometry dereferences both points of the current side; this tells whether they are set.
bool ShootingScript::HasBarrel() const { return isRight ? rightBackGun && rightFrontGun : leftBackGun && leftFrontGun; }

Entity& ShootingScript::Fire(Vec3 spawn, float angle) {
    Entity& fired = scene().Instantiate(*bullet, spawn, {0, 0, angle});
    OnBulletFired.Raise(this, {spawn, angle});
    return fired;
}

void ShootingScript::Action() {
    // Returns before the timer is touched, so `recharge` keeps counting while the mega gun is
    // armed.
    if (megaGun) return;
    if (time_ < recharge) return;
    time_ = 0.0f;
    pucanj->PlayOneShot();
    const Shot shot = ShotGeometry();
    if (spreader) {
        // The same fan of 0, ±10 and ±20 degrees, listed in the order each gun has always fired it.
        const float right[] = {0, 10, -10, -20, 20};
        const float left[] = {0, -10, 10, -20, 20};
        for (float d : isRight ? right : left) Fire(shot.muzzle, shot.angle + d);
        // One fan costs one spread shot, not five.
        if (--spreaderReamining <= 0) spreader = false;
    } else if (bigGun) {
        // The flag is set after Fire has already raised OnBulletFired.
        Fire(shot.muzzle, shot.angle).Require<Bullet>().bigBullet = true;
        if (--bigGunReamining <= 0) bigGun = false;
    } else {
        Fire(shot.muzzle, shot.angle);
    }
}

void ShootingScript::Update() {
    const float dt = engine().time().deltaTime();
    time_ += dt;
    megaGunTime += dt;
    if (megaGunDown && megaGunTime >= kMegaGunPeriod && megaGun) {
        pucanj->PlayOneShot();
        // Reset to zero rather than reduced by the period, so a long frame still yields one
        // bullet.
        megaGunTime = 0.0f;
        const Shot shot = ShotGeometry();
        Fire(shot.muzzle, shot.angle);
        if (--megaGunRemainging <= 0) megaGun = false;
    }
}

}  // namespace ms::match
