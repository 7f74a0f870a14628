/*
 * Sets up the scene in which body-part players strike kit zombies. The constructor first registers
 * the altered kit data, if asked for, and points BodyPartSystem at it, then builds the camera and
 * the asset table; tests add players and zombies afterwards. Clicks and key holds are written as
 * input scripts whose frame numbers count from the moment they are played. Both helpers then step
 * the engine themselves, so game time has moved on when they return.
 */
#include "tests/characters/BodyPartPlayerFixture.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/bodyparts/UnitLibraryLoader.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace ms::test {

namespace {

// Edits the shipped JSON in memory, so everything but the triggers follows the shipped file. Each
// direction of the two types names an animation, and the trigger list of that animation's frame 1
// is replaced, not extended. Directions that share an animation just write the same value again.
std::shared_ptr<UnitLibrary> KitDataWithSecondTrigger() {
    std::ifstream in(AssetsDir() / "bodyparts/units.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json data = nlohmann::json::parse(text.str());
    for (const char* type : {"dBareHands_PunchQuick", "dBareHands_KickQuick"})
        for (auto& [direction, animation] : data["types"][type].items())
            data["animations"][animation.get<std::string>()]["frames"][1]["triggers"] = {"SECOND"};
    UnitLibraryLoadResult result = ParseUnitLibrary(data.dump(), "test/brawler_units.json");
    EXPECT_TRUE(result) << result.error;
    return result.library;
}

}  // namespace

BodyPartPlayerScene::BodyPartPlayerScene(bool secondTrigger) {
    // The library has to be registered under this path before the system is pointed at it, and
    // both come before any entity is built.
    if (secondTrigger) {
        t.engine().assets().Add<UnitLibrary>("test/brawler_units.json", KitDataWithSecondTrigger());
        t.engine().Get<BodyPartSystem>().SetDataPath("test/brawler_units.json");
    }
    t.Build(R"([{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                 "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 90}]},
                {"name": "Assets", "components": [{"type": "GameAssets", "impactEffectTemplate": "template:Impact",
                  "swordSlashTemplate": "template:SwordSlashFrames", "kitEnemyTemplate": "template:KitZombie"}]}])");
}

Entity& BodyPartPlayerScene::Player(const std::string& components, float x, float y) {
    return t.Build(R"({"name": "Player", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
                   R"(, 0], "components": )" + components + R"(,
        "children": [{"name": "Body", "components": [{"type": "MeshFilter"},
                      {"type": "MeshRenderer", "material": "bodyparts/brawler.png"}]}]})");
}

KitEnemy& BodyPartPlayerScene::Zombie(const std::string& name, float x, float y) {
    KitEnemy& enemy = KitEnemy::Create(t.scene(), {x, y, 0.0f});
    enemy.entity().name = name;
    return enemy;
}

void BodyPartPlayerScene::ClickAt(float x, float y) {
    Camera* camera = Camera::Main(t.engine());
    // A failed ASSERT leaves only this helper; the calling test carries on without its click.
    ASSERT_NE(camera, nullptr);
    Vec3 screen = camera->WorldToScreenPoint({x, y, 0.0f});
    t.PlayScript("0 mouse move " + std::to_string(screen.x) + " " + std::to_string(screen.y) +
                 "\n0 mouse down 0\n1 mouse up 0\n");
    t.Step(2);
}

void BodyPartPlayerScene::HoldKeys(const std::vector<std::string>& keys, int frames) {
    std::string script;
    // With 160 frames the press falls on frame 0 and the release on frame 160, the first one after
    // the steps taken here, so the keys are down in every stepped frame.
    for (const std::string& k : keys)
        script += "0 key down " + k + "\n" + std::to_string(frames) + " key up " + k + "\n";
    t.PlayScript(script);
    t.Step(frames);
}

void BodyPartPlayerScene::ExpectNoErrors() {
    for (const std::string& line : t.log().lines) {
        // The clipped "rror" matches both "Error" and "error".
        EXPECT_EQ(line.find("threw"), std::string::npos) << line;
        EXPECT_EQ(line.find("rror"), std::string::npos) << line;
        EXPECT_EQ(line.find("Missing"), std::string::npos) << line;
    }
}

}  // namespace ms::test
