#pragma once
// What a behaviour is told about a contact. The physics bridge fills these in after each step; pointers
// are valid for the duration of the callback only.

#include "platform/core/Math.h"

namespace ms {

class Collider2D;
class Entity;

struct Collision2D {
    Entity* entity = nullptr;           ///< the other entity
    Collider2D* collider = nullptr;     ///< the other entity's collider
    Collider2D* ownCollider = nullptr;  ///< the receiver's collider in this contact
    Vec2 point{};                       ///< a contact point in world units
    Vec2 normal{};                      ///< from the receiver towards the other
    Vec2 relativeVelocity{};            ///< the other's velocity minus the receiver's
};

}  // namespace ms
