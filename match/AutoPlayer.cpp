#include "match/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "match/Bullet.h"
#include "match/EnemyMove.h"
#include "match/Move.h"
#include "match/Reset.h"
#include "match/ShootingScript.h"
#include "platform/core/Engine.h"
#include "platform/joystick/Joystick.h"
#include "platform/physics2d/Body2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace ms::match {

namespace {

constexpr float kDegrees = 57.29578f;
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

// Tuning, in world units and seconds, for the marine of the match: 4.5 units/s on foot, a jump of about
// 3.5 units, one-hit enemies walking at about 1.6 units/s, bullets at 16 units/s.
constexpr float kChestHeight = 1.15f;   ///< about where the gun arms hang
constexpr float kEngageRange = 14.0f;   ///< enemies farther than this are not aimed at
constexpr float kSameLevel = 1.0f;      ///< feet this close in height stand on the same deck
constexpr float kDangerRange = 2.2f;    ///< an enemy on the deck closer than this, coming on, is dodged
constexpr float kJumpReach = 3.1f;      ///< the highest deck top a jump lands on (apex about 3.5)
constexpr float kJumpTravel = 4.5f;     ///< how far a running jump carries
constexpr float kWallMargin = 0.7f;     ///< kept from the inner side of a ship's hull
constexpr float kPickupRange = 7.0f;    ///< pickups nearer than this are fetched when nothing threatens
constexpr float kThreatSeconds = 9.0f;  ///< an enemy this close to reaching a ship is shot first
constexpr float kSelfDefence = 4.0f;    ///< ... unless another one is nearer than this
constexpr float kChaseSeconds = 6.0f;   ///< a pickup not reached by then is given up
constexpr float kStuckSeconds = 1.0f;   ///< pushing this long without moving: jump the obstacle
constexpr float kBrake = 5.0f;          ///< units/s^2 the marine slows by without input
constexpr int kDropFrames = 3;          ///< the stick is held down this long for a drop-through

float Wrap(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees <= -180.0f) degrees += 360.0f;
    return degrees;
}

