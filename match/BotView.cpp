/*
 * Turns the scene into plain values that the steering and aiming can query. Clear and then Scan
 * run once per scene and store the layout; Look runs each frame and refreshes the marine's feet
 * and velocity, the enemies and the pickups. The queries at the end work only on those stored
 * values, so their answers are as old as the last Scan or Look. Scan appends to the deck lists, so
 * a second one without Clear would double them.
 */
#include "match/BotView.h"

#include <algorithm>
#include <cmath>

#include "match/Bullet.h"
#include "match/EnemyMove.h"
#include "match/Move.h"
#include "match/ShootingScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/joystick/Joystick.h"
#include "platform/physics2d/Body2D.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"

namespace ms::match {

namespace {

// One-hit enemies walk at about 1.6 units/s.
constexpr float kThreatSeconds = 9.0f;  ///< an enemy this close to reaching a ship is shot first
constexpr float kSelfDefence = 4.0f;    ///< ... unless another one is nearer than this

// Takes the first match in component order, so an entity with several solid colliders is
// represented by one box only.
Collider2D* SolidCollider(const Entity& e) {
    // Over the components themselves: the bot looks at every entity every frame, and a list of them
    // would be made each time.
    for (const auto& component : e.components())
        if (auto* c = dynamic_cast<Collider2D*>(component.get()); c && !c->IsTrigger() && c->IsActiveAndEnabled())
            return c;
    return nullptr;
}

}  // namespace

void BotView::Clear() {
    scanned_ = false;
    marine_ = {};
    platforms_.clear();
    decks_.clear();
    enemies_.clear();
    pickups_.clear();
    // Limits this wide let every check against the world's edges pass until two ships have been
    // found.
    worldLeft_ = -1e9f;
    worldRight_ = 1e9f;
}

void BotView::Scan(Scene& scene) {
    const std::vector<Move*> marines = scene.FindAll<Move>();
    marine_ = marines.empty() ? Ref<Move>() : Ref<Move>(marines.front());
    std::vector<Rect> ships;
    for (Entity* e : scene.AllEntities()) {
        Collider2D* solid = SolidCollider(*e);
        if (!solid) continue;
        // The decks and the floor, which has a layer of its own (nothing drops through it).
        if (e->CompareTag("Ground")) {
            platforms_.push_back(solid->bounds());
            // Indexes into decks_ and platforms_ do not correspond, because decks_ also takes in
            // the hulls, in whatever order the entities come.
            decks_.push_back({e->name, solid->bounds(), solid->IsOneWay()});
        }
        if (e->CompareTag("MotherShip")) {
            ships.push_back(solid->bounds());
            decks_.push_back({e->name, solid->bounds(), false, /*landing=*/false});
        }
    }
    // Sorted by left edge, the first ship gives its right side and the last its left side: hulls
    // spanning -20 to -16 and 16 to 20 leave a world from -16 to 16.
    if (ships.size() >= 2) {
        std::sort(ships.begin(), ships.end(), [](const Rect& a, const Rect& b) { return a.x < b.x; });
        worldLeft_ = ships.front().xMax();
        worldRight_ = ships.back().x;
    }
    if (Move* move = marine_.Get()) {
        body_.walkForce = Move::kWalkForce;
        body_.jumpForce = Move::kJumpForce;
        body_.finalVelocity = move->finalVelocity;
        if (const Body2D* b = move->rb2d.Get()) {
            body_.mass = b->mass();
            body_.gravityScale = b->gravityScale();
            body_.linearDrag = b->linearDrag();
        }
        if (const BoxCollider2D* box = move->bc.Get()) {
            const Rect r = box->bounds();
            const Vec2 feet = move->transform().position().xy();
            // Stored relative to the feet, so that a flight model can place the box anywhere by
            // adding a feet position: feet at x 5 with the box starting at 4.6 give -0.4.
            body_.box = {r.x - feet.x, r.y - feet.y, r.width, r.height};
        }
        body_.gravity = scene.engine().Get<Physics2D>().gravity();
    }
    // If any step from the marine to its guns to the bullet template is missing, the previous
    // speed stays in use.
    if (Move* move = marine_.Get())
        if (ShootingScript* guns = move->shoot.Get())
            if (Entity* bullet = guns->bullet.Get())
                if (Bullet* b = bullet->GetComponent<Bullet>()) bulletSpeed_ = b->speed;
    scanned_ = true;
}

Move& BotView::marine() const { return *marine_; }

Move* BotView::PlayableMarine() const {
    Move* move = marine_.Get();
    if (!move || !move->IsActiveAndEnabled() || move->dead || move->deadByHit || !move->rb2d || !move->shoot)
        return nullptr;
    return move;
}

void BotView::Look(Scene& scene) {
    Move& move = *marine_;
    feet_ = move.transform().position().xy();
    velocity_ = move.rb2d->velocity();
    enemies_.clear();
    pickups_.clear();
    scene.AllEntities(entities_);
    for (Entity* e : entities_) {
        if (!e->IsActiveInHierarchy()) continue;
        const bool enemy = e->CompareTag("Enemy");
        if (!enemy && e->layer() != Move::kPickupLayer) continue;
        const Collider2D* solid = SolidCollider(*e);
        const Vec2 feet = e->transform().position().xy();
        // Without a solid collider, a box of 0.6 by 0.6 standing on the entity's position is
        // assumed, which puts the centre 0.3 above the feet.
        const Rect box = solid ? solid->bounds() : Rect{feet.x - 0.3f, feet.y, 0.6f, 0.6f};
        Seen seen{e, box.Center(), feet, {box.width * 0.5f, box.height * 0.5f}, {}};
        if (!enemy) {
            pickups_.push_back(seen);
            continue;
        }
        const EnemyMove* walker = e->GetComponent<EnemyMove>();
        // Dying enemies are left out here, so they are neither dodged nor chosen as a target.
        if (walker && (walker->dead || walker->explosionTrue)) continue;
        // Sideways speed comes from the facing and the walker's own speed, not from the body; with
        // the walker disabled it stays 0, which ChooseTarget reads as standing still.
        if (walker && walker->IsActiveAndEnabled()) seen.velocity.x = e->transform().right().x * walker->speed;
        if (const Body2D* body = e->GetComponent<Body2D>()) seen.velocity.y = body->velocity().y;
        enemies_.push_back(seen);
    }
}

const BotView::Seen* BotView::ChooseTarget() const {
    // The nearest enemy, unless one walking a deck that ends at a ship will get there soon and nothing is
    // close: that one costs a ship a life if it is left alone.
    const Vec2 chestAt = chest();
    const Seen* nearest = nullptr;
    const Seen* urgent = nullptr;
    float nearestDistance = 0.0f, soonest = kThreatSeconds;
    for (const Seen& e : enemies_) {
        const float d = Distance(e.center, chestAt);
        if (!nearest || d < nearestDistance) {
            nearest = &e;
            nearestDistance = d;
        }
        const Rect* deck = PlatformUnder(e.feet);
        // Skipping enemies that stand still also keeps the division below away from zero.
        if (!deck || e.velocity.x == 0.0f) continue;
        const bool toLeft = e.velocity.x < 0.0f;
        const bool reachesShip = toLeft ? deck->x <= worldLeft_ + 0.5f : deck->xMax() >= worldRight_ - 0.5f;
        if (!reachesShip) continue;
        // An enemy 8 units from the hull at 1.6 units/s arrives in 5 s, under the 9 s limit, so it
        // becomes urgent; a later one replaces it only by arriving sooner.
        const float arrival = (toLeft ? e.center.x - worldLeft_ : worldRight_ - e.center.x) / std::abs(e.velocity.x);
        if (arrival < soonest) {
            urgent = &e;
            soonest = arrival;
        }
    }
    // The result points into enemies_ and is valid until the next Look or Clear; it is nullptr
    // when no enemy was seen.
    return urgent && nearestDistance > kSelfDefence ? urgent : nearest;
}

// The deck test is needed as well, since vertical speed can also be zero at the top of a jump.
bool BotView::OnGround() const { return velocity_.y == 0.0f && PlatformUnder(feet_) != nullptr; }

// The 0.3 margin accepts feet whose centre is slightly past the deck's edge. The pointer leads
// into platforms_, so it must not be kept across Clear or Scan.
const Rect* BotView::PlatformUnder(Vec2 feet) const {
    for (const Rect& p : platforms_)
        if (feet.x >= p.x - 0.3f && feet.x <= p.xMax() + 0.3f && std::abs(feet.y - p.yMax()) < 0.2f) return &p;
    return nullptr;
}

// Tests the marine's own feet from the last Look, without a margin at the edges, and only counts
// decks whose top is below the underside of the given one.
bool BotView::HasDeckBelow(const Rect& deck) const {
    for (const Rect& p : platforms_)
        if (p.yMax() < deck.y && feet_.x > p.x && feet_.x < p.xMax()) return true;
    return false;
}

int BotView::DeckUnder(Vec2 feet) const {
    for (int i = 0; i < static_cast<int>(decks_.size()); ++i) {
        const DeckGraph::Deck& d = decks_[static_cast<size_t>(i)];
        if (d.landing && feet.x >= d.box.x - 0.3f && feet.x <= d.box.xMax() + 0.3f &&
            std::abs(feet.y - d.box.yMax()) < 0.2f)
            return i;
    }
    return -1;
}

bool BotView::FixedAim() const {
    // With no marine or no joystick the answer is false, so the bot plays as with free aim.
    const Joystick* stick = marine_ ? marine_->joystick.Get() : nullptr;
    return stick && stick->snapX && stick->snapY;
}

}  // namespace ms::match
