#pragma once
// What the bot sees of the match, from engine state alone: once per scene the layout (the marine, the
// decks and the floor, tagged "Ground", the inner sides of the outermost ships, the speed of the marine's
// bullets), and each frame the marine's feet and speed, the live enemies tagged "Enemy" and the pickups on
// layer 15.

#include <vector>

#include "match/BotRoute.h"
#include "match/DeckGraph.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ms {
class Entity;
class Scene;
}  // namespace ms

namespace ms::match {

class Move;

class BotView {
public:
    /// An enemy or a pickup as seen this frame.
    struct Seen {
        Entity* entity;
        Vec2 center;  ///< of its solid collider
        Vec2 feet;
        Vec2 half;      ///< half the collider's size
        Vec2 velocity;  ///< world units per second
    };

    /// About where the gun arms hang above the marine's feet, world units.
    static constexpr float kChestHeight = 1.15f;

    /// Forgets the scene's layout and what was seen (a new scene was loaded); the bullet speed stays.
    void Clear();
    bool scanned() const { return scanned_; }
    /// Reads the scene's layout: the first marine, the decks, the ships, the bullet template's speed.
    void Scan(Scene& scene);
    /// The marine when the bot can play it: there, active and enabled, alive, with its body and guns; else
    /// nullptr (held back by the intro, or dead).
    Move* PlayableMarine() const;
    /// Takes this frame's view; only while PlayableMarine() is not nullptr.
    void Look(Scene& scene);

    /// The marine of the last Scan; throws MissingReference when there is none.
    Move& marine() const;
    Vec2 feet() const { return feet_; }
    /// Where the guns hang: the feet raised by kChestHeight.
    Vec2 chest() const { return feet_ + Vec2{0.0f, kChestHeight}; }
    Vec2 velocity() const { return velocity_; }
    const std::vector<Seen>& enemies() const { return enemies_; }
    const std::vector<Seen>& pickups() const { return pickups_; }
    /// The inner sides of the outermost ships, world x; ±1e9 while there are fewer than two ships.
    float worldLeft() const { return worldLeft_; }
    float worldRight() const { return worldRight_; }
    /// World units per second, and the bullet's radius.
    float bulletSpeed() const { return bulletSpeed_; }
    float bulletRadius() const { return bulletRadius_; }

    /// The enemy that matters most: the nearest, unless one will soon walk into a ship and none is close.
    const Seen* ChooseTarget() const;
    /// The marine stands still in height on a deck.
    bool OnGround() const;
    /// The deck (world rectangle) whose top the point stands on, or nullptr.
    const Rect* PlatformUnder(Vec2 feet) const;
    /// Some deck lies below `deck` under the marine's feet, to drop through to.
    bool HasDeckBelow(const Rect& deck) const;
    /// The marine's joystick snaps to eight directions.
    bool FixedAim() const;
    /// The level as a route planner sees it: the decks and the floor by name, and the hulls (not to land on).
    const std::vector<DeckGraph::Deck>& decks() const { return decks_; }
    /// The index in decks() of the deck (one to land on) whose top `feet` stand on, or -1.
    int DeckUnder(Vec2 feet) const;
    /// The marine's body and forces, for a model of its flights.
    const MarineBody& body() const { return body_; }

private:
    bool scanned_ = false;
    Ref<Move> marine_;
    std::vector<Rect> platforms_;
    std::vector<DeckGraph::Deck> decks_;
    MarineBody body_;
    float worldLeft_ = -1e9f, worldRight_ = 1e9f;
    float bulletSpeed_ = 16.0f;
    float bulletRadius_ = 0.16f;

    Vec2 feet_{}, velocity_{};
    std::vector<Seen> enemies_;
    std::vector<Entity*> entities_;  ///< the scene's, looked through every frame
    std::vector<Seen> pickups_;
};

}  // namespace ms::match
