#pragma once
// Holds the match back during the intro: before its first frame it disables the marine controller, both
// gun arms, the guns and the spawner, and hides the arrow and control panels. EnemyStartGame undoes it.

#include "match/MatchParts.h"
#include "platform/core/Behaviour.h"

namespace ms::match {

class GameStart : public Behaviour, public MatchParts {
public:
    void Fields(FieldVisitor& v) override;
    void Start() override;
};

}  // namespace ms::match
