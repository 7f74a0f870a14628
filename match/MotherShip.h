#pragma once
// A mother ship at a side of the level. Every enemy that reaches it (a contact from layer 8) costs it a
// life; when none is left it saves the score and ends the match through the scene's GameEnder. A locked
// ship ignores every contact.

#include "platform/core/Behaviour.h"

namespace ms::match {

class GameEnder;
class ScoreManager;

class MotherShip : public Behaviour {
public:
    int life = 5;
    Ref<GameEnder> gameEnder;
    Ref<ScoreManager> scoreManager;
    bool locked = false;

    /// The layer of the enemies' solid colliders: the only arrivals a ship counts.
    static constexpr int kEnemyLayer = 8;

    void Fields(FieldVisitor& v) override;
    void Start() override { locked = false; }
    void OnCollisionEnter(const Collision2D& collision) override;
};

}  // namespace ms::match
