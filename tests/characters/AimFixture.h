#pragma once
// The game's engine with helpers to build aiming characters, walls and the asset table, for the tests of
// the aiming characters and the enemies that chase them.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Entity.h"
#include "tests/support/Harness.h"

namespace ms::characters::test {

/// A target standing where it is put, counting the hits it takes: `Targetable` is the role it plays
/// (Enemy::IEnemyTargetable, EnemyAim::IEnemyTargetable), `Attacker` the type its Damage takes.
template <class Targetable, class Attacker>
class CountingTarget final : public Behaviour, public Targetable {
public:
    int hits = 0;
    Vec3 GetPosition() const override { return transform().position(); }
    void Damage(Attacker&) override { ++hits; }
};

class AimScene : public ::testing::Test {
protected:
    ms::test::TestEngine t;

    /// An entity at (x, y) with the given components (JSON objects, comma-separated) and a "Body" drawn with
    /// `material` (the marine's sheet unless told otherwise).
    Entity& Character(const std::string& name, float x, float y, const std::string& components,
                      const std::string& material = "bodyparts/marine.png") {
        return t.Build(R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
                       R"(, 0], "components": [)" + components + R"(], "children": [{"name": "Body", "components": [
              {"type": "MeshFilter"}, {"type": "MeshRenderer", "material": ")" +
                       material + R"("}]}]})");
    }
    /// An entity "Target" at (x, y) that carries only a `T` (a CountingTarget).
    template <class T>
    T& Target(float x, float y) {
        Entity& e =
            t.Build(R"({"name": "Target", "position": [)" + std::to_string(x) + ", " + std::to_string(y) + ", 0]}");
        return e.AddComponent<T>();
    }
    /// A static box of `w` x `h` centred on (x, y).
    Entity& Wall(const std::string& name, float x, float y, float w, float h) {
        return t.Build(R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
                       R"(, 0], "components": [{"type": "Body2D", "bodyType": "static"},
              {"type": "BoxCollider", "size": [)" +
                       std::to_string(w) + ", " + std::to_string(h) + "]}]}");
    }
    /// Fails the test on any reported fault.
    bool NoErrors() {
        for (const std::string& line : t.log().lines)
            if (line.find("threw") != std::string::npos || line.find("rror") != std::string::npos) {
                ADD_FAILURE() << line;
                return false;
            }
        return true;
    }
};

}  // namespace ms::characters::test
