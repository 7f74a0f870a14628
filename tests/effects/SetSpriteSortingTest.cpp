/*
 * Checks that the component copies its sorting layer and order onto the MeshRenderer beside it,
 * both at creation and on Refresh(), and how it fails when there is no renderer.
 */
#include "effects/SetSpriteSorting.h"

#include <gtest/gtest.h>

#include "platform/core/Entity.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/Harness.h"

namespace ms::effects {
namespace {

TEST(SetSpriteSorting, SetsItsRenderersLayerAndOrderWhenCreatedAndAgainOnRefresh) {
    ms::test::TestEngine t;
    Entity& e = t.Build(R"({"name": "Decal", "components": [{"type": "MeshRenderer", "sortingOrder": 3},
        {"type": "SetSpriteSorting", "sortingLayerName": "Effects", "sortingOrder": 42}]})");
    auto& renderer = *e.GetComponent<MeshRenderer>();
    // No step has run yet, so the values must already be applied when Build returns, over the
    // renderer's own order of 3.
    EXPECT_EQ(renderer.sortingLayer, "Effects");
    EXPECT_EQ(renderer.sortingOrder, 42);
    renderer.sortingOrder = 7;
    auto& sorting = *e.GetComponent<SetSpriteSorting>();
    sorting.sortingOrder = -5;
    sorting.Refresh();
    EXPECT_EQ(renderer.sortingOrder, -5);
    EXPECT_EQ(renderer.sortingLayer, "Effects");
}

TEST(SetSpriteSorting, WithoutARendererTheCreationIsReportedAndNothingElseBreaks) {
    ms::test::TestEngine t;
    Entity& e = t.Build(R"({"name": "Bare", "components": [{"type": "SetSpriteSorting", "sortingOrder": 1}]})");
    t.Step();
    EXPECT_TRUE(t.log().Contains("SetSpriteSorting"));
    // During creation the failure ends up in the log, but a direct call passes the exception to
    // its caller.
    EXPECT_THROW(e.GetComponent<SetSpriteSorting>()->Refresh(), MissingReference);
}

}  // namespace
}  // namespace ms::effects
