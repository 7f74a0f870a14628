#pragma once
// How the bot gets from the deck it stands on to another: the level's DeckGraph, built once per scene from
// the decks and the flights a model of the marine's body gives (standing jumps, straight up or steered,
// the drop and a walk off an edge), and the steps of the next link on the way: walk to its take-off
// point, come to rest, then jump, drop or walk off, steering in the air as the flight did.

#include <optional>
#include <string>
#include <vector>

#include "match/BotHands.h"
#include "match/DeckGraph.h"
#include "platform/core/Math.h"

namespace ms::match {

/// What the model of the marine's flights is made of: its body and its controller's forces.
struct MarineBody {
    float mass = 2.0f;
    float gravityScale = 1.0f;
    float linearDrag = 0.0f;
    Vec2 gravity{0.0f, -9.81f};
    float walkForce = 45.0f;
    float jumpForce = 1010.0f;
    float finalVelocity = 4.5f;
    Rect box{-0.31f, 0.0f, 0.62f, 1.5f};  ///< its collider around its feet
};

/// The feet's path, one point per 0.02 s physics step, from rest (or `startSpeed` to +x): a jump when
/// `jump`, holding the walk to +x when `steer`. Box2D's integration: the force, gravity, then the drag.
Flight FlyModel(const MarineBody& body, bool jump, bool steer, float startSpeed = 0.0f);

class BotRoute {
public:
    /// Builds the graph of `decks` (hull tops among them marked not to land on).
    void Build(std::vector<DeckGraph::Deck> decks, const MarineBody& body);
    void Clear();
    bool IsBuilt() const { return graph_.has_value(); }
    const DeckGraph& graph() const { return *graph_; }

    /// The deck the feet stand on, or -1.
    int DeckAt(Vec2 feet) const;
    /// Sets this frame's walk and jump (or drop) in `hands` to go on towards `goal`; false when there is
    /// no way there from where the marine stands (or it is there already).
    bool Steer(Vec2 feet, Vec2 velocity, bool grounded, int goal, BotHands& hands);
    /// A flight is under way (the marine left a deck on a link and has not landed yet).
    bool InFlight() const { return flightDirection_ != 0 || flying_; }

private:
    std::optional<DeckGraph> graph_;
    int flightDirection_ = 0;  ///< held while a steered jump or a walk-off flies
    bool flying_ = false;
    int launchFrames_ = 0;   ///< frames left until the asked-for take-off has surely happened
    bool dropping_ = false;  ///< the stick stays down through a drop's first frames
};

}  // namespace ms::match
