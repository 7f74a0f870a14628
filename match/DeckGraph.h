#pragma once
// Which deck of a level the marine can get to from which, and how: by a jump, by dropping through the deck
// it stands on, or by walking off an edge. Built from the decks' collider boxes (world units), the marine's
// collider box around its feet and its flights: the path of its feet, one point per physics step, of each
// kind of jump and fall it can make. A flight links two decks when, flown from some point of the first
// (either way), it lands on the second without first running into a deck that is not one-way.

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ms::match {

/// The feet's offsets from where a jump or fall starts, after each physics step, for a flight to +x.
struct Flight {
    std::vector<Vec2> feet;
};

class DeckGraph {
public:
    struct Deck {
        std::string name;
        Rect box;             ///< the collider's world box; the marine stands on its top, box.yMax()
        bool oneWay = false;  ///< only catches what comes down onto its top; never in the way otherwise
        bool landing = true;  ///< a flight may end on it (false: a hull top the marine must keep off)
    };
    enum class Way { Jump, Drop, WalkOff };
    struct Link {
        int from, to;
        Way way;
        float takeOffX;                 ///< where the feet leave the deck (for a walk-off, just past its edge)
        int direction;                  ///< +1 flying right, -1 left
        int flight;                     ///< index into the jumps or the falls
        std::vector<float> takeOffs{};  ///< every take-off point found for the same link, takeOffX first
    };

    /// `body` is the marine's collider box relative to its feet. A drop-through leaves the marine's own
    /// deck out of the collision for `dropSteps` physics steps; the falls are flown for it from rest.
    DeckGraph(std::vector<Deck> decks, Rect body, std::vector<Flight> jumps, std::vector<Flight> falls, int dropSteps);

    const std::vector<Deck>& decks() const { return decks_; }
    const std::vector<Link>& links() const { return links_; }
    /// The deck named so, or -1.
    int Find(const std::string& name) const;
    /// The deck whose top the feet stand on (within `tolerance` of it), or -1.
    int FindDeckUnder(Vec2 feet, float tolerance = 0.2f) const;
    bool HasLink(int from, int to) const;
    /// The decks no chain of links leads to from `from`.
    std::vector<int> Unreachable(int from) const;
    /// A shortest chain of links from `from` to `to`: the first link's index of it, or -1 when there is none
    /// (or the two are the same deck).
    int FirstLinkTowards(int from, int to) const;

    /// Horizontal spacing of the take-off points tried along a deck, world units.
    static constexpr float kSampleSpacing = 0.1f;

private:
    /// Where the flight from `start` going `direction` ends: the deck it lands on, or -1 when it runs into a
    /// deck or lands nowhere. `ignore` is left out of the collision for its first `ignoreSteps` steps.
    int Fly(Vec2 start, const Flight& flight, int direction, int ignore, int ignoreSteps) const;
    /// The marine can stand at `feet` without its box overlapping any deck.
    bool Free(Vec2 feet) const;
    void AddLink(Link link);

    std::vector<Deck> decks_;
    Rect body_;
    std::vector<Flight> jumps_, falls_;
    int dropSteps_;
    std::vector<Link> links_;
    mutable std::vector<char> searchSeen_;  ///< FirstLinkTowards' lists, kept between calls
    mutable std::vector<int> searchOpen_;
};

}  // namespace ms::match
