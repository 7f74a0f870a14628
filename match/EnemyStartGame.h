#pragma once
// Releases the match when its entity touches a mother ship: the behaviours and panels that GameStart
// held back come back, GameStart goes, `animation`'s skeleton stops cross-fading and the intro run's
// entity is destroyed. Later contacts repeat the steps, which by then change nothing.

#include "match/MatchParts.h"
#include "platform/core/Behaviour.h"

namespace ms {
class SkeletalAnimation;
}

namespace ms::match {

class GameStart;
class PlayerInitialMove;

class EnemyStartGame : public Behaviour, public MatchParts {
public:
    Ref<SkeletalAnimation> animation;  ///< its skeleton data's default mix is set to 0 at the release
    Ref<GameStart> start;
    Ref<PlayerInitialMove> playerInitial;

    void Fields(FieldVisitor& v) override;
    void OnCollisionEnter(const Collision2D& collision) override;

private:
    void ReleaseMatch();
};

}  // namespace ms::match
