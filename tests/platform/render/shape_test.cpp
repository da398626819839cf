/*
 * Checks when a shape counts as drawn and how its property store treats a name that is written
 * more than once. The first test takes one child shape through its own switch, its parent's active
 * flag and its parent's destruction, and undoes each change before the next, so that a single
 * cause explains each result.
 */
#include "platform/render/shape.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.hpp"

namespace {

using platform::Shape;
using ShapeTest = testing_support::EngineFixture;

TEST_F(ShapeTest, DrawnOnlyWhenVisibleActiveAndNotBeingDestroyed) {
    auto& barrier = engine.CreateObject("Barrier");
    auto& piece = engine.CreateObject("Piece", &barrier).AddBehaviour<Shape>();
    EXPECT_TRUE(piece.IsDrawn());

    piece.SetVisible(false);
    EXPECT_FALSE(piece.IsDrawn());
    EXPECT_FALSE(piece.Enabled());  // the same switch
    const std::vector<std::string> on{"true"};
    // Invoke passes its arguments as text, so "true" has to reach the setter as a bool for the
    // shape to be drawn again.
    piece.Invoke("SetVisible", on);
    EXPECT_TRUE(piece.IsDrawn());

    barrier.SetActive(false);
    EXPECT_TRUE(piece.Visible());
    EXPECT_FALSE(piece.IsDrawn());
    barrier.SetActive(true);

    barrier.Destroy();
    EXPECT_FALSE(piece.IsDrawn());  // from the moment it is asked, not only at the frame's end
}

TEST_F(ShapeTest, PropertyNameHoldsOneValueOfOneKind) {
    auto& shape = engine.CreateObject("Officer").AddBehaviour<Shape>();
    auto& p = shape.Properties();

    p.SetVector("_FlashlightPosition", {1.0f, 2.0f, 3.0f, 0.0f});
    p.SetVector("_FlashlightPosition", {4.0f, 5.0f, 6.0f, 0.0f});
    EXPECT_EQ(p.GetVector("_FlashlightPosition"), glm::vec4(4.0f, 5.0f, 6.0f, 0.0f));
    EXPECT_FALSE(p.GetFloat("_FlashlightPosition").has_value());

    // The name holds a vector here, and the float replaces it, so the count is still 1 after three
    // writes.
    p.SetFloat("_FlashlightPosition", 0.5f);
    EXPECT_FALSE(p.GetVector("_FlashlightPosition").has_value());
    EXPECT_EQ(p.GetFloat("_FlashlightPosition"), 0.5f);
    EXPECT_EQ(p.Count(), 1u);

    EXPECT_FALSE(p.Has("_Missing"));
    EXPECT_FALSE(p.GetVector("_Missing").has_value());
}

}  // namespace
