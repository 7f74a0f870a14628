#pragma once
// How the bot moves the marine, in order: away from (or over) an enemy about to touch it; to a pickup near
// by when nothing threatens; now and then on a tour to the deck it stood on longest ago, so that it plays
// the whole level; to shooting distance of its target, going over to its deck when it is on another one
// near by; else to the middle, where enemies come from. Ways between decks come from the level's
// DeckGraph (BotRoute); on a deck it walks, jumps obstacles and runs up at decks.

#include <cmath>
#include <string>
#include <vector>

#include "match/BotHands.h"
#include "match/BotRoute.h"
#include "match/BotView.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ms {
class Entity;
}

namespace ms::match {

class BotSteering {
public:
    /// Steers by `view`, which must outlive it.
    explicit BotSteering(const BotView& view);

    /// Forgets every plan (a new scene was loaded).
    void Reset();
    /// Sets this frame's walk, jump and drop in `hands`; `dt` is the frame's scaled time in seconds.
    void Steer(const BotView::Seen* target, float dt, BotHands& hands);

    /// A jump is being steered onto a goal (the stick must not turn the marine meanwhile).
    bool SteeringAJump() const { return !std::isnan(airGoal_) || route_.InFlight(); }
    /// The deck the marine stands on (an index into the view's decks), or -1 in the air or off every deck.
    int deckHere() const { return here_; }
    /// The deck a tour is heading for, or -1.
    int tourGoal() const { return tourGoal_; }
    /// A jump was asked for and has not happened yet.
    bool JumpPending() const { return jumpFrames_ > 0; }

private:
    /// Sets the goal and asks for the jump that lands on `deck`; returns where to walk.
    float ClimbTowards(const Rect& deck, bool& wantJump);
    /// No jump (in `direction`, or 0 for the current drift) could carry the marine past a ship's hull.
    bool JumpIsSafe(int direction) const;
    /// Keeps when each deck was last stood on, and starts or ends a tour.
    void KeepTrack(float dt, bool grounded);

    const BotView& view_;
    float jumpCooldown_ = 0.0f;
    int jumpFrames_ = 0;            ///< frames until an asked-for jump has happened
    int dropFrames_ = 0;            ///< frames left of a drop through the deck
    float airGoal_;                 ///< where a jump is steered to; NaN when none
    bool runUp_ = false;            ///< backing off for a run at a deck
    Ref<Entity> chased_, givenUp_;  ///< the pickup being fetched; one that stayed out of reach
    float chaseTime_ = 0.0f;
    float stuckTime_ = 0.0f;

    BotRoute route_;
    int here_ = -1;
    float now_ = 0.0f;                       ///< seconds of play since the scene was loaded
    std::vector<float> lastVisit_;           ///< per deck, when it was last stood on; -1 never
    std::vector<std::string> visitedNames_;  ///< the decks lastVisit_ is kept for
    float sinceTour_ = 0.0f;                 ///< seconds since the last tour began
    int tourGoal_ = -1;
    float tourTime_ = 0.0f;
};

}  // namespace ms::match
