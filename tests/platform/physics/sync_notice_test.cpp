// What the physics world must notice when it skips the colliders that nothing touched: every write
// that changes where a collider is, what it is, or what it moves with, to the collider or to any
// transform above it, after the world has settled. Each write is looked for by the next step, and
// (where no step is needed to show it) by a ray cast before any step.

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include "tests/platform/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

constexpr float pi = glm::pi<float>();

using platform::BoxShape;
using platform::Collider;
using platform::RigidBody;
using platform::SceneObject;

class SyncNotice : public PhysicsFixture {
  public:
    using PhysicsFixture::Step;

    // Top > Middle > Box: a unit box at world (2, 0, 0), its top face at y = 0.5; and a root
    // elsewhere.
    SyncNotice()
        : top(Make("Top", {0, 0, 0})),
          middle(Make("Middle", {0, 0, 0}, &top)),
          box(Make("Box", {2, 0, 0}, &middle)),
          other(Make("Other", {10, 0, 0})),
          collider(box.AddBehaviour<Collider>(BoxShape{glm::vec3(1.0f)})) {}

    // The height of the first solid surface straight below (x, 10, 0), if any.
    std::optional<float> TopAt(float x) {
        const auto hit = world.RayCast({x, 10, 0}, {0, -1, 0}, 20.0f);
        if (!hit)
            return std::nullopt;
        return hit->point.y;
    }

    SceneObject& top;
    SceneObject& middle;
    SceneObject& box;
    SceneObject& other;
    Collider& collider;
};

struct NoticeCase {
    std::string what;
    std::function<void(SyncNotice&)> write;
    int steps;                      // physics steps before looking; 0 looks by a query first
    float x;                        // where to look
    std::optional<float> expected;  // the surface's height there, none for no surface
    float tolerance = 1e-4f;
};

class SyncNoticeTable : public SyncNotice {
  public:
    void TestBody() override {}
};

void Check(const NoticeCase& c, bool queryFirst) {
    SyncNoticeTable t;
    t.Step();
    t.Step();  // settled: the world has left nothing to do for a step
    ASSERT_TRUE(t.TopAt(2.0f).has_value());
    c.write(t);
    const std::string label = c.what + (queryFirst ? " (a query first)" : " (a step first)");
    if (!queryFirst) {
        for (int i = 0; i < std::max(c.steps, 1); ++i)
            t.Step();
    }
    const auto found = t.TopAt(c.x);
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << label;
    if (c.expected) {
        EXPECT_NEAR(*found, *c.expected, c.tolerance) << label;
    }
}

TEST(SyncNoticeTest, EveryWriteThatMovesOrChangesAColliderIsSeen) {
    const std::vector<NoticeCase> cases = {
        {"the collider's own position",
         [](SyncNotice& t) {
             t.box.GetTransform().SetLocalPosition({5, 0, 0});
         },
         0, 5.0f, 0.5f},
        {"the collider's own rotation",
         [](SyncNotice& t) {
             t.box.GetTransform().SetLocalRotation(glm::angleAxis(pi / 4, glm::vec3(0, 0, 1)));
         },
         0, 2.0f, std::sqrt(0.5f), 0.03f},  // a corner up, rounded by the margin
        {"the collider's own scale",
         [](SyncNotice& t) {
             t.box.GetTransform().SetLocalScale({1, 4, 1});
         },
         0, 2.0f, 2.0f},
        {"the parent's position",
         [](SyncNotice& t) {
             t.middle.GetTransform().SetLocalPosition({3, 0, 0});
         },
         0, 5.0f, 0.5f},
        {"the parent's scale",
         [](SyncNotice& t) {
             t.middle.GetTransform().SetLocalScale({1, 3, 1});
         },
         0, 2.0f, 1.5f},
        {"the root's position",
         [](SyncNotice& t) {
             t.top.GetTransform().SetLocalPosition({0, 1, 0});
         },
         0, 2.0f, 1.5f},
        {"the root's rotation",
         [](SyncNotice& t) {
             t.top.GetTransform().SetLocalRotation(glm::angleAxis(pi, glm::vec3(0, 0, 1)));
         },
         0, -2.0f, 0.5f},
        {"the old place after the root turned",
         [](SyncNotice& t) {
             t.top.GetTransform().SetLocalRotation(glm::angleAxis(pi, glm::vec3(0, 0, 1)));
         },
         0, 2.0f, std::nullopt},
        {"moved under another root, keeping its local values",
         [](SyncNotice& t) { t.box.GetTransform().SetParent(&t.other.GetTransform(), false); }, 0,
         12.0f, 0.5f},
        {"the parent moved under another root, keeping its local values",
         [](SyncNotice& t) { t.middle.GetTransform().SetParent(&t.other.GetTransform(), false); },
         0, 12.0f, 0.5f},
        {"a bigger box",
         [](SyncNotice& t) {
             t.collider.SetShape(BoxShape{{1, 4, 1}});
         },
         0, 2.0f, 2.0f},
        {"the box's centre raised",
         [](SyncNotice& t) {
             t.collider.SetShape(BoxShape{glm::vec3(1.0f), {0, 3, 0}});
         },
         0, 2.0f, 3.5f},
        {"made a trigger volume (rays pass through)",
         [](SyncNotice& t) { t.collider.SetTrigger(true); }, 0, 2.0f, std::nullopt},
        {"disabled", [](SyncNotice& t) { t.collider.SetEnabled(false); }, 0, 2.0f, std::nullopt},
        {"disabled, stepped, and enabled again somewhere else",
         [](SyncNotice& t) {
             t.collider.SetEnabled(false);
             t.Step();
             t.box.GetTransform().SetLocalPosition({5, 0, 0});
             t.collider.SetEnabled(true);
         },
         0, 5.0f, 0.5f},
        {"its object deactivated", [](SyncNotice& t) { t.box.SetActive(false); }, 0, 2.0f,
         std::nullopt},
        // Ten steps of falling at 0.02 s: 9.81 x 0.02^2 x (1 + ... + 10) = 0.216 down.
        {"a rigid body added above", [](SyncNotice& t) { t.top.AddBehaviour<RigidBody>(); }, 10,
         2.0f, 0.5f - 0.216f, 0.01f},
    };
    for (const NoticeCase& c : cases) {
        Check(c, false);
        if (c.steps == 0)
            Check(c, true);
    }
}

}  // namespace
}  // namespace physics_test