float Sign(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

Vec2 FromAngle(float degrees) {
    return {std::cos(degrees / kDegrees), std::sin(degrees / kDegrees)};
}

/// One of the eight directions a snapped joystick gives, counter-clockwise from the right: exact zeros so
/// that a vertical push does not turn the marine.
Vec2 Direction8(int k) {
    static constexpr int kX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static constexpr int kY[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    return Vec2{static_cast<float>(kX[k]), static_cast<float>(kY[k])}.Normalized();
}

/// The facing a stick direction leaves: 0 right, 1 left; a vertical push keeps `current`.
int FacingOf(Vec2 stick, int current) {
    return stick.x > 0.0f ? 0 : (stick.x < 0.0f ? 1 : current);
}

Collider2D* SolidCollider(const Entity& e) {
    for (Collider2D* c : e.GetComponents<Collider2D>())
        if (!c->isTrigger() && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

/// The button under `root` whose click runs `reset`.
Button* RestartButton(Entity& root, const Reset& reset) {
    for (Button* b : root.GetComponents<Button>())
        for (const ActionBinding& binding : b->onClick.bindings)
            if (binding.target.Get() == &reset) return b;
    for (Transform* child : root.transform().children())
        if (Button* b = RestartButton(child->entity(), reset)) return b;
    return nullptr;
}

}  // namespace

AutoPlayer::AutoPlayer(Engine& engine) : Subsystem(engine) {}

void AutoPlayer::SetActive(bool active) {
    if (active_ && !active) LetGo();
    active_ = active;
}

void AutoPlayer::StartAttract() {
    active_ = true;
    attract_ = true;
    engine().LoadScene(kMatchScene);
}

void AutoPlayer::StopAttract() {
    attract_ = false;
    SetActive(false);
    engine().LoadScene(kMenuScene);
}

bool AutoPlayer::PlayerActed(const Input& input) {
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        if (input.GetKeyDown(static_cast<Key>(k))) return true;
    for (int b = 0; b < 3; ++b)
        if (input.GetMouseButtonDown(b)) return true;
    return std::any_of(input.touches().begin(), input.touches().end(),
                       [](const Touch& t) { return t.began; });
}

void AutoPlayer::OnSceneLoaded() {
    if (active_) LetGo();
    scanned_ = false;
    marine_ = {};
    panels_.clear();
    platforms_.clear();
    enemies_.clear();
    pickups_.clear();
    worldLeft_ = -1e9f;
    worldRight_ = 1e9f;
    panelTime_ = 0.0f;
    holdingShot_ = false;
    jumpCooldown_ = 0.0f;
    jumpFrames_ = 0;
    dropFrames_ = 0;
    airGoal_ = kNone;
    runUp_ = false;
    chased_ = {};
    givenUp_ = {};
    chaseTime_ = 0.0f;
    stuckTime_ = 0.0f;
    steadyFrames_ = 0;
    lastStick_ = {};
}

void AutoPlayer::BeginFrame() {
    // Before the bot's own inputs go in, whatever went down this frame came from a person.
    if (attract_ && PlayerActed(engine().input())) {
        StopAttract();
        return;
    }
    if (!active_) return;
    if (!scanned_) Scan();
    // A paused match waits for its player; and a click meant for a result panel would land on the pause
    // panel above it.
    if (engine().time().timeScale == 0.0f) {
        LetGo();
        return;
    }
    if (HandlePanels()) return;
    Hands hands;
    Play(hands);
    Apply(hands);
}

void AutoPlayer::Scan() {
    Scene& scene = engine().scene();
    const std::vector<Move*> marines = scene.FindAll<Move>();
    marine_ = marines.empty() ? Ref<Move>() : Ref<Move>(marines.front());
    for (Reset* reset : scene.FindAll<Reset>()) {
        Canvas* canvas = reset->GetComponent<Canvas>();
        Button* button = canvas ? RestartButton(reset->entity(), *reset) : nullptr;
        if (button) panels_.push_back({Ref<Canvas>(canvas), button->entity().Path()});
    }
    const int ground = scene.LayerNumber("Ground");
    std::vector<Rect> ships;
    for (Entity* e : scene.AllEntities()) {
        Collider2D* solid = SolidCollider(*e);
        if (!solid) continue;
        if (ground >= 0 && e->layer() == ground) platforms_.push_back(solid->bounds());
        if (e->CompareTag("MotherShip")) ships.push_back(solid->bounds());
    }
    if (ships.size() >= 2) {
        std::sort(ships.begin(), ships.end(), [](const Rect& a, const Rect& b) { return a.x < b.x; });
        worldLeft_ = ships.front().xMax();
        worldRight_ = ships.back().x;
    }
    if (Move* move = marine_.Get())
        if (ShootingScript* guns = move->shoot.Get())
            if (Entity* bullet = guns->bullet.Get())
                if (Bullet* b = bullet->GetComponent<Bullet>()) bulletSpeed_ = b->speed;
    scanned_ = true;
}

bool AutoPlayer::HandlePanels() {
    for (const ResultPanel& panel : panels_) {
        const Canvas* canvas = panel.canvas.Get();
        if (!canvas || !canvas->enabled() || !canvas->entity().IsActiveInHierarchy()) continue;
        LetGo();
        // A player reads the result for a moment before playing again.
        panelTime_ += engine().time().unscaledDeltaTime();
        if (panelTime_ >= kPanelWait) {
            engine().input().PushElementCommand({"click", panel.restartPath});
            panelTime_ = 0.0f;
        }
        return true;
    }
    panelTime_ = 0.0f;
    return false;
}

void AutoPlayer::Play(Hands& hands) {
    Move* move = marine_.Get();
    // Held back by the intro, or dead: nothing to do until a panel shows.
    if (!move || !move->IsActiveAndEnabled() || move->dead || move->deadByHit || !move->rb2d || !move->shoot)
        return;
    Look();
    Learn();
    const Seen* target = ChooseTarget();
    Steer(target, hands);
    Aim(target, hands);
    Trigger(hands);
}

void AutoPlayer::Look() {
    Move& move = *marine_;
    feet_ = move.transform().position().xy();
    velocity_ = move.rb2d->velocity();
    enemies_.clear();
    pickups_.clear();
    for (Entity* e : engine().scene().AllEntities()) {
        if (!e->IsActiveInHierarchy()) continue;
        const bool enemy = e->CompareTag("Enemy");
        if (!enemy && e->layer() != Move::kPickupLayer) continue;
        const Collider2D* solid = SolidCollider(*e);
        const Vec2 feet = e->transform().position().xy();
        const Rect box = solid ? solid->bounds() : Rect{feet.x - 0.3f, feet.y, 0.6f, 0.6f};
        Seen seen{e, box.Center(), feet, {box.width * 0.5f, box.height * 0.5f}, {}};
        if (!enemy) {
            pickups_.push_back(seen);
            continue;
        }
        const EnemyMove* walker = e->GetComponent<EnemyMove>();
        if (walker && (walker->dead || walker->explosionTrue)) continue;
        if (walker && walker->IsActiveAndEnabled())
            seen.velocity.x = e->transform().right().x * walker->speed;
        if (const Body2D* body = e->GetComponent<Body2D>()) seen.velocity.y = body->velocity().y;
        enemies_.push_back(seen);
    }
}

void AutoPlayer::Learn() {
    // The pose seen now is the one the stick of the last frame gave; it tells only if that stick had
    // been held for a frame already (the arm follows the stick within a frame).
    const ShootingScript& guns = *marine_->shoot;
    const Transform* back = (guns.isRight ? guns.rightBackGun : guns.leftBackGun).Get();
    const Transform* front = (guns.isRight ? guns.rightFrontGun : guns.leftFrontGun).Get();
    if (!back || !front || steadyFrames_ < 1 || lastStick_ == Vec2{}) return;
    const Vec2 b = back->position().xy(), f = front->position().xy();
    const float gun = std::atan2(f.y - b.y, f.x - b.x) * kDegrees;
    const int facing = guns.isRight ? 0 : 1;
    for (int k = 0; k < 8; ++k)
        if (Distance(lastStick_, Direction8(k)) < 1e-4f) {
            fixedAim_[facing][k] = {gun, f - feet_};
            fixedAimSeen_[facing][k] = true;
        }
    // Free aim: the arm's pose bends the gun off the stick by some degrees (more when facing left);
    // learning that bend per facing lets the next stick angle make up for it.
    const float bend = Wrap(std::atan2(lastStick_.y, lastStick_.x) * kDegrees - gun);
    aimError_[facing] += 0.5f * (bend - aimError_[facing]);
}

const AutoPlayer::Seen* AutoPlayer::ChooseTarget() const {
    // The nearest enemy, unless one walking a deck that ends at a ship will get there soon and nothing is
    // close: that one costs a ship a life if it is left alone.
    const Vec2 chest = feet_ + Vec2{0.0f, kChestHeight};
    const Seen* nearest = nullptr;
    const Seen* urgent = nullptr;
    float nearestDistance = 0.0f, soonest = kThreatSeconds;
    for (const Seen& e : enemies_) {
        const float d = Distance(e.center, chest);
        if (!nearest || d < nearestDistance) {
            nearest = &e;
            nearestDistance = d;
        }
        const Rect* deck = PlatformUnder(e.feet);
        if (!deck || e.velocity.x == 0.0f) continue;
        const bool toLeft = e.velocity.x < 0.0f;
        const bool reachesShip = toLeft ? deck->x <= worldLeft_ + 0.5f : deck->xMax() >= worldRight_ - 0.5f;
        if (!reachesShip) continue;
        const float arrival =
            (toLeft ? e.center.x - worldLeft_ : worldRight_ - e.center.x) / std::abs(e.velocity.x);
        if (arrival < soonest) {
            urgent = &e;
            soonest = arrival;
        }
    }
    return urgent && nearestDistance > kSelfDefence ? urgent : nearest;
}

bool AutoPlayer::OnGround() const {
    return velocity_.y == 0.0f && PlatformUnder(feet_) != nullptr;
}

const Rect* AutoPlayer::PlatformUnder(Vec2 feet) const {
    for (const Rect& p : platforms_)
        if (feet.x >= p.x - 0.3f && feet.x <= p.xMax() + 0.3f && std::abs(feet.y - p.yMax()) < 0.2f)
            return &p;
    return nullptr;
}

bool AutoPlayer::JumpIsSafe(int direction) const {
    // Over a ship's hull lies the end of the world: no jump that could carry the marine past one.
    const float reach = direction != 0 ? kJumpTravel * static_cast<float>(direction) : velocity_.x * 1.4f;
    const float landing = feet_.x + reach;
    return landing > worldLeft_ + kWallMargin && landing < worldRight_ - kWallMargin;
}

void AutoPlayer::Steer(const Seen* target, Hands& hands) {
    const float dt = engine().time().deltaTime();
    const bool grounded = OnGround();
    jumpCooldown_ = std::max(0.0f, jumpCooldown_ - dt);
    const bool fixedAim = FixedAim();
    float goal = kNone;
    bool wantJump = false;
    bool wantDrop = false;

    // 1. Something about to touch the marine: back off, or jump over it when there is no room behind.
    const Seen* danger = nullptr;
    for (const Seen& e : enemies_) {
        const float dx = e.center.x - feet_.x, dy = e.feet.y - feet_.y;
        const bool coming = dx * e.velocity.x < 0.0f || std::abs(dx) < 1.3f;
        const bool onDeck = dy > -1.0f && dy < 1.4f && std::abs(dx) < kDangerRange && coming;
        const bool fallingOnMe = dy >= 1.4f && dy < 5.0f && std::abs(dx) < 1.3f && e.velocity.y < 0.0f;
        if ((onDeck || fallingOnMe) && (!danger || std::abs(dx) < std::abs(danger->center.x - feet_.x)))
            danger = &e;
    }
    if (danger) {
        const float dx = danger->center.x - feet_.x;
        const int away = dx > 0.0f ? -1 : 1;
        const float room = away < 0 ? feet_.x - worldLeft_ : worldRight_ - feet_.x;
        const bool onDeck = danger->feet.y - feet_.y < 1.4f;
        if (room > 3.0f || !onDeck) {
            goal = feet_.x + static_cast<float>(away) * 3.0f;
        } else if (grounded && JumpIsSafe(-away)) {
            goal = feet_.x - static_cast<float>(away) * 3.0f;
            wantJump = true;
        }
    }

    // 2. A pickup near by, when nothing threatens.
    const Seen* pickup = nullptr;
    if (!danger)
        for (const Seen& p : pickups_) {
            const float d = Distance(p.center, feet_);
            const float dy = p.feet.y - feet_.y;
            if (d < kPickupRange && dy < kJumpReach + 0.4f && p.entity != givenUp_.Get() &&
                (!pickup || d < Distance(pickup->center, feet_)))
                pickup = &p;
        }
    // One that stays out of reach for long is left where it is.
    chaseTime_ = pickup && pickup->entity == chased_.Get() ? chaseTime_ + dt : 0.0f;
    chased_ = pickup ? Ref<Entity>(pickup->entity) : Ref<Entity>();
    if (chaseTime_ > kChaseSeconds) {
        givenUp_ = chased_;
        pickup = nullptr;
    }
    if (pickup) {
        const float dx = pickup->center.x - feet_.x, dy = pickup->center.y - feet_.y;
        goal = pickup->center.x;
        const Rect* deck = PlatformUnder(pickup->feet);
        if (deck && deck != PlatformUnder(feet_) && deck->yMax() - feet_.y > 0.5f) {
            goal = ClimbTowards(*deck, wantJump);
        } else if (dy > 1.3f && std::abs(dx) < 1.0f && grounded) {
            wantJump = JumpIsSafe(0);  // hanging in the air where an enemy was shot: jump into it
        }
    }

    // 3. The target: keep it at shooting distance, climb to its deck when it is above and near, drop
    //    through to it when it is below.
    if (!danger && !pickup && target) {
        const float dx = target->center.x - feet_.x, dy = target->feet.y - feet_.y;
        const float side = dx >= 0.0f ? 1.0f : -1.0f;
        // A level shot droops into an enemy on the same deck only from some way off (the guns hang above
        // the aliens' heads); free aim can point down at nearer ones.
        const float nearest = fixedAim ? 5.5f : 3.5f, farthest = 9.0f;
        const Rect* deck = PlatformUnder(target->feet);
        const Rect* mine = PlatformUnder(feet_);
        if (std::abs(dy) < kSameLevel) {
            if (std::abs(dx) < nearest)
                goal = target->center.x - side * nearest;
            else if (std::abs(dx) > farthest)
                goal = target->center.x - side * (farthest - 1.0f);
        } else if (dy > 0.0f && deck && deck->yMax() - feet_.y <= kJumpReach && std::abs(dx) < 8.0f) {
            goal = ClimbTowards(*deck, wantJump);
        } else if (dy < 0.0f && mine && std::abs(dx) < 6.0f && grounded && HasDeckBelow(*mine)) {
            wantDrop = true;
        } else if (fixedAim) {
            // On a diagonal, where a 45-degree shot meets it.
            const float rise = target->center.y - (feet_.y + kChestHeight);
            goal = target->center.x - side * std::abs(rise);
        } else if (std::abs(dx) > farthest) {
            goal = target->center.x - side * (farthest - 1.0f);
        }
    }

    // 4. Nothing to do: wait in the middle, where enemies come from.
    if (!danger && !pickup && !target)
        goal = (std::max(worldLeft_, -30.0f) + std::min(worldRight_, 30.0f)) * 0.5f;

    // Walking: towards the goal, coasting in when the slide will carry the marine there.
    if (!std::isnan(airGoal_)) {
        if (grounded && jumpCooldown_ <= 0.0f)
            airGoal_ = kNone;
        else
            goal = airGoal_;
    }
    if (!std::isnan(goal)) {
        goal = std::clamp(goal, worldLeft_ + kWallMargin, worldRight_ - kWallMargin);
        const float error = goal - feet_.x;
        const float slide = velocity_.x * std::abs(velocity_.x) / (2.0f * kBrake);
        if (std::abs(error) > 0.35f && !(Sign(slide) == Sign(error) && std::abs(slide) >= std::abs(error)))
            hands.walk = error > 0.0f ? 1 : -1;
        // Pushing without getting anywhere: something is in the way.
        if (hands.walk != 0 && grounded && std::abs(velocity_.x) < 0.05f)
            stuckTime_ += dt;
        else
            stuckTime_ = 0.0f;
        if (stuckTime_ > kStuckSeconds && JumpIsSafe(hands.walk)) {
            wantJump = true;
            stuckTime_ = 0.0f;
        }
    }

    if (wantDrop && dropFrames_ == 0 && jumpCooldown_ <= 0.0f) {
        dropFrames_ = kDropFrames;
        jumpCooldown_ = 0.5f;
    }
    jumpFrames_ = std::max(0, jumpFrames_ - 1);
    if (dropFrames_ > 0) {
        hands.walk = 0;
        hands.drop = true;
        hands.jump = dropFrames_ == kDropFrames;
        --dropFrames_;
        return;
    }
    if (wantJump && grounded && jumpCooldown_ <= 0.0f) {
        hands.jump = true;
        jumpCooldown_ = 0.4f;
        jumpFrames_ = 2;  // the jump itself happens in the next frame's physics step
        if (std::isnan(airGoal_) && !std::isnan(goal)) airGoal_ = goal;
    }
}

float AutoPlayer::ClimbTowards(const Rect& deck, bool& wantJump) {
    // A jump rises 3 units in about 0.45 s and comes back down through that height about 0.5 s later:
    // the marine's front must reach the deck's edge in between, so it takes off running at 3 units/s
    // or more from about 2.5 units out, and never from under the deck, whose underside it would hit.
    const bool fromLeft = feet_.x < deck.Center().x;
    const float toward = fromLeft ? 1.0f : -1.0f;
    const float edge = fromLeft ? deck.x : deck.xMax();
    const float out = (edge - feet_.x) * toward;  // centre to edge, positive while still off the deck
    const float runUpSpot = edge - toward * 4.2f;
    if (out < 1.6f) runUp_ = true;
    if (out > 3.8f) runUp_ = false;
    if (runUp_) return runUpSpot;
    if (out <= 3.2f && velocity_.x * toward >= 3.0f && OnGround() && JumpIsSafe(fromLeft ? 1 : -1)) {
        wantJump = true;
        airGoal_ = edge + toward * 1.5f;
    }
    return edge + toward * 1.5f;
}

bool AutoPlayer::HasDeckBelow(const Rect& deck) const {
    for (const Rect& p : platforms_)
        if (p.yMax() < deck.y && feet_.x > p.x && feet_.x < p.xMax()) return true;
    return false;
}

bool AutoPlayer::FixedAim() const {
    const Joystick* stick = marine_ ? marine_->joystick.Get() : nullptr;
    return stick && stick->snapX && stick->snapY;
}

void AutoPlayer::Aim(const Seen* target, Hands& hands) {
    if (hands.drop) {
        hands.stick = {0.0f, -1.0f};
        return;
    }
    if (!target) return;
    const ShootingScript& guns = *marine_->shoot;
    const Vec2 chest = feet_ + Vec2{0.0f, kChestHeight};
    if (Distance(target->center, chest) > kEngageRange) return;
    const int facing = guns.isRight ? 0 : 1;
    if (FixedAim()) {
        int best = 0;
        float bestMiss = 0.0f;
        for (int k = 0; k < 8; ++k) {
            const int f = FacingOf(Direction8(k), facing);
            const AimSample sample = fixedAimSeen_[f][k]
                                         ? fixedAim_[f][k]
                                         : AimSample{Wrap(45.0f * static_cast<float>(k)),
                                                     Vec2{0.0f, kChestHeight} + Direction8(k) * 0.55f};
            const float miss = Miss(*target, feet_ + sample.muzzle, sample.angle);
            if (k == 0 || miss < bestMiss) {
                best = k;
                bestMiss = miss;
            }
        }
        hands.stick = Direction8(best);
    } else {
        const Vec2 to = Lead(*target, chest) - chest;
        const float want = std::atan2(to.y, to.x) * kDegrees;
        const int f = std::abs(want) < 90.0f ? 0 : (std::abs(want) > 90.0f ? 1 : facing);
        float stick = want + aimError_[f];
        // Making up for the bend must not push the stick over to the other side and turn the marine.
        stick = f == 0 ? std::clamp(Wrap(stick), -88.0f, 88.0f)
                       : std::clamp(Wrap(stick - 180.0f), -88.0f, 88.0f) + 180.0f;
        hands.stick = FromAngle(stick);
    }
    // A stick against the walk would turn the marine round: it goes there only for a shot, and never
    // while a jump is being steered onto a deck.
    const float against = hands.stick.x * static_cast<float>(hands.walk);
    if (against < 0.0f) {
        const bool ready = guns.megaGun || guns.time() + engine().time().deltaTime() >= guns.recharge;
        if (!ready || !std::isnan(airGoal_)) hands.stick = {};
    }
    // A jump asked for with the stick held down drops through the deck instead.
    if (jumpFrames_ > 0 && hands.stick.y <= -0.25f && std::abs(hands.stick.x) < 0.35f) hands.stick = {};
}

void AutoPlayer::Trigger(Hands& hands) {
    const ShootingScript& guns = *marine_->shoot;
    if (holdingShot_ && !guns.megaGun) {
        // The press went down last frame; the shot leaves on the release, with the pose aimed then.
        hands.stick = lastStick_;
        holdingShot_ = false;
        return;
    }
    holdingShot_ = false;
    if (hands.stick == Vec2{}) return;
    const Transform* back = (guns.isRight ? guns.rightBackGun : guns.leftBackGun).Get();
    const Transform* front = (guns.isRight ? guns.rightFrontGun : guns.leftFrontGun).Get();
    if (!back || !front) return;
    // The shot's own geometry: from the back of the barrel to the muzzle, less the gun's delay.
    const Vec2 b = back->position().xy(), f = front->position().xy();
    const float angle =
        std::atan2(f.y - b.y, f.x - b.x) * kDegrees - (guns.isRight ? guns.delayRight : guns.delayLeft);
    const bool steady = Distance(hands.stick, lastStick_) < 0.02f;
    const bool onTarget = steady && WouldHit(f, angle);
    if (guns.megaGun) {
        hands.shoot = onTarget;
        holdingShot_ = onTarget;
        return;
    }
    if (onTarget && guns.time() + engine().time().deltaTime() >= guns.recharge) {
        hands.shoot = true;
        holdingShot_ = true;
    }
}

float AutoPlayer::Miss(const Seen& e, Vec2 muzzle, float angleDegrees) const {
    // The bullet against the enemy's foreseen path, at their closest: in units of the box's half size
    // grown by the bullet (below 1 touches).
    const Vec2 u = FromAngle(angleDegrees);
    const Vec2 r0 = e.center - muzzle;
    const Vec2 w = e.velocity - u * bulletSpeed_;
    const float t =
        std::clamp(-Dot(r0, w) / std::max(w.LengthSquared(), 1e-6f), 0.0f, kEngageRange / bulletSpeed_);
    const Vec2 r = r0 + w * t;
    return std::max(std::abs(r.x) / (e.half.x + bulletRadius_), std::abs(r.y) / (e.half.y + bulletRadius_));
}

bool AutoPlayer::WouldHit(Vec2 muzzle, float angleDegrees) const {
    // A little inside the box: the path is only foreseen.
    return std::any_of(enemies_.begin(), enemies_.end(),
                       [&](const Seen& e) { return Miss(e, muzzle, angleDegrees) < 0.85f; });
}

Vec2 AutoPlayer::Lead(const Seen& target, Vec2 from) const {
    Vec2 at = target.center;
    for (int i = 0; i < 2; ++i) at = target.center + target.velocity * (Distance(at, from) / bulletSpeed_);
    return at;
}

void AutoPlayer::Apply(const Hands& hands) {
    Input& input = engine().input();
    input.SetGamepadStick(hands.stick);
    auto set = [&input](Key key, bool down) {
        if (input.GetKey(key) != down) input.SetKey(key, down);
    };
    set(Key::D, hands.walk > 0);
    set(Key::A, hands.walk < 0);
    set(Key::Space, hands.jump);
    set(Key::J, hands.shoot);
    steadyFrames_ = Distance(hands.stick, lastStick_) < 0.02f ? steadyFrames_ + 1 : 0;
    lastStick_ = hands.stick;
}

void AutoPlayer::LetGo() {
    Input& input = engine().input();
    for (Key key : {Key::D, Key::A, Key::Space, Key::J})
        if (input.GetKey(key)) input.SetKey(key, false);
    input.SetGamepadStick({});
    holdingShot_ = false;
    steadyFrames_ = 0;
    lastStick_ = {};
}

}  // namespace ms::match
