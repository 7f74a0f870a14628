#pragma once
// A game engine with a top-down camera (4 pixels per world unit, the origin at the screen's centre) and the
// shared asset table, and helpers that build a body-part player, place kit zombies and click in the world.
// `SECOND` is a trigger added to frame 1 of every quick punch and kick of the kit's data, so a strike raises
// it before its "HIT".

#include <string>

#include <gtest/gtest.h>

#include "characters/Player_Base.h"
#include "platform/bodyparts/BodyPartSystem.h"
#include "platform/bodyparts/KitEnemy.h"
#include "platform/core/Entity.h"
#include "tests/support/Harness.h"

namespace ms::test {

class BodyPartPlayerScene : public ::testing::Test {
protected:
    // 1/80 s frames: the kit's 20 fps strikes move one frame every four steps.
    TestEngine t{AtFrameTime(1.0f / 80.0f)};

    /// `secondTrigger`: the kit's data with the extra trigger; false: the data exactly as shipped.
    explicit BodyPartPlayerScene(bool secondTrigger = true);

    /// A player entity at (x, y) with a "Body" child and `components` (a JSON list of component objects).
    Entity& Player(const std::string& components, float x = 0.0f, float y = 0.0f);
    /// A kit zombie that stands still (no target) at (x, y).
    KitEnemy& Zombie(const std::string& name, float x, float y);
    /// Presses and releases the left button with the mouse over the world point, stepping both frames.
    void ClickAt(float x, float y);
    /// Holds `keys` (names as the input script writes them) for `frames` frames, then lets go.
    void HoldKeys(const std::vector<std::string>& keys, int frames);
    /// Steps until `done` holds, at most `limit` frames; false when it never did.
    template <class F>
    bool StepUntil(F done, int limit = 400) {
        for (int i = 0; i < limit && !done(); ++i) t.Step(1);
        return done();
    }
    /// Fails for every log line that reports an error.
    void ExpectNoErrors();
};

/// The scene with one body-part player at the origin that carries Player_Base and the controller
/// `Controller`, whose registered type name is `type`.
template <class Controller>
class BodyPartControllerScene : public BodyPartPlayerScene {
protected:
    explicit BodyPartControllerScene(const std::string& type)
        : player(Player(R"([{"type": "Player_Base"}, {"type": ")" + type + R"("}])")) {}

    Entity& player;
    Controller& controller = *player.GetComponent<Controller>();
    characters::Player_Base& base = *player.GetComponent<characters::Player_Base>();

    Vec3 position() const { return player.transform().position(); }
};

}  // namespace ms::test
