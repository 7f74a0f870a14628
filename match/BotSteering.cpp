#include "match/BotSteering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Entity.h"

namespace ms::match {

namespace {

constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

// Tuning, in world units and seconds, for the marine of the match: 4.5 units/s on foot, a jump of about
// 2.3 units, one-hit enemies walking at about 1.6 units/s.
constexpr float kSameLevel = 1.0f;     ///< feet this close in height stand on the same deck
constexpr float kDangerRange = 2.2f;   ///< an enemy on the deck closer than this, coming on, is dodged
constexpr float kJumpReach = 1.9f;     ///< the highest deck top a jump lands on (apex about 2.3)
constexpr float kJumpTravel = 4.5f;    ///< how far a running jump carries
constexpr float kWallMargin = 0.7f;    ///< kept from the inner side of a ship's hull
constexpr float kPickupRange = 7.0f;   ///< pickups nearer than this are fetched when nothing threatens
constexpr float kChaseSeconds = 6.0f;  ///< a pickup not reached by then is given up
constexpr float kStuckSeconds = 1.0f;  ///< pushing this long without moving: jump the obstacle
constexpr float kBrake = 5.0f;         ///< units/s^2 the marine slows by without input
constexpr int kDropFrames = 3;         ///< the stick is held down this long for a drop-through
constexpr float kTourEvery = 10.0f;    ///< this often the bot goes to the deck it stood on least lately
constexpr float kTourGiveUp = 25.0f;   ///< a tour not done by then is dropped
constexpr float kChaseAcross = 8.0f;   ///< a target on another deck this near is followed there

float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

}  // namespace

BotSteering::BotSteering(const BotView& view) : view_(view), airGoal_(kNone) {}

void BotSteering::Reset() {
    jumpCooldown_ = 0.0f;
    jumpFrames_ = 0;
    dropFrames_ = 0;
    airGoal_ = kNone;
    runUp_ = false;
    chased_ = {};
    givenUp_ = {};
    chaseTime_ = 0.0f;
    stuckTime_ = 0.0f;
    // What was seen of the level is remembered from match to match (the decks, by name, stay the same),
    // so that the tours go on where they were.
    route_.Clear();
    here_ = -1;
    sinceTour_ = 0.0f;
    tourGoal_ = -1;
    tourTime_ = 0.0f;
}

void BotSteering::KeepTrack(float dt, bool grounded) {
    if (!route_.IsBuilt()) route_.Build(view_.decks(), view_.body());
    const std::vector<DeckGraph::Deck>& decks = view_.decks();
    if (visitedNames_.size() != decks.size() ||
        !std::equal(decks.begin(), decks.end(), visitedNames_.begin(),
                    [](const DeckGraph::Deck& d, const std::string& n) { return d.name == n; })) {
        // Another level: nothing of it was seen yet.
        visitedNames_.clear();
        for (const DeckGraph::Deck& d : decks) visitedNames_.push_back(d.name);
        lastVisit_.assign(decks.size(), -1.0f);
    }
    now_ += dt;
    here_ = grounded ? view_.DeckUnder(view_.feet()) : -1;
    if (here_ >= 0) lastVisit_[static_cast<size_t>(here_)] = now_;
    if (tourGoal_ >= 0) {
        tourTime_ += dt;
        if (here_ == tourGoal_ || tourTime_ > kTourGiveUp) tourGoal_ = -1;
    } else if (here_ >= 0 && (sinceTour_ += dt) > kTourEvery) {
        sinceTour_ = 0.0f;
        // The landing deck stood on longest ago (never counts as longest).
        for (int i = 0; i < static_cast<int>(decks.size()); ++i)
            if (i != here_ && decks[static_cast<size_t>(i)].landing &&
                (tourGoal_ < 0 || lastVisit_[static_cast<size_t>(i)] < lastVisit_[static_cast<size_t>(tourGoal_)]))
                tourGoal_ = i;
        tourTime_ = 0.0f;
    }
}

void BotSteering::Steer(const BotView::Seen* target, float dt, BotHands& hands) {
    const Vec2 feet = view_.feet(), velocity = view_.velocity();
    const bool grounded = view_.OnGround();
    jumpCooldown_ = std::max(0.0f, jumpCooldown_ - dt);
    const bool fixedAim = view_.FixedAim();
    float goal = kNone;
    bool wantJump = false;
    bool wantDrop = false;
    int routeGoal = -1;  ///< a deck to go over to
    KeepTrack(dt, grounded);

    // 1. Something about to touch the marine: back off, or jump over it when there is no room behind.
    const BotView::Seen* danger = nullptr;
    for (const BotView::Seen& e : view_.enemies()) {
        const float dx = e.center.x - feet.x, dy = e.feet.y - feet.y;
        const bool coming = dx * e.velocity.x < 0.0f || std::abs(dx) < 1.3f;
        const bool onDeck = dy > -1.0f && dy < 1.4f && std::abs(dx) < kDangerRange && coming;
        const bool fallingOnMe = dy >= 1.4f && dy < 5.0f && std::abs(dx) < 1.3f && e.velocity.y < 0.0f;
        if ((onDeck || fallingOnMe) && (!danger || std::abs(dx) < std::abs(danger->center.x - feet.x))) danger = &e;
    }
    if (danger) {
        const float dx = danger->center.x - feet.x;
        const int away = dx > 0.0f ? -1 : 1;
        const float room = away < 0 ? feet.x - view_.worldLeft() : view_.worldRight() - feet.x;
        const bool onDeck = danger->feet.y - feet.y < 1.4f;
        if (room > 3.0f || !onDeck) {
            goal = feet.x + static_cast<float>(away) * 3.0f;
        } else if (grounded && JumpIsSafe(-away)) {
            goal = feet.x - static_cast<float>(away) * 3.0f;
            wantJump = true;
        }
    }

    // 2. A pickup near by, when nothing threatens.
    const BotView::Seen* pickup = nullptr;
    if (!danger)
        for (const BotView::Seen& p : view_.pickups()) {
            const float d = Distance(p.center, feet);
            const float dy = p.feet.y - feet.y;
            if (d < kPickupRange && dy < kJumpReach + 0.4f && p.entity != givenUp_.Get() &&
                (!pickup || d < Distance(pickup->center, feet)))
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
        const float dx = pickup->center.x - feet.x, dy = pickup->center.y - feet.y;
        goal = pickup->center.x;
        const int deck = view_.DeckUnder(pickup->feet);
        if (deck >= 0 && deck != here_) {
            routeGoal = deck;
        } else if (dy > 1.3f && std::abs(dx) < 1.0f && grounded) {
            wantJump = JumpIsSafe(0);  // hanging in the air where an enemy was shot: jump into it
        }
    }

    // 2b. A tour to the deck stood on longest ago, when nothing threatens.
    if (!danger && !pickup && tourGoal_ >= 0) routeGoal = tourGoal_;

    // 3. The target: keep it at shooting distance, go over to its deck when it is on another one near by.
    if (!danger && !pickup && routeGoal < 0 && target) {
        const float dx = target->center.x - feet.x, dy = target->feet.y - feet.y;
        const float side = dx >= 0.0f ? 1.0f : -1.0f;
        // A level shot droops into an enemy on the same deck only from some way off (the guns hang above
        // the aliens' heads); free aim can point down at nearer ones.
        const float nearest = fixedAim ? 5.5f : 3.5f, farthest = 9.0f;
        const Rect* deck = view_.PlatformUnder(target->feet);
        const Rect* mine = view_.PlatformUnder(feet);
        if (std::abs(dy) < kSameLevel) {
            if (std::abs(dx) < nearest)
                goal = target->center.x - side * nearest;
            else if (std::abs(dx) > farthest)
                goal = target->center.x - side * (farthest - 1.0f);
        } else if (const int there = view_.DeckUnder(target->feet); there >= 0 && std::abs(dx) < kChaseAcross) {
            routeGoal = there;
        } else if (dy > 0.0f && deck && deck->yMax() - feet.y <= kJumpReach && std::abs(dx) < 8.0f) {
            goal = ClimbTowards(*deck, wantJump);
        } else if (dy < 0.0f && mine && std::abs(dx) < 6.0f && grounded && view_.HasDeckBelow(*mine)) {
            wantDrop = true;
        } else if (fixedAim) {
            // On a diagonal, where a 45-degree shot meets it.
            const float rise = target->center.y - view_.chest().y;
            goal = target->center.x - side * std::abs(rise);
        } else if (std::abs(dx) > farthest) {
            goal = target->center.x - side * (farthest - 1.0f);
        }
    }

    // 4. Nothing to do: wait in the middle, where enemies come from.
    if (!danger && !pickup && !target && routeGoal < 0)
        goal = (std::max(view_.worldLeft(), -30.0f) + std::min(view_.worldRight(), 30.0f)) * 0.5f;

    // Over to another deck, by the level's ways; where there is none from here, as before.
    if (!danger && routeGoal >= 0 && route_.Steer(feet, velocity, grounded, routeGoal, hands)) return;
    if (!danger && route_.InFlight() && !grounded && route_.Steer(feet, velocity, grounded, routeGoal, hands)) return;

    // Walking: towards the goal, coasting in when the slide will carry the marine there.
    if (!std::isnan(airGoal_)) {
        if (grounded && jumpCooldown_ <= 0.0f)
            airGoal_ = kNone;
        else
            goal = airGoal_;
    }
    if (!std::isnan(goal)) {
        goal = std::clamp(goal, view_.worldLeft() + kWallMargin, view_.worldRight() - kWallMargin);
        const float error = goal - feet.x;
        const float slide = velocity.x * std::abs(velocity.x) / (2.0f * kBrake);
        if (std::abs(error) > 0.35f && !(Sign(slide) == Sign(error) && std::abs(slide) >= std::abs(error)))
            hands.walk = error > 0.0f ? 1 : -1;
        // Pushing without getting anywhere: something is in the way.
        if (hands.walk != 0 && grounded && std::abs(velocity.x) < 0.05f)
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

float BotSteering::ClimbTowards(const Rect& deck, bool& wantJump) {
    // Where the level's ways do not reach (a deck out of the route planner's sight): a running jump. It
    // rises about 2 units in 0.4 s and comes back down through that height about 0.4 s later: the
    // marine's front must reach the deck's edge in between, so it takes off running at 3 units/s or more
    // from about 2.5 units out.
    const Vec2 feet = view_.feet(), velocity = view_.velocity();
    const bool fromLeft = feet.x < deck.Center().x;
    const float toward = fromLeft ? 1.0f : -1.0f;
    const float edge = fromLeft ? deck.x : deck.xMax();
    const float out = (edge - feet.x) * toward;  // centre to edge, positive while still off the deck
    const float runUpSpot = edge - toward * 4.2f;
    if (out < 1.6f) runUp_ = true;
    if (out > 3.8f) runUp_ = false;
    if (runUp_) return runUpSpot;
    if (out <= 3.2f && velocity.x * toward >= 3.0f && view_.OnGround() && JumpIsSafe(fromLeft ? 1 : -1)) {
        wantJump = true;
        airGoal_ = edge + toward * 1.5f;
    }
    return edge + toward * 1.5f;
}

bool BotSteering::JumpIsSafe(int direction) const {
    const Vec2 feet = view_.feet(), velocity = view_.velocity();
    // Over a ship's hull lies the end of the world: no jump that could carry the marine past one.
    const float reach = direction != 0 ? kJumpTravel * static_cast<float>(direction) : velocity.x * 1.4f;
    const float landing = feet.x + reach;
    return landing > view_.worldLeft() + kWallMargin && landing < view_.worldRight() - kWallMargin;
}

}  // namespace ms::match
