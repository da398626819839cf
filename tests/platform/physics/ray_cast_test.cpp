// Ray casts: which collider is hit first, by layer mask, distance and trigger option, and that the
// query sees the scene as its transforms are now.

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <glm/gtc/constants.hpp>

#include "tests/platform/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using platform::BoxShape;
using platform::Collider;
using platform::QueryTriggers;
using platform::SphereShape;

// Places the same four objects along the z axis for each test, then asks the physics world which
// collider a ray, or a box, meets first. Expected names and distances follow from those positions,
// so moving an object in the constructor changes the numbers in the tests below. Most tests move,
// disable or reshape a collider and query again with no step in between, so the query itself has
// to pick up the change. The two that run frames check that stepping leaves the answers right.
class RayCast : public PhysicsFixture {
  protected:
    // Ground (top at y = -1), a trigger volume spanning z 1.5..2.5, a crate on layer 3 spanning z
    // 4.5..5.5, and a sphere of radius 1 at z = 10.
    RayCast() {
        Make("Ground", {0, -1.5f, 0}).AddBehaviour<Collider>(BoxShape{{40, 1, 40}});
        // The second argument makes this a trigger. Casts that leave out the trigger option expect
        // the crate or sphere behind it, so the default has to pass triggers by.
        Make("Volume", {0, 0, 2}).AddBehaviour<Collider>(BoxShape{glm::vec3(1.0f)}, true);
        auto& crate = Make("Crate", {0, 0, 5});
        crate.SetLayer(3);
        crateCollider = &crate.AddBehaviour<Collider>(BoxShape{glm::vec3(1.0f)});
        Make("Sphere", {0, 0, 10}).AddBehaviour<Collider>(SphereShape{1.0f});
    }
    // Set in the constructor, so it is never null in a test body. Tests change the crate through
    // it and compare its address with a hit's collider.
    Collider* crateCollider = nullptr;
};

struct RayCase {
    std::string name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    std::uint32_t mask;
    QueryTriggers triggers;
    std::string hit;  // the hit object's name; empty for a miss
    // Measured in world units, not in multiples of the direction's length. Rows that expect a miss
    // leave it at 0, and it is not read for them.
    float distance;
};

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr std::uint32_t kAll = platform::kAllLayers;
// Bit n stands for layer n. Clearing bit 3 leaves out the crate alone, as nothing else here is put
// on that layer.
constexpr std::uint32_t kNotLayer3 = ~(1u << 3);

TEST_F(RayCast, FirstHitByMaskDistanceAndTriggers) {
    const glm::vec3 ahead{0, 0, 1};
    // Distances run to the near surface: the volume at 2 - 0.5 = 1.5, the crate at 5 - 0.5 = 4.5,
    // the sphere at 10 - 1 = 9. From y = 5 the ground's top at -1 is 6 away. A ray starting inside
    // the crate at z = 5 does not report the crate, but the sphere at 9 - 5 = 4.
    const std::vector<RayCase> cases = {
        {"nearest solid", {}, ahead, 100, kAll, QueryTriggers::Ignore, "Crate", 4.5f},
        {"triggers included", {}, ahead, 100, kAll, QueryTriggers::Include, "Volume", 1.5f},
        {"crate's layer masked out",
         {},
         ahead,
         100,
         kNotLayer3,
         QueryTriggers::Ignore,
         "Sphere",
         9.0f},
        {"just short of the crate", {}, ahead, 4.4f, kAll, QueryTriggers::Ignore, "", 0},
        {"just reaching the crate", {}, ahead, 4.6f, kAll, QueryTriggers::Ignore, "Crate", 4.5f},
        {"direction need not be unit",
         {},
         ahead * 10.0f,
         100,
         kAll,
         QueryTriggers::Ignore,
         "Crate",
         4.5f},
        {"empty mask", {}, ahead, 100, 0u, QueryTriggers::Include, "", 0},
        {"nothing behind", {}, -ahead, 100, kAll, QueryTriggers::Include, "", 0},
        {"down onto the ground",
         {0, 5, 0},
         {0, -1, 0},
         100,
         kAll,
         QueryTriggers::Ignore,
         "Ground",
         6.0f},
        {"from inside the crate",
         {0, 0, 5},
         ahead,
         100,
         kAll,
         QueryTriggers::Ignore,
         "Sphere",
         4.0f},
        {"infinite distance is cut, not refused",
         {},
         ahead,
         std::numeric_limits<float>::infinity(),
         kAll,
         QueryTriggers::Ignore,
         "Crate",
         4.5f},
        {"zero direction", {}, {0, 0, 0}, 100, kAll, QueryTriggers::Include, "", 0},
        {"non-finite direction", {}, {kNan, 0, 1}, 100, kAll, QueryTriggers::Include, "", 0},
        {"non-finite origin", {kNan, 0, 0}, ahead, 100, kAll, QueryTriggers::Include, "", 0},
        {"zero distance", {}, ahead, 0, kAll, QueryTriggers::Include, "", 0},
        {"negative distance", {}, ahead, -5, kAll, QueryTriggers::Include, "", 0},
    };
    for (const RayCase& c : cases) {
        const auto hit = world.RayCast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
        if (c.hit.empty()) {
            // The streamed text is evaluated only if the expectation fails, that is, when there is
            // a hit to dereference.
            EXPECT_FALSE(hit) << c.name << ": hit " << hit->collider->Object().Name();
            continue;
        }
        // An assertion rather than an expectation, because the lines below dereference the hit. A
        // failure here ends the test, and later rows are not tried.
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->collider->Object().Name(), c.hit) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.name;
        // The zero and NaN directions are in rows that expect a miss, which have already
        // continued, so no such vector is normalized here.
        const glm::vec3 unit = glm::normalize(c.direction);
        EXPECT_NEAR(glm::distance(hit->point, c.origin + unit * c.distance), 0.0f, 1e-3f) << c.name;
        // Holds because each hit in the table meets its surface head-on. A row with a slanting hit
        // would need its own expected normal.
        EXPECT_NEAR(glm::dot(hit->normal, unit), -1.0f, 1e-3f) << c.name;  // faces the ray
    }
}

