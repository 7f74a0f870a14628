#pragma once
// The marine on the match's level with its controls and panels (the "FiringRange" scene), for tests of
// the marine, its arms and its guns.

#include <gtest/gtest.h>

#include "match/Move.h"
#include "match/PlayerAimWeapon.h"
#include "match/ShootingScript.h"
#include "platform/core/Engine.h"
#include "platform/physics2d/Body2D.h"
#include "platform/skeletal/SkeletalAnimation.h"
#include "tests/support/Harness.h"

namespace ms::match::test {

class RangeFixture : public ::testing::Test {
protected:
    explicit RangeFixture(float dt = 0.02f) : t_(Options(dt)) {}
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(t_.engine().LoadSceneNow("FiringRange", &error)) << error;
        t_.Step(1);
        // Let the marine land and settle on the floor.
        t_.StepSeconds(1.0f);
    }

    static ms::test::HarnessOptions Options(float dt) {
        ms::test::HarnessOptions o;
        o.dt = dt;
        return o;
    }

    ms::test::TestEngine& t() { return t_; }
    Entity& marine() { return t_.Find("Marine"); }
    Move& move() { return *marine().GetComponent<Move>(); }
    ShootingScript& guns() { return *marine().GetComponent<ShootingScript>(); }
    Body2D& body() { return *marine().GetComponent<Body2D>(); }
    SkeletalAnimation& skeleton() { return *marine().GetComponent<SkeletalAnimation>(); }
    PlayerAimWeapon& arm(const char* name) {
        return *t_.Find(std::string("Marine/") + name).GetComponent<PlayerAimWeapon>();
    }
    /// Turns the marine to the right as a player does, with a tap of D, and lets it come to rest: the
    /// range starts with the marine facing left.
    void FaceRight() {
        t_.input().SetKey(Key::D, true);
        t_.Step(1);
        t_.input().SetKey(Key::D, false);
        t_.StepSeconds(1.0f);
    }
    /// The joystick through the gamepad stick, which drives it while no finger holds it.
    void Stick(Vec2 v) { t_.input().SetGamepadStick(v); }
    int Count(const char* entityName) {
        int n = 0;
        for (Entity* e : t_.scene().AllEntities()) n += e->name == entityName;
        return n;
    }

    ms::test::TestEngine t_;
};

}  // namespace ms::match::test
