#pragma once
// The enemy waves: every `interpolationPeriod` seconds a copy of the enemy template is spawned at a random
// x between the two marker points and handed its references; every `timeCicleTime` seconds the period
// shrinks by 0.1 s until it is below 0.6 s. Every frame it lights one of eight arrows per listed enemy
// that no camera sees, pointing from the view's centre towards it.

#include <vector>

#include "platform/core/Behaviour.h"

namespace ms {
class Camera;
class Renderer;
class Text;
class UiImage;
}  // namespace ms

namespace ms::match {

class ExplosionManager;
class ScoreManager;
class ShootingScript;

class Spawner : public Behaviour {
public:
    Ref<Entity> enemyTemplate;         ///< carries an EnemyMove, a renderer, a skeletal animation and a 2D body
    float interpolationPeriod = 3.0f;  ///< seconds between two spawns
    Ref<Transform> left, right;        ///< the ends of the spawn line (x of both, y of `left`)
    /// The live enemies in the order they were added; an enemy takes itself out before it is destroyed.
    std::vector<Ref<Entity>> enemyList;
    Ref<UiImage> LeftArrow, LeftUpArrow, LeftDownArrow, RightDownArrow, RightUpArrow, RightArrow, UpArrow, DownArrow;
    Ref<Camera> mainCamera;  ///< its position is the view's centre for the arrows
    bool end = false;        ///< a mother ship has been destroyed
    Ref<ScoreManager> scoreManager;
    Ref<ShootingScript> shootingScript;
    Ref<ExplosionManager> explosionManager;
    float timeCicleTime = 0.0f;         ///< seconds of one difficulty cycle
    float timeCicleCurrentTime = 0.0f;  ///< seconds into the current cycle
    Ref<Text> text;                     ///< shows the spawn interval

    /// The ramp takes 0.1 s off the interval while it is still at or above 0.6 s.
    static constexpr float kRampStep = 0.1f;
    static constexpr float kRampFloor = 0.6f;
    /// Seconds by which ShipDestroyed holds the next spawn back.
    static constexpr float kHoldBack = 500.0f;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    /// Freezes the listed enemies (pose, walk, body), hides the arrows for good and holds spawning back.
    void ShipDestroyed();
    /// Takes the first listing of `enemy` out of `enemyList`; nothing when it is not listed.
    void RemoveEnemy(const Entity& enemy);

    float time() const { return time_; }

private:
    void Spawn();
    void HideArrows();
    /// What enemy.Require<Renderer>() gives, through `cached`.
    static Renderer& RendererOf(Entity& enemy, Ref<Renderer>& cached);
    /// The arrows in the order they are hidden, and their places in that list.
    static constexpr int kArrowCount = 8;
    static constexpr Ref<UiImage> Spawner::*kArrows[kArrowCount] = {
        &Spawner::LeftArrow,    &Spawner::LeftUpArrow, &Spawner::LeftDownArrow, &Spawner::RightDownArrow,
        &Spawner::RightUpArrow, &Spawner::RightArrow,  &Spawner::UpArrow,       &Spawner::DownArrow};
    enum Arrow { kLeft, kLeftUp, kLeftDown, kRightDown, kRightUp, kRight, kUp, kDown };
    /// The arrow (its place in kArrows) for an enemy at `p` off a view centred on `c` of half-size W x h;
    /// -1 for none.
    static int ArrowFor(Vec2 p, Vec2 c, float W, float h);

    float time_ = 0.0f;
    /// The renderer found for enemyList[i] when it was last looked up, so the arrows need no search per
    /// enemy and frame; used only while it is alive and on that very enemy, else looked up again.
    std::vector<Ref<Renderer>> renderers_;
};

}  // namespace ms::match