TEST_F(RayCast, SeesTransformsMovedByCodeBeforeAnyStep) {
    crateCollider->GetTransform().SetPosition({0, 0, 3});
    auto hit = world.RayCast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, crateCollider);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);

    // At x = 7 the crate spans 6.5..7.5, clear of the ray, which then goes on to the sphere.
    crateCollider->GetTransform().SetPosition({7, 0, 3});
    hit = world.RayCast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Object().Name(), "Sphere");
}

TEST_F(RayCast, DisabledAndInactiveCollidersAreNotHit) {
    crateCollider->SetEnabled(false);
    EXPECT_EQ(world.RayCast({}, {0, 0, 1}, 100)->collider->Object().Name(), "Sphere");
    crateCollider->SetEnabled(true);
    EXPECT_EQ(world.RayCast({}, {0, 0, 1}, 100)->collider, crateCollider);
    // Deactivating the object has to hide the collider even though the collider itself is enabled
    // again by now.
    crateCollider->Object().SetActive(false);
    EXPECT_EQ(world.RayCast({}, {0, 0, 1}, 100)->collider->Object().Name(), "Sphere");
}

TEST_F(RayCast, SkippedCollidersAreLookedPastWhereverTheRayStarts) {
    // A capsule round the origin, as a walker's own.
    auto& own = Make("Own", {}).AddBehaviour<Collider>(platform::CapsuleShape{0.5f, 2.0f});
    // Returning true means the collider is looked past. It compares addresses, so another collider
    // of equal shape would still be hit.
    auto skip = [&own](const Collider& c) { return &c == &own; };
    const auto hit = world.RayCast({}, {0, 0, 1}, 100, kAll, QueryTriggers::Ignore, skip);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, crateCollider);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);

    auto skipOwnAndCrate = [&own, this](const Collider& c) {
        return &c == &own || &c == crateCollider;
    };
    const auto behind =
        world.RayCast({}, {0, 0, 1}, 100, kAll, QueryTriggers::Ignore, skipOwnAndCrate);
    ASSERT_TRUE(behind);
    EXPECT_EQ(behind->collider->Object().Name(), "Sphere");
    // With every collider skipped the result is an empty optional, not the last one looked at.
    EXPECT_FALSE(world.RayCast({}, {0, 0, 1}, 100, kAll, QueryTriggers::Ignore,
                               [](const Collider&) { return true; }));
}

