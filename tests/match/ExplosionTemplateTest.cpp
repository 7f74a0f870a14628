// A scene entity made from the match's Explosion template: the copy keeps the template's behaviour and
// children and takes the scene's name, position and field overrides.

#include <gtest/gtest.h>

#include "platform/core/SceneData.h"
#include "tests/platform/core/Recorder.h"
#include "tests/support/Harness.h"

namespace ms::test {
namespace {

TEST(SceneData, SceneEntitiesCopyTemplatesAndOverrideTheirFields) {
    HarnessOptions o;  // the game's modules, whose components the template uses, and the test types
    o.install = RegisterTestTypes;
    TestEngine t(o);
    std::string error;
    auto built = BuildEntities(t.scene(), R"({"template": "Explosion", "name": "Boom", "position": [3, 1, 0],
        "components": [{"type": "ExplosionScript", "time": 0.5}, {"type": "Recorder", "label": "extra"}]})",
                               nullptr, &error);
    ASSERT_EQ(built.size(), 1u) << error;
    Entity& boom = *built[0];
    EXPECT_EQ(boom.name, "Boom");
    EXPECT_EQ(boom.transform().position(), (Vec3{3, 1, 0}));
    ASSERT_EQ(boom.components().size(), 3u) << "transform, the template's behaviour, and the extra one";
    std::string dump = DumpEntity(boom);
    EXPECT_NE(dump.find("\"time\":0.5"), std::string::npos) << dump;
    EXPECT_EQ(boom.transform().childCount(), 1) << "the template's children come along";
}

}  // namespace
}  // namespace ms::test
