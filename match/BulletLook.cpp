#include "match/BulletLook.h"

#include "match/Bullet.h"
#include "platform/core/FieldVisitor.h"

namespace ms::match {

void BulletLook::Fields(FieldVisitor& v) {
    v.Field("bullet", bullet);
    v.Field("normalArt", normalArt);
    v.Field("bigArt", bigArt);
}

void BulletLook::Update() {
    // The guns set bigBullet right after the spawn, before the bullet's first frame.
    const bool big = bullet->bigBullet;
    if (bigArt->activeSelf() != big) bigArt->SetActive(big);
    if (normalArt->activeSelf() == big) normalArt->SetActive(!big);
}

}  // namespace ms::match
