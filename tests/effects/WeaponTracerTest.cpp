/*
 * Follows a tracer from Create to its removal. Create lays a textured quad between two points, and
 * each tick then moves the quad two units along the shot and shows the next 16-pixel cell of its
 * texture, until the fourth tick destroys it. The tests find tracers by searching the scene, as
 * Create's result is not used. Create needs the material from GameAssets, so set-up builds that
 * entity and runs a frame first.
 */
#include "effects/WeaponTracer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/bodyparts/GameAssets.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/core/StateDump.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/kit/WorldMesh.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/Harness.h"

namespace ms::effects {
namespace {

class WeaponTracerTest : public ::testing::Test {
protected:
    // A frame of 1/60 s, about 0.0167 s, is just longer than the 0.016 s tick, so every Step
    // brings exactly one tick. A shorter frame time would break the tick counts below.
    test::TestEngine t{test::AtFrameTime(1.0f / 60.0f)};

    void SetUp() override {
        t.Build(
            R"({"name": "Assets", "components": [{"type": "GameAssets", "tracerMaterial": "art/effects/tracer"}]})");
        t.Step();
    }
    std::vector<WeaponTracer*> Tracers() { return t.scene().FindAll<WeaponTracer>(); }
    WeaponTracer& Only() {
        std::vector<WeaponTracer*> tracers = Tracers();
        EXPECT_EQ(tracers.size(), 1u);
        // The count check above does not stop the test, so at() is used: it throws on an empty
        // list, where [] would be undefined behaviour.
        return *tracers.at(0);
    }
};

TEST_F(WeaponTracerTest, AShotOfLengthHundredIsASixByHundredQuadCentredHalfwayWithItsOwnTextureScale) {
    WeaponTracer::Create({10, 20, 0}, {110, 20, 0});
    WeaponTracer& tracer = Only();
    kit::WorldMesh& mesh = *tracer.worldMesh;
    EXPECT_FLOAT_EQ(mesh.width, 6.0f);
    EXPECT_FLOAT_EQ(mesh.height, 100.0f);
    // The centre is x = (10 + 110) / 2 = 60, with the height equal to the distance, 110 - 10 =
    // 100.
    EXPECT_EQ(mesh.transform().position(), (Vec3{60, 20, 0}));
    EXPECT_EQ(mesh.transform().localScale(), (Vec3{1, 1, 0}));
    EXPECT_EQ(mesh.sortingOffset, 10000);
    EXPECT_EQ(mesh.uvPixels, (Rect{0, 0, 16, 256}));
    EXPECT_EQ(tracer.shootDir, (Vec3{1, 0, 0}));
    EXPECT_EQ(tracer.frame, 0);
    EXPECT_EQ(tracer.frameBase, 0);
    EXPECT_FLOAT_EQ(tracer.timer, 0.016f);
    EXPECT_FLOAT_EQ(tracer.framerate, 0.016f);

    const std::shared_ptr<Material> shared = GameAssets::i().GetMaterial("tracerMaterial");
    const std::shared_ptr<Material> own = mesh.Require<MeshRenderer>().sharedMaterial();
    ASSERT_NE(own, nullptr);
    // The texture scale depends on the length of the shot, so writing it into a shared material
    // would change the other tracers too.
    EXPECT_NE(own, shared) << "each tracer draws with a copy of its own";
    EXPECT_EQ(own->mainTexture, shared->mainTexture);
    EXPECT_FLOAT_EQ(own->GetTextureScale("_MainTex").x, 1.0f);
    // The length divided by the height of the texture cell: 100 / 256 = 0.390625.
    EXPECT_FLOAT_EQ(own->GetTextureScale("_MainTex").y, 0.390625f);
    EXPECT_EQ(shared->GetTextureScale("_MainTex"), (Vec2{1, 1})) << "the table's material is left alone";
}

TEST_F(WeaponTracerTest, TheQuadTurnsSoThatItsHeightRunsAlongTheShot) {
    struct Row {
        Vec3 target;
        float rotation;
    } rows[] = {{{50, 0, 0}, -90.0f}, {{0, 50, 0}, 0.0f}, {{-50, 0, 0}, 90.0f}, {{0, -50, 0}, 180.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rotation);
        WeaponTracer::Create({0, 0, 0}, row.target);
        WeaponTracer& tracer = *Tracers().back();
        EXPECT_NEAR(tracer.worldMesh->transform().localEulerAngles().z, row.rotation, 1e-3f);
        EXPECT_EQ(tracer.worldMesh->transform().position(), row.target * 0.5f);
    }
}

TEST_F(WeaponTracerTest, AtSixtyFramesASecondEachFrameTicksOnceSlidingTwoUnitsAndTheFourthTickRemovesIt) {
    WeaponTracer::Create({0, 0, 0}, {0, 40, 0});
    // A Ref turns false once its object is destroyed, where a plain pointer would dangle. The mesh
    // gets a Ref of its own because it can't be reached through the tracer after the last tick.
    Ref<WeaponTracer> tracer = &Only();
    Ref<kit::WorldMesh> mesh = tracer->worldMesh;
    for (int tick = 1; tick <= 3; ++tick) {
        SCOPED_TRACE(tick);
        t.Step();
        ASSERT_TRUE(tracer);
        EXPECT_EQ(tracer->frame, tick);
        // The cells start at 0, 16, 32 and 48; the first is shown on creation and the other three
        // by these ticks.
        EXPECT_EQ(mesh->uvPixels, (Rect{16.0f * tick, 0, 16, 256}));
        // The centre starts at 40 / 2 = 20 and goes to 22, 24 and 26.
        EXPECT_NEAR(mesh->transform().position().y, 20.0f + 2.0f * tick, 1e-4f);
        EXPECT_FLOAT_EQ(mesh->height, 40.0f) << "it slides, it does not stretch";
    }
    t.Step();
    EXPECT_FALSE(tracer);
    EXPECT_FALSE(mesh) << "the quad's entity goes with the fourth tick";
    EXPECT_TRUE(Tracers().empty());
}

TEST_F(WeaponTracerTest, ALongFrameBringsOneTickAndEachFollowingFrameOneMore) {
    WeaponTracer::Create({0, 0, 0}, {30, 0, 0});
    Ref<WeaponTracer> tracer = &Only();
    // The longest frame the engine hands out (a stall is cut to Time::kMaxFrame).
    t.engine().RunFrame(Time::kMaxFrame);
    ASSERT_TRUE(tracer);
    EXPECT_EQ(tracer->frame, 1);
    // One tick only, however long the frame: the centre goes from 15 to 17.
    EXPECT_NEAR(tracer->worldMesh->transform().position().x, 17.0f, 1e-4f);
    // The timer starts at 0.016, loses the whole frame time and gets a single 0.016 back. What
    // stays below zero makes the following frames tick at once, but still one tick each.
    EXPECT_NEAR(tracer->timer, 0.016f - Time::kMaxFrame + 0.016f, 1e-5f) << "the rest of the long frame is owed";
    t.engine().RunFrame(Time::kMaxFrame);
    EXPECT_EQ(tracer->frame, 2);
    t.Step();
    EXPECT_EQ(tracer->frame, 3);
    EXPECT_EQ(tracer->worldMesh->uvPixels.x, 48.0f);
    t.Step();
    EXPECT_FALSE(tracer);
}

TEST_F(WeaponTracerTest, TracersStartedInDifferentFramesTickOnTheirOwn) {
    WeaponTracer::Create({0, 0, 0}, {10, 0, 0});
    // The first tracer is two ticks ahead when the second is made. The next frame brings them to 3
    // and 1, and the one after removes the first while the second reaches 2.
    t.Step(2);
    WeaponTracer::Create({0, 5, 0}, {10, 5, 0});
    std::vector<WeaponTracer*> tracers = Tracers();
    ASSERT_EQ(tracers.size(), 2u);
    Ref<WeaponTracer> first = tracers[0], second = tracers[1];
    t.Step();
    EXPECT_EQ(first->frame, 3);
    EXPECT_EQ(second->frame, 1);
    t.Step();
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->frame, 2);
}

TEST_F(WeaponTracerTest, WithoutATracerMaterialNothingIsMadeAndTheCallerHearsWhy) {
    GameAssets::i().tracerMaterial = {};
    EXPECT_THROW(WeaponTracer::Create({0, 0, 0}, {10, 0, 0}), MissingReference);
    EXPECT_TRUE(Tracers().empty());
    // The material has to be looked up before anything is built, or a failed call would leave a
    // stray quad in the scene.
    EXPECT_TRUE(t.scene().FindAll<kit::WorldMesh>().empty());
}

TEST_F(WeaponTracerTest, TheDumpShowsARunningTracersState) {
    WeaponTracer::Create({0, 0, 0}, {10, 0, 0});
    t.Step();
    const std::string dump = DumpState(t.engine());
    // The names are searched with their quotes, since a bare frame would also be found inside
    // framerate and frameBase.
    for (const char* field : {"\"WeaponTracer\"", "\"worldMesh\"", "\"shootDir\"", "\"timer\"", "\"framerate\"",
                              "\"frame\"", "\"frameBase\""})
        EXPECT_NE(dump.find(field), std::string::npos) << field;
}

}  // namespace
}  // namespace ms::effects
