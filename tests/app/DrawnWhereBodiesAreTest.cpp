// What the shipped scenes draw stands where their bodies are: the sprite of a solid collider (on its
// entity or its "Art" child) covers the collider, so nothing is seen sunk into the ground or hanging past
// a deck's end.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Modules.h"
#include "platform/core/Engine.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace ms::test {
namespace {

std::unique_ptr<Engine> Loaded(const std::string& scene) {
    EngineConfig config;
    config.assetsDir = MOTHERSHIP_ASSETS_DIR;
    config.headless = true;
    auto engine = std::make_unique<Engine>(config);
    InstallModules(*engine);
    std::string error;
    EXPECT_TRUE(engine->LoadSceneNow(scene, &error)) << error;
    return engine;
}

struct Drawn {
    Rect sprite, collider;
};

/// The sprite and the solid collider of the entity at `path`.
Drawn Of(Engine& engine, const std::string& path) {
    Entity* e = engine.scene().Find(path);
    EXPECT_NE(e, nullptr) << path;
    if (!e) return {};
    SpriteRenderer* sprite = e->GetComponent<SpriteRenderer>();
    if (!sprite)
        if (Transform* art = e->transform().Find("Art")) sprite = art->entity().GetComponent<SpriteRenderer>();
    Collider2D* collider = e->GetComponent<Collider2D>();
    EXPECT_TRUE(sprite && collider) << path;
    if (!sprite || !collider) return {};
    Vec3 lo, hi;
    sprite->WorldBounds(lo, hi);
    return {{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, collider->bounds()};
}

TEST(DrawnWhereBodiesAre, PhysicsDropsBoxRestsOnTheGroundItIsDrawnOn) {
    auto engine = Loaded("PhysicsDrop");
    for (int f = 0; f < 240; ++f) engine->RunFrame(1.0f / 60.0f);
    for (const char* path : {"Ground", "Box"}) {
        SCOPED_TRACE(path);
        const Drawn d = Of(*engine, path);
        // Box2D keeps a resting box a skin above the ground; the picture may stay that close.
        EXPECT_NEAR(d.sprite.y, d.collider.y, 0.03f);
        EXPECT_NEAR(d.sprite.yMax(), d.collider.yMax(), 0.03f);
        EXPECT_NEAR(d.sprite.x, d.collider.x, 0.03f);
        EXPECT_NEAR(d.sprite.xMax(), d.collider.xMax(), 0.03f);
    }
    engine->Shutdown();
}

TEST(DrawnWhereBodiesAre, TheMatchsDecksAreDrawnAsWideAsTheyStandAndTopOut) {
    auto engine = Loaded("SampleScene");
    engine->RunFrame(1.0f / 60.0f);
    int decks = 0;
    for (Entity* e : engine->scene().AllEntities()) {
        if (!e->CompareTag("Ground")) continue;
        SCOPED_TRACE(e->name);
        ++decks;
        const Drawn d = Of(*engine, e->Path());
        EXPECT_NEAR(d.sprite.x, d.collider.x, 0.02f);
        EXPECT_NEAR(d.sprite.xMax(), d.collider.xMax(), 0.02f);
        EXPECT_NEAR(d.sprite.yMax(), d.collider.yMax(), 0.02f) << "the marine stands on the drawn top";
    }
    EXPECT_GE(decks, 8);
    engine->Shutdown();
}

}  // namespace
}  // namespace ms::test
