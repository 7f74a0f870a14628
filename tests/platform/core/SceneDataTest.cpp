/*
 * Builds entities from JSON text and checks the result through the live scene. The text names
 * components by the types registered through CoreOnly, and names references by path, as in
 * "Marine/Arm#Recorder": an entity path, then a component type. The tests go on to copies made by
 * Instantiate, where references within the copied tree must be redirected, and to the state dump,
 * which turns the scene back into JSON. Bad fields are logged and skipped, while unreadable or
 * invalid files make the load return false with a message.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "tests/platform/core/Recorder.h"
#include "tests/support/EngineHarness.h"

namespace ms::test {
namespace {

EngineOptions CoreOnly() {
    EngineOptions o;
    o.install = RegisterTestTypes;
    return o;
}

TEST(SceneData, SceneFileBuildsEntitiesFieldsAndReferences) {
    EngineHarness t(CoreOnly());
    // The marine's partner is on a child that appears later in the text, so the reference can be
    // resolved only once the child exists. The two Recorders also show both ways to give fields:
    // directly beside "type", or inside a "fields" object.
    t.LoadSceneJson(R"({
      "layers": {"9": "Player"},
      "entities": [
        {"name": "Marine", "tag": "Player", "layer": "Player", "position": [1, 2, 0],
         "components": [{"type": "Recorder", "label": "m", "partner": "Marine/Arm#Recorder"}],
         "children": [{"name": "Arm", "components": [{"type": "Recorder", "fields": {"label": "arm", "counter": 4}}]}]}
      ]})");
    Entity& marine = t.Find("Marine");
    EXPECT_EQ(marine.tag, "Player");
    EXPECT_EQ(marine.layer(), 9);
    // The "layers" table ties the name to the number, so "Player" on the entity became 9 above.
    EXPECT_EQ(t.scene().LayerNumber("Player"), 9);
    auto* rec = marine.GetComponent<Recorder>();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->label, "m");
    Entity& arm = t.Find("Marine/Arm");
    EXPECT_EQ(rec->partner.Get(), arm.GetComponent<Recorder>());
    EXPECT_EQ(arm.GetComponent<Recorder>()->counter, 4);
    // The arm gives no position of its own and so sits at its parent's place.
    EXPECT_EQ(arm.transform().position(), (Vec3{1, 2, 0}));
}

TEST(SceneData, BadFieldsAreReportedWithFileAndFieldAndLoadingGoesOn) {
    EngineHarness t(CoreOnly());
    // Four separate mistakes in one file: text where a number belongs, a path that leads nowhere,
    // an unregistered component type, and a layer number that isn't accepted. Each must get its
    // own report.
    t.LoadSceneJson(R"({"entities": [
        {"name": "A", "components": [{"type": "Recorder", "counter": "many", "partner": "Nowhere#Recorder"},
                                     {"type": "NoSuchType"}]},
        {"name": "B", "layer": 99}]})",
                    "Broken");
    EXPECT_TRUE(t.log().Contains("Broken.json: A#Recorder.counter: expected a whole number"));
    EXPECT_TRUE(t.log().Contains("Broken.json: A#Recorder.partner: no entity at \"Nowhere#Recorder\""));
    EXPECT_TRUE(t.log().Contains("unknown component type \"NoSuchType\""));
    EXPECT_TRUE(t.log().Contains("B.layer"));
    // B comes after all the faults of A and has one itself, yet it is still created.
    EXPECT_NE(t.scene().Find("B"), nullptr);
}

TEST(SceneData, InvalidJsonIsAnErrorNotACrash) {
    EngineHarness t(CoreOnly());
    auto file = t.dataDir() / "bad.json";
    // Asserted, because without the file the load would fail for a different reason and the
    // message check would mislead.
    ASSERT_TRUE(WriteFileAtomic(file, "{\"entities\": [ {\"name\": }"));
    std::string error;
    EXPECT_FALSE(t.engine().LoadSceneFile(file, &error));
    EXPECT_NE(error.find("bad.json: invalid JSON"), std::string::npos) << error;
    // A number too large for a double is not a parse error to the JSON library, but it is bad data all the same.
    ASSERT_TRUE(
        WriteFileAtomic(t.dataDir() / "huge.json", R"({"entities": [{"name": "A", "position": [1e400, 0, 0]}]})"));
    EXPECT_FALSE(t.engine().LoadSceneFile(t.dataDir() / "huge.json", &error));
    EXPECT_NE(error.find("huge.json: invalid JSON"), std::string::npos) << error;
    // A file that isn't there gets its own message, distinct from the one for bad JSON.
    EXPECT_FALSE(t.engine().LoadSceneFile(t.dataDir() / "absent.json", &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST(SceneData, CloneRemapsInternalReferencesAndKeepsOutsideOnes) {
    EngineHarness t(CoreOnly());
    // Built first, so that "Outside#Recorder" can be found when the enemy refers to it.
    Entity& outside = t.Build(R"({"name": "Outside", "components": [{"type": "Recorder", "label": "out"}]})");
    Entity& original = t.Build(R"({"name": "Enemy", "components": [
          {"type": "Recorder", "label": "body", "partner": "Enemy/Probe#Recorder"},
          {"type": "PartnerUser", "partner": "Outside#Recorder"}],
        "children": [{"name": "Probe", "components": [{"type": "Recorder", "label": "probe", "partner": "Enemy#Recorder"}]}]})");
    Entity& copy = t.scene().Instantiate(original, Vec3{5, 0, 0});
    auto* body = copy.GetComponent<Recorder>();
    // Looked up from the copy's own transform, since the scene now holds two entities named Probe.
    auto* probe = copy.transform().Find("Probe")->entity().GetComponent<Recorder>();
    // The references run both ways, body to probe and probe to body, and each must end inside the
    // copy. The PartnerUser's reference leaves the tree and so must keep its old target.
    EXPECT_EQ(body->partner.Get(), probe);
    EXPECT_EQ(probe->partner.Get(), body);
    EXPECT_NE(body->partner.Get(), original.transform().Find("Probe")->entity().GetComponent<Recorder>());
    EXPECT_EQ(copy.GetComponent<PartnerUser>()->partner.Get(), outside.GetComponent<Recorder>());
    EXPECT_EQ(copy.transform().position(), (Vec3{5, 0, 0}));
    EXPECT_TRUE(copy.IsActiveInHierarchy());
}

TEST(SceneData, TemplateFilesAreLoadedOnceAndCopiedLive) {
    EngineHarness t(CoreOnly());
    // Templates come from the assets folder; write one into a private copy of the store.
    Entity* tmpl = nullptr;
    {
        std::string error;
        // The "." in the partner path stands for the entity itself, so a template can refer to its
        // own component without knowing where a copy will end up.
        tmpl = BuildTemplate(t.engine().templates(), R"({"name": "Bullet", "tag": "Bullet",
            "components": [{"type": "Recorder", "label": "bullet", "partner": ".#Recorder"}]})",
                             "Bullet.json", &error);
        ASSERT_NE(tmpl, nullptr) << error;
    }
    EXPECT_FALSE(tmpl->IsActiveInHierarchy()) << "templates never run";
    Entity& a = t.scene().Instantiate(*tmpl, Vec3{1, 0, 0});
    Entity& b = t.scene().Instantiate(*tmpl, Vec3{2, 0, 0});
    // Each copy must point at its own Recorder; a shared template reference would link every
    // bullet to the same one.
    EXPECT_EQ(a.GetComponent<Recorder>()->partner.Get(), a.GetComponent<Recorder>());
    EXPECT_EQ(b.GetComponent<Recorder>()->partner.Get(), b.GetComponent<Recorder>());
    EXPECT_EQ(a.tag, "Bullet");
    // The copy is active although the template it came from isn't.
    EXPECT_TRUE(a.IsActiveInHierarchy());
}

TEST(SceneData, DumpHoldsEntitiesWithTheirFields) {
    EngineHarness t(CoreOnly());
    t.Build(R"({"name": "Marine", "layer": 9, "components": [{"type": "Recorder", "label": "m", "counter": 7}]})");
    t.Step(2);
    auto dump = nlohmann::json::parse(DumpState(t.engine()));
    // Counts the frames run by Step(2) above.
    EXPECT_EQ(dump["frame"], 2);
    // Asserted before the first element is taken, as an empty list would have none.
    ASSERT_EQ(dump["entities"].size(), 1u);
    const auto& e = dump["entities"][0];
    EXPECT_EQ(e["path"], "Marine");
    EXPECT_EQ(e["layer"], 9);
    EXPECT_EQ(e["components"][0]["type"], "Recorder");
    EXPECT_EQ(e["components"][0]["enabled"], true);
    EXPECT_EQ(e["components"][0]["fields"]["counter"], 7);
}

}  // namespace
}  // namespace ms::test
