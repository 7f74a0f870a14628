#include "match/Spawner.h"

#include <algorithm>

#include "match/EnemyMove.h"
#include "match/ExplosionManager.h"
#include "match/ScoreManager.h"
#include "match/ShootingScript.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Format.h"
#include "platform/physics2d/Body2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/skeletal/SkeletalAnimation.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace ms::match {

void Spawner::Fields(FieldVisitor& v) {
    v.Field("enemyTemplate", enemyTemplate);
    v.Field("time", time_);
    v.Field("interpolationPeriod", interpolationPeriod);
    v.Field("left", left);
    v.Field("right", right);
    v.Field("enemyList", enemyList);
    v.Field("LeftArrow", LeftArrow);
    v.Field("LeftUpArrow", LeftUpArrow);
    v.Field("LeftDownArrow", LeftDownArrow);
    v.Field("RightDownArrow", RightDownArrow);
    v.Field("RightUpArrow", RightUpArrow);
    v.Field("RightArrow", RightArrow);
    v.Field("UpArrow", UpArrow);
    v.Field("DownArrow", DownArrow);
    v.Field("mainCamera", mainCamera);
    v.Field("end", end);
    v.Field("scoreManager", scoreManager);
    v.Field("shootingScript", shootingScript);
    v.Field("explosionManager", explosionManager);
    v.Field("timeCicleTime", timeCicleTime);
    v.Field("timeCicleCurrentTime", timeCicleCurrentTime);
    v.Field("text", text);
}

void Spawner::Start() {
    HideArrows();
    end = false;
}

void Spawner::Update() {
    text->SetText(FormatFloat(interpolationPeriod));
    const float dt = engine().time().deltaTime();
    time_ += dt;
    timeCicleCurrentTime += dt;

    // At most one spawn per frame, and the clock restarts from 0: an interval shorter than a frame still
    // gives one enemy per frame.
    if (time_ >= interpolationPeriod) Spawn();

    // The floor is tested before the step, so the last step starts just above 0.6 and ends just below it
    // (0.5000006 from 3): the interval then stays, and the cycle clock is no longer reset.
    if (timeCicleCurrentTime >= timeCicleTime && interpolationPeriod >= kRampFloor) {
        timeCicleCurrentTime = 0.0f;
        interpolationPeriod -= kRampStep;
    }

    HideArrows();
    Ref<Camera> view = Camera::Main(engine());
    const float h = view->orthographicSize;
    const float W = h * view->aspect();
    if (end) return;

    const Vec2 c = mainCamera->transform().position().xy();
    if (renderers_.size() < enemyList.size()) renderers_.resize(enemyList.size());
    // Once all eight are lit, another enemy off the view changes nothing: its position is not even read.
    // Its renderer still is, so that an enemy without one is reported as before.
    constexpr unsigned kAllLit = (1u << kArrowCount) - 1u;
    unsigned lit = 0;
    for (std::size_t i = 0; i < enemyList.size(); ++i) {
        Entity& enemy = *enemyList[i];
        if (RendererOf(enemy, renderers_[i]).IsVisible() || lit == kAllLit) continue;
        if (const int arrow = ArrowFor(enemy.transform().position().xy(), c, W, h); arrow >= 0) {
            (this->*kArrows[arrow])->SetEnabled(true);
            lit |= 1u << arrow;
        }
    }
}

Renderer& Spawner::RendererOf(Entity& enemy, Ref<Renderer>& cached) {
    // Components are only ever added at the end or taken out, so a renderer that was the enemy's first
    // one stays its first one while it lives: the one Require would find.
    if (Renderer* renderer = cached.Get(); renderer && &renderer->entity() == &enemy) return *renderer;
    Renderer& renderer = enemy.Require<Renderer>();
    cached = renderer;
    return renderer;
}

int Spawner::ArrowFor(Vec2 p, Vec2 c, float W, float h) {
    // The side thresholds are half the half-width, except for the lower-left corner, which takes the full
    // half-width and half the half-height. All strict: an enemy on a threshold is not past it.
    if (p.x < c.x - W && p.y < c.y - h / 2) return kLeftDown;
    if (p.x > c.x + W / 2 && p.y < c.y - h) return kRightDown;
    if (p.x < c.x - W / 2 && p.y > c.y + h) return kLeftUp;
    if (p.x > c.x + W / 2 && p.y > c.y + h) return kRightUp;
    if (p.x > c.x + W / 2) return kRight;
    if (p.x < c.x - W / 2) return kLeft;
    if (p.y > c.y + h) return kUp;
    if (p.y < c.y - h) return kDown;
    return -1;
}

void Spawner::Spawn() {
    const float x = engine().random().Range(left->position().x, right->position().x);
    time_ = 0.0f;
    Entity& enemy = scene().Instantiate(*enemyTemplate, {x, left->position().y, 0.0f});
    Ref<EnemyMove> move = enemy.GetComponent<EnemyMove>();
    move->explosionManager = explosionManager;
    enemyList.emplace_back(enemy);
    move->spawner = *this;
    move->scoreManager = scoreManager;
    move->shootingScript = shootingScript;
}

void Spawner::HideArrows() {
    for (Ref<UiImage> Spawner::*arrow : kArrows) (this->*arrow)->SetEnabled(false);
}

void Spawner::ShipDestroyed() {
    for (const Ref<Entity>& enemy : enemyList) {
        enemy->Require<SkeletalAnimation>().SetTimeScale(0.0f);
        enemy->Require<EnemyMove>().dead = true;
        enemy->Require<Body2D>().Destroy();
    }
    end = true;
    time_ = -kHoldBack;
}

void Spawner::RemoveEnemy(const Entity& enemy) {
    auto it = std::find_if(enemyList.begin(), enemyList.end(),
                           [&](const Ref<Entity>& listed) { return listed.Get() == &enemy; });
    if (it == enemyList.end()) return;
    // The cached renderers keep their places next to the enemies behind the one taken out.
    const auto at = it - enemyList.begin();
    if (at < static_cast<std::ptrdiff_t>(renderers_.size())) renderers_.erase(renderers_.begin() + at);
    enemyList.erase(it);
}

}  // namespace ms::match
