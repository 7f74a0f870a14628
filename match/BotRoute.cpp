#include "match/BotRoute.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ms::match {

namespace {

constexpr float kStep = 0.02f;       ///< the engine's physics step
constexpr int kFlightSteps = 150;    ///< 3 s: every flight in a level lands by then
constexpr int kDropSteps = 10;       ///< collisions with the decks stay off for 0.2 s after a drop
constexpr float kAtTakeOff = 0.12f;  ///< close enough to a take-off point, world units
constexpr float kAtRest = 0.4f;      ///< slow enough for a standing jump, units/s
// The flights the bot flies: jumps straight up and steered, and falls from rest (the drop) and walking off.
enum Jumps { kStraightUp, kSteered };
enum Falls { kFromRest, kWalkingOff };

}  // namespace

Flight FlyModel(const MarineBody& body, bool jump, bool steer, float startSpeed) {
    Flight f;
    Vec2 v{startSpeed, 0.0f}, p{};
    const float drag = 1.0f / (1.0f + kStep * body.linearDrag);
    for (int i = 0; i < kFlightSteps; ++i) {
        Vec2 force{};
        if (steer && v.x <= body.finalVelocity) force.x = body.walkForce;
        if (jump && i == 0) force.y = body.jumpForce;
        v = (v + (force / body.mass + body.gravity * body.gravityScale) * kStep) * drag;
        p = p + v * kStep;
        f.feet.push_back(p);
    }
    return f;
}

void BotRoute::Build(std::vector<DeckGraph::Deck> decks, const MarineBody& body) {
    std::vector<Flight> jumps(2), falls(2);
    jumps[kStraightUp] = FlyModel(body, true, false);
    jumps[kSteered] = FlyModel(body, true, true);
    falls[kFromRest] = FlyModel(body, false, false);
    falls[kWalkingOff] = FlyModel(body, false, true, body.finalVelocity);
    graph_.emplace(std::move(decks), body.box, std::move(jumps), std::move(falls), kDropSteps);
    flightDirection_ = 0;
    flying_ = false;
}

void BotRoute::Clear() {
    graph_.reset();
    flightDirection_ = 0;
    flying_ = false;
}

int BotRoute::DeckAt(Vec2 feet) const { return graph_ ? graph_->FindDeckUnder(feet, 0.2f) : -1; }

bool BotRoute::Steer(Vec2 feet, Vec2 velocity, bool grounded, int goal, BotHands& hands) {
    if (!graph_) return false;
    if (!grounded) {
        // In the air: steer as the flight did until it lands.
        if (flying_ || flightDirection_ != 0) hands.walk = flightDirection_;
        return flying_ || flightDirection_ != 0;
    }
    if (launchFrames_ > 0 && --launchFrames_ > 0) {
        // The jump asked for happens in the next physics step; hold on meanwhile.
        hands.walk = flightDirection_;
        hands.drop = dropping_;
        return true;
    }
    dropping_ = false;
    flying_ = false;
    flightDirection_ = 0;
    const int here = DeckAt(feet);
    const int next = graph_->FirstLinkTowards(here, goal);
    if (next < 0) return false;
    const DeckGraph::Link& link = graph_->links()[static_cast<size_t>(next)];
    // The take-off point of this link nearest the marine.
    float takeOff = link.takeOffX;
    for (float x : link.takeOffs)
        if (std::abs(x - feet.x) < std::abs(takeOff - feet.x)) takeOff = x;
    const float error = takeOff - feet.x;
    if (link.way == DeckGraph::Way::WalkOff) {
        // Walking off needs no stop: just keep going past the edge.
        hands.walk = link.direction;
        flightDirection_ = link.direction;
        return true;
    }
    if (std::abs(error) > kAtTakeOff) {
        // Coast in when the slide (at about 5 units/s^2 of friction and drag) will carry the marine there.
        const float slide = velocity.x * std::abs(velocity.x) / 10.0f;
        if (!(std::abs(slide) >= std::abs(error) && slide * error > 0.0f)) hands.walk = error > 0.0f ? 1 : -1;
        return true;
    }
    if (std::abs(velocity.x) > kAtRest) return true;  // let it come to rest
    if (link.way == DeckGraph::Way::Drop) {
        hands.drop = true;
        hands.jump = true;
        dropping_ = true;
    } else {
        hands.jump = true;
        flightDirection_ = link.flight == kSteered ? link.direction : 0;
        hands.walk = flightDirection_;
    }
    flying_ = true;
    launchFrames_ = 3;
    return true;
}

}  // namespace ms::match