TEST_F(RayCast, ABoxTellsWhetherAnythingACastCouldHitMeetsIt) {
    // An empty std::function stands for no filter, so the query must not call it unchecked.
    const std::function<bool(const Collider&)> none;
    auto skipCrate = [this](const Collider& c) { return &c == crateCollider; };
    struct BoxCase {
        const char* name;
        glm::vec3 low, high;
        std::uint32_t mask;
        std::function<bool(const Collider&)> skip;
        bool any;
    };
    // The box round the trigger holds no solid collider and gives false, so triggers do not count.
    // Swapped corners give the same answer as ordered ones. A NaN corner gives true: the caller
    // hears that something may be there, not that the space is clear.
    const std::vector<BoxCase> cases = {
        {"round the crate", {-0.2f, -0.2f, 4.8f}, {0.2f, 0.2f, 5.2f}, kAll, none, true},
        {"corners given the wrong way round",
         {0.2f, 0.2f, 5.2f},
         {-0.2f, -0.2f, 4.8f},
         kAll,
         none,
         true},
        {"the crate's layer masked out",
         {-0.2f, -0.2f, 4.8f},
         {0.2f, 0.2f, 5.2f},
         kNotLayer3,
         none,
         false},
        {"the crate skipped", {-0.2f, -0.2f, 4.8f}, {0.2f, 0.2f, 5.2f}, kAll, skipCrate, false},
        {"only the trigger volume", {-0.2f, -0.2f, 1.8f}, {0.2f, 0.2f, 2.2f}, kAll, none, false},
        {"open air above the ground", {-1, 0, -3}, {1, 0.5f, -2}, kAll, none, false},
        {"a non-finite corner", {kNan, 0, 0}, {1, 1, 1}, kAll, none, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(world.AnySolidWithin(c.low, c.high, c.mask, c.skip), c.any) << c.name;
}

TEST_F(RayCast, ObjectsOutsideTheMaskableLayersAreNeverHit) {
    // The mask has 32 bits, for layers 0 to 31, so no mask can name layer 40, not even one with
    // every bit set.
    crateCollider->Object().SetLayer(40);
    EXPECT_EQ(world.RayCast({}, {0, 0, 1}, 100)->collider->Object().Name(), "Sphere");
}

TEST_F(RayCast, ShapesFollowScaleIncludingTheParents) {
    auto& parent = Make("Scaled", {0, 0, 20});
    parent.GetTransform().SetLocalScale(glm::vec3(1, 1, 4));
    // The position is relative to the parent, so the child's centre lies at z = 20.
    auto& child = Make("Child", {0, 0, 0}, &parent);
    child.AddBehaviour<Collider>(BoxShape{glm::vec3(1.0f)});
    const glm::vec3 from{0, 0, 30};
    auto hit = world.RayCast(from, {0, 0, -1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->Object(), &child);
    EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);  // half of 1 x 4 past the centre at z = 20

    parent.GetTransform().SetLocalScale(glm::vec3(1, 1, 2));
    // The box is now 1 x 2 = 2 long and its near face is at 20 + 1 = 21, so the distance is 30 -
    // 21 = 9.
    EXPECT_NEAR(world.RayCast(from, {0, 0, -1}, 100)->distance, 9.0f, 1e-3f);
}

TEST_F(RayCast, EachShapeReachesAsFarAsItsDefinitionSays) {
    using platform::CapsuleAxis;
    using platform::CapsuleShape;
    struct Row {
        std::string name;
        platform::ColliderShape shape;
        float reach;  // along x from the centre
    };
    // A capsule's height includes its caps: height 4 reaches 4 / 2 = 2 along its axis, and its
    // radius of 0.5 across it. When the height is less than twice the radius, the radius wins, as
    // in the last row, where 1 / 2 gives way to 1.
    const std::vector<Row> rows = {
        {"box", BoxShape{{2, 1, 1}}, 1.0f},
        {"sphere", SphereShape{0.75f}, 0.75f},
        {"capsule along x", CapsuleShape{0.5f, 4.0f, CapsuleAxis::X}, 2.0f},
        {"capsule along y", CapsuleShape{0.5f, 4.0f, CapsuleAxis::Y}, 0.5f},
        {"capsule along z", CapsuleShape{0.5f, 4.0f, CapsuleAxis::Z}, 0.5f},
        {"capsule shorter than its caps", CapsuleShape{1.0f, 1.0f, CapsuleAxis::X}, 1.0f},
    };
    // Twenty units up, so the sideways rays meet none of the fixture's own objects.
    auto& probe = Make("Probe", {0, 20, 0});
    auto& collider = probe.AddBehaviour<Collider>();
    for (const Row& row : rows) {
        // One collider is reused for all rows, so each query must also see the shape just set, not
        // the previous row's.
        collider.SetShape(row.shape);
        const auto hit = world.RayCast({10, 20, 0}, {-1, 0, 0}, 100);
        ASSERT_TRUE(hit) << row.name;
        EXPECT_NEAR(hit->distance, 10.0f - row.reach, 1e-3f) << row.name;
    }
}

TEST_F(RayCast, SizesTooSmallAreRaisedWithAWarning) {
    crateCollider->SetShape(SphereShape{-1.0f});
    EXPECT_EQ(std::get<SphereShape>(crateCollider->Shape()).radius, 0.0001f);
    EXPECT_EQ(log->Texts(platform::LogLevel::Warning).size(), 1u);
    const auto hit = world.RayCast({0, 0, 4}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 1.0f, 1e-3f);  // a point at the crate's centre
}

TEST_F(RayCast, ACentreShiftsTheShapeInTheObjectsScaledSpace) {
    auto& post = Make("Post", {0, 0, 20});
    post.GetTransform().SetLocalScale(glm::vec3(2.0f));
    post.AddBehaviour<Collider>(SphereShape{0.5f, {0, 0, -1}});  // world centre z = 18, radius 1
    // The near side is at 18 + 1 = 19, so the distance is 30 - 19 = 11. With the centre left
    // unscaled it would be 10.
    auto hit = world.RayCast({0, 0, 30}, {0, 0, -1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 11.0f, 1e-3f);
}

// The world keeps what it worked out for colliders whose transforms did not change; a change
// anywhere up the hierarchy must reach queries at once, and the steps that follow.
TEST_F(RayCast, FollowsEveryChangeUpTheHierarchy) {
    auto& grand = Make("Grand", {30, 0, 20});
    auto& parent = Make("Parent", {0, 0, 0}, &grand);
    auto& box = Make("Box", {0, 0, 0}, &parent);
    auto& collider = box.AddBehaviour<Collider>(BoxShape{glm::vec3(1.0f)});
    auto& other = Make("Other", {30, 0, 0});
    // At x = 30 the ray runs beside the ground, which ends at x = 20, and clear of the fixture's
    // other objects.
    const glm::vec3 from{30, 0, 40};

    struct Step {
        const char* change;
        std::function<void()> apply;
        float distance;  // from z = 40 down to the box's top
    };
    // Each row starts from the state the rows above left, so their order matters. The near face
    // goes from 20.5 to 10.5, then 10 + 2 = 12 once scaled by 4. The shifted centre is at 10 + 1 x
    // 4 = 14, giving 16; the half turn puts it at 10 - 4 = 6, giving 8. Under the new parent at z
    // = 0, with no scale or turn, it is 1 + 0.5 = 1.5, and finally 0.5.
    const Step steps[] = {
        {"nothing", [] {}, 19.5f},
        {"grandparent moved",
         [&] {
             auto& t = grand.GetTransform();
             t.SetLocalPosition({t.LocalPosition().x, t.LocalPosition().y, 10.0f});
         },
         29.5f},
        {"parent scaled",
         [&] {
             parent.GetTransform().SetLocalScale({1, 1, 4});
         },
         28.0f},
        {"centre shifted",
         [&] {
             collider.SetShape(BoxShape{glm::vec3(1.0f), {0, 0, 1}});
         },
         24.0f},
        {"grandparent turned",
         [&] {
             grand.GetTransform().SetLocalRotation(
                 glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
         },
         32.0f},
        {"re-parented", [&] { box.GetTransform().SetParent(&other.GetTransform(), false); }, 38.5f},
        {"own position",
         [&] {
             auto& t = box.GetTransform();
             t.SetLocalPosition({t.LocalPosition().x, t.LocalPosition().y, -1.0f});
         },
         39.5f},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        // The first pass queries before any step has run since the change; the next two check that
        // stepping keeps the answer.
        for (int frames = 0; frames < 3; ++frames) {
            auto hit = world.RayCast(from, {0, 0, -1}, 100);
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->collider, &collider);
            EXPECT_NEAR(hit->distance, step.distance, 1e-3f) << "after " << frames << " steps";
            Frames(1);
        }
    }
}

TEST_F(RayCast, CollidersOfAFallingBodyAreFoundWhereItFell) {
    // Without gravity the box keeps its height and stays in the path of the level ray.
    engine.GetSystem<platform::PhysicsWorld>()->SetGravity({0, 0, 0});
    auto& box = Make("Drifter", {20, 0, 0});
    auto& body = box.AddBehaviour<platform::RigidBody>();
    box.AddBehaviour<Collider>(BoxShape{glm::vec3(1.0f)});
    body.SetVelocity({0, 0, 5});
    Frames(50);  // one second: z = 5
    auto hit = world.RayCast({20, 0, 20}, {0, 0, -1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 20.0f - 5.0f - 0.5f, 1e-2f);
}

}  // namespace
}  // namespace physics_test
