// Transform versions: what moves them and what does not, which the physics world relies on to
// tell what moved.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.hpp"

namespace {

using platform::Transform;

class TransformVersion : public testing_support::EngineFixture {};

TEST_F(TransformVersion, WritesThatChangeAValueMoveItAndOthersDoNot) {
    auto& parent = engine.CreateObject("Parent").GetTransform();
    auto& other = engine.CreateObject("Other").GetTransform();
    auto& t = engine.CreateObject("Box").GetTransform();
    t.SetLocalPosition({1.0f, 2.0f, 3.0f});
    struct Row {
        std::string what;
        std::function<void()> write;
        bool moves;
    };
    const std::vector<Row> rows = {
        {"the same position again",
         [&] {
             t.SetLocalPosition({1.0f, 2.0f, 3.0f});
         },
         false},
        {"another position",
         [&] {
             t.SetLocalPosition({1.0f, 2.0f, 4.0f});
         },
         true},
        {"zero written as minus zero",
         [&] {
             t.SetLocalPosition({1.0f, 2.0f, 4.0f});
             t.SetLocalPosition({-0.0f, 2.0f, 4.0f});
         },
         true},
        {"a rotation", [&] { t.SetLocalRotation(glm::quat(0.0f, 0.0f, 1.0f, 0.0f)); }, true},
        {"the same rotation", [&] { t.SetLocalRotation(glm::quat(0.0f, 0.0f, 1.0f, 0.0f)); },
         false},
        {"a scale", [&] { t.SetLocalScale(glm::vec3(2.0f)); }, true},
        {"a world position",
         [&] {
             t.SetPosition({5.0f, 0.0f, 0.0f});
         },
         true},
        {"a parent", [&] { t.SetParent(&parent); }, true},
        {"the same parent", [&] { t.SetParent(&parent); }, false},
        {"a write to another transform",
         [&] {
             other.SetLocalPosition({9.0f, 9.0f, 9.0f});
         },
         false},
        // NaN never equals itself, but the same bits are the same value.
        {"not a number, twice",
         [&] {
             t.SetLocalPosition(glm::vec3(std::nanf("")));
             const auto after = t.Version();
             t.SetLocalPosition(glm::vec3(std::nanf("")));
             EXPECT_EQ(t.Version(), after);
         },
         true},
    };
    for (const Row& row : rows) {
        const auto before = t.Version();
        row.write();
        EXPECT_EQ(t.Version() != before, row.moves) << row.what;
    }
}

TEST_F(TransformVersion, NoTwoTransformsShareOne) {
    auto& a = engine.CreateObject("A").GetTransform();
    auto& b = engine.CreateObject("B").GetTransform();
    EXPECT_NE(a.Version(), b.Version());
    a.SetLocalPosition({1.0f, 0.0f, 0.0f});
    b.SetLocalPosition({1.0f, 0.0f, 0.0f});
    EXPECT_NE(a.Version(), b.Version());
}

}  // namespace
