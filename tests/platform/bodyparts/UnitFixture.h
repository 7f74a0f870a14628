#pragma once
// An engine whose body-part kit reads the test library of TestUnits.h, and helpers that build units and
// kit enemies in it.

#include <string>

#include <gtest/gtest.h>

#include "platform/bodyparts/BodyPartSystem.h"
#include "platform/bodyparts/EnemyBase.h"
#include "platform/bodyparts/KitEnemy.h"
#include "tests/platform/bodyparts/TestUnits.h"
#include "tests/support/Harness.h"

namespace ms::test {

struct UnitScene : ::testing::Test {
    // 1/32 s frames add up exactly in floats, so frame boundaries of the 10 fps test animations are clear.
    TestEngine t{AtFrameTime(0.03125f)};
    std::shared_ptr<UnitLibrary> lib = TestUnits();

    UnitScene() {
        t.engine().assets().Add<UnitLibrary>("test/units.json", lib);
        kit().SetDataPath("test/units.json");
    }
    BodyPartSystem& kit() { return t.engine().Get<BodyPartSystem>(); }

    /// An entity with a "Body" child that has a mesh renderer, at (x, y).
    Entity& UnitEntity(const std::string& name, float x, float y) {
        return t.Build(R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
                       R"(, 0], "children": [{"name": "Body", "components": [{"type": "MeshRenderer"}]}]})");
    }
    /// A kit enemy that attacks with "Punch" and reacts to hits with "Attack".
    KitEnemy& Enemy(const std::string& name, float x, float y) {
        Entity& e = t.Build(R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " +
                            std::to_string(y) + R"(, 0], "components": [
              {"type": "EnemyBase", "idleAnimType": "Idle", "walkAnimType": "Walk", "attackAnimType": "Punch",
               "hitAnimType": "Attack"},
              {"type": "KitEnemy"}],
            "children": [{"name": "Body", "components": [{"type": "MeshRenderer"}]}]})");
        return *e.GetComponent<KitEnemy>();
    }
    bool NoErrors() {
        for (const std::string& line : t.log().lines)
            if (line.find("threw") != std::string::npos || line.find("rror") != std::string::npos) {
                ADD_FAILURE() << line;
                return false;
            }
        return true;
    }
};

}  // namespace ms::test
