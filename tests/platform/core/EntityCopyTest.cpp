// Template copies go straight from component to component: the copy must hold what a copy through
// scene data holds (the scene data of both trees is the same, references relative to their roots).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/EntityJson.h"
#include "platform/core/SceneBuilder.h"
#include "tests/platform/core/Recorder.h"
#include "tests/support/EngineHarness.h"

namespace ms::test {
namespace {

// Has its own Fields, so Kinds can hold it both as a single field and as the element of a list.
struct Point {
    float x = 0.0f;
    std::string label;
    void Fields(FieldVisitor& v) {
        v.Field("x", x);
        v.Field("label", label);
    }
};

/// Every kind of field, lists and a nested record, and a field only the writing side shows.
class Kinds : public Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    double precise = 0.0;
    std::string text;
    Vec2 v2{};
    Vec3 v3{};
    Color tint{};
    std::vector<int> numbers;
    std::vector<Point> points;
    Point home;
    Ref<Entity> target;
    Ref<Recorder> recorder;
    // Counts the reading passes over Fields, so a test can tell whether a copy was filled more
    // than once.
    int reads = 0;
    // The same method serves reading and writing, so a new member must be added here to be copied
    // and to show up in the compared data.
    void Fields(FieldVisitor& v) override {
        v.Field("flag", flag);
        v.Field("count", count);
        v.Field("speed", speed);
        v.Field("precise", precise);
        v.Field("text", text);
        v.Field("v2", v2);
        v.Field("v3", v3);
        v.Field("tint", tint);
        v.Field("numbers", numbers);
        v.Field("points", points);
        v.Field("home", home);
        v.Field("target", target);
        v.Field("recorder", recorder);
        // A reading visitor leaves here, so it is never offered "live" and cannot report it as
        // missing or wrong.
        if (v.IsReading()) {
            ++reads;
            return;
        }
        int live = 42;  // state the dump shows and scene data never sets
        v.Field("live", live);
    }
};

// The types are registered by the install hook because the scene data below names "Recorder" and
// "Kinds" as text, which needs them known to the engine.
EngineOptions Options() {
    EngineOptions o;
    o.install = [](Engine& engine) {
        RegisterTestTypes(engine);
        engine.types().Register<Kinds>("Kinds");
    };
    return o;
}

// Passing the entity as its own root is what makes two trees at different places in the scene give
// the same text.
std::string Data(const Entity& e, const Engine& engine) {
    return EntityDataJson(e, &e, const_cast<Engine&>(engine).types()).dump();
}

// The partners of Enemy and Probe point at each other, so whichever is made first refers to a
// component that does not exist yet. Two children share the name Probe, and the path "Enemy/Probe"
// must mean the first. The part after # picks a component of the entity.
constexpr const char* kTemplate = R"({"name": "Enemy", "tag": "Enemy", "layer": 8, "rotation": [0, 180, 0],
    "scale": [1.9, 1.9, 1],
    "components": [{"type": "Recorder", "label": "body", "partner": "Enemy/Probe#Recorder"},
      {"type": "Kinds", "enabled": false, "flag": true, "count": -7, "speed": 0.1, "precise": 0.3,
       "text": "Skrećem", "v2": [1, 2], "v3": [3, 4, 5], "tint": [0.1, 0.2, 0.3, 0.4],
       "numbers": [1, 2, 3], "points": [{"x": 1.5, "label": "a"}, {"x": -2, "label": "b"}],
       "home": {"x": 9, "label": "h"}, "target": "Enemy/Probe", "recorder": "Outside#Recorder"}],
    "children": [{"name": "Probe", "position": [0.5, 0.15, 0], "active": false,
                  "components": [{"type": "Recorder", "label": "probe", "partner": "Enemy#Recorder"}]},
                 {"name": "Probe", "components": [{"type": "Recorder", "label": "second"}]}]})";

TEST(EntityCopy, ACopyHoldsWhatACopyThroughSceneDataHolds) {
    EngineHarness t(Options());
    // Built before the template, whose "recorder" field refers to it by name.
    Entity& outside = t.Build(R"({"name": "Outside", "components": [{"type": "Recorder", "label": "out"}]})");
    Entity* original = &t.Build(kTemplate);
    // Position and rotation are given to the copy from here, so they repeat the template's own
    // values; others would make the two dumps differ.
    Entity& copy = t.scene().Instantiate(*original, Vec3{0, 0, 0}, Vec3{0, 180, 0});
    EXPECT_EQ(Data(copy, t.engine()), Data(*original, t.engine()));

    auto* kinds = copy.GetComponent<Kinds>();
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->reads, 1) << "fields are read once, as from scene data";
    EXPECT_FALSE(kinds->enabled());
    Entity& probe = copy.transform().GetChild(0).entity();
    EXPECT_EQ(kinds->target.Get(), &probe) << "a reference inside the template lands inside the copy";
    // Compares addresses, since a partner left pointing into the original would have the same
    // label and look right.
    EXPECT_EQ(copy.GetComponent<Recorder>()->partner.Get(), probe.GetComponent<Recorder>());
    EXPECT_EQ(probe.GetComponent<Recorder>()->partner.Get(), copy.GetComponent<Recorder>());
    EXPECT_EQ(kinds->recorder.Get(), outside.GetComponent<Recorder>()) << "one outside it keeps its target";
    EXPECT_FALSE(probe.activeSelf());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(t.log().lines.empty()) << t.log().lines.front();
}

TEST(EntityCopy, ValuesSceneDataRefusesAreReportedAsACopyThroughSceneDataReportsThem) {
    EngineHarness t(Options());
    std::string error;
    // Built among the engine's templates and not in the running scene, so the only live Odd is the
    // copy.
    Entity* original = BuildTemplate(t.engine().templates(), R"({"name": "Odd", "components": [{"type": "Kinds"}]})",
                                     "Odd.json", &error);
    ASSERT_NE(original, nullptr) << error;
    // Set on the component directly, because JSON has no way to write infinity.
    original->GetComponent<Kinds>()->speed = std::numeric_limits<float>::infinity();
    original->GetComponent<Kinds>()->count = 3;
    Entity& copy = t.scene().Instantiate(*original, Vec3{});
    // The refused field keeps the default of a fresh Kinds, 0, while the valid count next to it is
    // still copied.
    EXPECT_EQ(copy.GetComponent<Kinds>()->speed, 0.0f) << "scene data holds no infinity";
    EXPECT_EQ(copy.GetComponent<Kinds>()->count, 3);
    ASSERT_FALSE(t.log().lines.empty());
    EXPECT_NE(t.log().lines.front().find("copy of Odd"), std::string::npos) << t.log().lines.front();
}

}  // namespace
}  // namespace ms::test
