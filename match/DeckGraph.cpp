#include "match/DeckGraph.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace ms::match {

namespace {

// Boxes closer than this do not count as overlapping: Box2D keeps resting shapes a skin apart.
constexpr float kSkin = 0.015f;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() - kSkin && b.x < a.xMax() - kSkin && a.y < b.yMax() - kSkin && b.y < a.yMax() - kSkin;
}

Rect At(const Rect& body, Vec2 feet) { return {body.x + feet.x, body.y + feet.y, body.width, body.height}; }

}  // namespace

DeckGraph::DeckGraph(std::vector<Deck> decks, Rect body, std::vector<Flight> jumps, std::vector<Flight> falls,
                     int dropSteps)
    : decks_(std::move(decks)), body_(body), jumps_(std::move(jumps)), falls_(std::move(falls)), dropSteps_(dropSteps) {
    for (int from = 0; from < static_cast<int>(decks_.size()); ++from) {
        const Rect& deck = decks_[from].box;
        const float top = deck.yMax();
        for (float x = deck.x + kSampleSpacing * 0.5f; x < deck.xMax(); x += kSampleSpacing) {
            const Vec2 feet{x, top};
            if (!Free(feet)) continue;
            for (int direction : {1, -1}) {
                for (int f = 0; f < static_cast<int>(jumps_.size()); ++f) {
                    const int to = Fly(feet, jumps_[f], direction, -1, 0);
                    if (to >= 0 && to != from) AddLink({from, to, Way::Jump, x, direction, f});
                }
            }
            // A drop-through falls from rest (the first fall) with its own deck out of the way for a while.
            if (!falls_.empty()) {
                const int to = Fly(feet, falls_.front(), 1, from, dropSteps_);
                if (to >= 0 && to != from) AddLink({from, to, Way::Drop, x, 1, 0});
            }
        }
        // Walking off an edge: the marine's box just past it, falling.
        for (int direction : {1, -1}) {
            const float edge = direction > 0 ? deck.xMax() - body_.x : deck.x - body_.xMax();
            const Vec2 feet{edge + static_cast<float>(direction) * kSkin, top};
            if (!Free(feet)) continue;
            for (int f = 0; f < static_cast<int>(falls_.size()); ++f) {
                const int to = Fly(feet, falls_[f], direction, -1, 0);
                if (to >= 0 && to != from) AddLink({from, to, Way::WalkOff, feet.x, direction, f});
            }
        }
    }
}

int DeckGraph::Fly(Vec2 start, const Flight& flight, int direction, int ignore, int ignoreSteps) const {
    Vec2 previous = start;
    const float sign = static_cast<float>(direction);
    for (size_t i = 0; i < flight.feet.size(); ++i) {
        const Vec2 feet{start.x + sign * flight.feet[i].x, start.y + flight.feet[i].y};
        const Rect box = At(body_, feet);
        for (int d = 0; d < static_cast<int>(decks_.size()); ++d) {
            if (d == ignore && static_cast<int>(i) < ignoreSteps) continue;
            const Rect& deck = decks_[d].box;
            const bool across = box.x < deck.xMax() - kSkin && deck.x < box.xMax() - kSkin;
            if (!across) continue;
            // Coming down onto its top.
            if (feet.y <= previous.y && previous.y >= deck.yMax() - kSkin && feet.y <= deck.yMax() + kSkin)
                return decks_[d].landing ? d : -1;
            if (!decks_[d].oneWay && Overlap(box, deck)) return -1;
        }
        previous = feet;
    }
    return -1;
}

bool DeckGraph::Free(Vec2 feet) const {
    const Rect box = At(body_, feet);
    return std::none_of(decks_.begin(), decks_.end(), [&](const Deck& d) { return !d.oneWay && Overlap(box, d.box); });
}

void DeckGraph::AddLink(Link link) {
    // One link per pair, way, direction and flight; every further take-off point found for it is kept with
    // it, for a player (or the bot) choosing where to jump from.
    for (Link& l : links_)
        if (l.from == link.from && l.to == link.to && l.way == link.way && l.direction == link.direction &&
            l.flight == link.flight) {
            l.takeOffs.push_back(link.takeOffX);
            return;
        }
    link.takeOffs = {link.takeOffX};
    links_.push_back(link);
}

int DeckGraph::Find(const std::string& name) const {
    for (int i = 0; i < static_cast<int>(decks_.size()); ++i)
        if (decks_[i].name == name) return i;
    return -1;
}

int DeckGraph::FindDeckUnder(Vec2 feet, float tolerance) const {
    for (int i = 0; i < static_cast<int>(decks_.size()); ++i) {
        const Rect& b = decks_[i].box;
        if (feet.x >= b.x + body_.x && feet.x <= b.xMax() + body_.xMax() && std::abs(feet.y - b.yMax()) < tolerance)
            return i;
    }
    return -1;
}

bool DeckGraph::HasLink(int from, int to) const {
    return std::any_of(links_.begin(), links_.end(), [&](const Link& l) { return l.from == from && l.to == to; });
}

std::vector<int> DeckGraph::Unreachable(int from) const {
    std::vector<bool> seen(decks_.size(), false);
    std::deque<int> open{from};
    seen[static_cast<size_t>(from)] = true;
    while (!open.empty()) {
        const int at = open.front();
        open.pop_front();
        for (const Link& l : links_)
            if (l.from == at && !seen[static_cast<size_t>(l.to)]) {
                seen[static_cast<size_t>(l.to)] = true;
                open.push_back(l.to);
            }
    }
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(decks_.size()); ++i)
        if (!seen[static_cast<size_t>(i)]) out.push_back(i);
    return out;
}

int DeckGraph::FirstLinkTowards(int from, int to) const {
    if (from == to || from < 0 || to < 0) return -1;
    // Breadth first from the goal backwards: the first link found out of `from` starts a shortest chain.
    // The search lists are kept between calls: the bot asks for its route every frame.
    std::vector<char>& seen = searchSeen_;
    std::vector<int>& open = searchOpen_;
    seen.assign(decks_.size(), 0);
    open.assign(1, to);
    seen[static_cast<size_t>(to)] = 1;
    for (size_t head = 0; head < open.size();) {
        const int at = open[head++];
        for (int i = 0; i < static_cast<int>(links_.size()); ++i) {
            const Link& l = links_[static_cast<size_t>(i)];
            if (l.to != at || seen[static_cast<size_t>(l.from)]) continue;
            seen[static_cast<size_t>(l.from)] = 1;
            if (l.from == from) return i;
            open.push_back(l.from);
        }
    }
    return -1;
}

}  // namespace ms::match
