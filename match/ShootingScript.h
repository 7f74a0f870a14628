#pragma once
// The marine's guns. The direction of a shot is read from the active gun itself, from the back of its
// barrel to its muzzle. A click fires one bullet, a fan of five (spread shot) or one big bullet, at most
// once per `recharge`; with the mega gun, holding the button fires a bullet every 0.1 s instead.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace ms {
class AudioSource;
}

namespace ms::match {

/// What a click or a held button fires; pickups switch the guns between these.
enum class GunMode { Single, Spread, Mega, Big };

/// One bullet leaving the active gun: its muzzle at z = 0 and its direction in degrees.
struct BulletFiredArgs {
    Vec3 muzzle;
    float angle;
};

class ShootingScript : public Behaviour {
public:
    /// Raised for every bullet fired (five for a spread shot), after the bullet is spawned.
    Event<BulletFiredArgs> OnBulletFired{"OnBulletFired"};

    Ref<Transform> leftBackGun, leftFrontGun;
    Ref<Transform> rightBackGun, rightFrontGun;
    float delayRight = 0.0f;  ///< degrees subtracted from the right barrel's direction
    float delayLeft = 0.0f;
    float recharge = 0.3f;    ///< least seconds between two clicked shots
    Ref<Entity> bullet;       ///< the bullet template
    bool isRight = false;     ///< which gun fires; set by the marine
    Ref<AudioSource> pucanj;  ///< the shot sound
    bool spreader = false;
    int spreaderReamining = 0;
    bool megaGun = false;
    int megaGunRemainging = 0;
    float megaGunTime = 0.0f;
    bool megaGunDown = false;  ///< the shoot button is held
    bool bigGun = false;
    int bigGunReamining = 0;

    static constexpr float kMegaGunPeriod = 0.1f;
    static constexpr int kSpreadShots = 10;
    static constexpr int kMegaGunBullets = 50;
    static constexpr int kBigGunShots = 10;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    /// A click of the shoot button.
    void Action();
    /// The shoot button went down / came up.
    void MegaGunDown() { megaGunDown = true; }
    void MegaGunUp() { megaGunDown = false; }
    /// Switches on exactly one mode with its full count and clears the others with theirs.
    void SwitchMode(GunMode mode);

    float time() const { return time_; }

    /// Where a shot of the active gun (`isRight`) starts and which way it flies.
    struct Shot {
        Vec3 muzzle;  ///< the muzzle's world position at z = 0
        float angle;  ///< degrees: the barrel's direction, back to muzzle, less the gun's delay (not wrapped)
    };
    /// The geometry every shot of the active gun takes; throws MissingReference when a barrel end is unset.
    Shot ShotGeometry() const;
    /// Both ends of the active gun's barrel are there, so ShotGeometry does not throw.
    bool HasBarrel() const;

private:
    Entity& Fire(Vec3 spawn, float angle);

    float time_ = 0.0f;
};

}  // namespace ms::match
