#pragma once
// The Shooter arena's game: waves of chasing and aiming enemies come in through the four gates of the
// walled arena and are given the player as their target; a wave is bigger than the one before, and the
// next one starts a little after the last enemy of a wave has died. The chasing enemies' strikes hurt the
// player through the target the game hands them, unless it has got out of reach by the time the blow
// lands. Characters are kept inside the arena and out of its walls and apart from each other. When the
// player dies the enemies lose their target and the arena restarts after `restartDelay` seconds (R
// restarts at once). The wave counter and messages are UI texts.

#include <memory>
#include <vector>

#include "characters/Enemy.h"
#include "characters/EnemyAim.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {
class Text;
class Transform;
}  // namespace ms

namespace ms::characters {

class PlayerAim;
class PlayerHealthBar;

class ShooterGame : public Behaviour {
public:
    enum class Kind : int { Chasing = 0, Aiming = 1 };

    Ref<PlayerAim> player;
    Ref<PlayerHealthBar> healthBar;
    Ref<Text> waveLabel;
    Ref<Text> messageLabel;
    /// Where characters may stand (their feet), world units.
    Vec2 arenaMin{-150.0f, -80.0f};
    Vec2 arenaMax{150.0f, 80.0f};
    /// Half the width of a gate: spawns spread this far along the wall from its middle.
    float gateHalfWidth = 14.0f;
    int firstWaveSize = 4;
    int waveGrowth = 3;
    /// Every `aimingEvery`-th enemy of a wave is an aiming one (0: none).
    int aimingEvery = 3;
    float spawnInterval = 0.45f;  ///< seconds between the enemies of a wave
    float wavePause = 2.5f;       ///< seconds between a cleared wave and the next
    float restartDelay = 3.0f;
    int chaseHitDamage = 2;        ///< the player's health a chasing enemy's strike takes
    float chaseKnockback = 3.0f;   ///< world units
    float characterRadius = 3.0f;  ///< how far characters keep from walls and from each other
    int healPerWave = 10;          ///< health the player gets back when a wave after the first starts

    // State, shown in the dump.
    int wave = 0;
    int toSpawn = 0;
    int spawned = 0;
    int kills = 0;
    bool playerDead = false;
    float timer = 0.0f;
    int shotsTaken = 0;    ///< hits of the aiming enemies' shots the player took
    int strikesTaken = 0;  ///< strikes of the chasing enemies the player took

    /// An enemy of `kind` at `position`, chasing the player.
    Behaviour& Spawn(Kind kind, Vec3 position);
    /// Living enemies of both kinds.
    int AliveCount() const;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    /// What the chasing enemies chase: the player, hurt by their strikes.
    class ChaseTarget final : public Enemy::IEnemyTargetable {
    public:
        explicit ChaseTarget(ShooterGame& game) : game_(game) {}
        Vec3 GetPosition() const override;
        void Damage(Enemy& attacker) override;

    private:
        ShooterGame& game_;
    };
    struct Rect {
        Vec2 min, max;
    };

    void StartWave();
    void SpawnNext();
    /// Sends enemies that stand out of their range towards the player, so none idles at a gate.
    void CallStragglers();
    void PlayerDied();
    void ShowWave();
    void ShowMessage(const std::string& text);
    void KeepApart(std::vector<Transform*>& characters) const;
    void KeepInside(Transform& character) const;

    std::unique_ptr<ChaseTarget> chaseTarget_ = std::make_unique<ChaseTarget>(*this);
    std::vector<Rect> walls_;
    float straggleTimer_ = 0.0f;
    float messageTimer_ = 0.0f;
    std::vector<Transform*> scratch_;
    bool striking_ = false;  ///< a chasing enemy's strike is being dealt
};

}  // namespace ms::characters
