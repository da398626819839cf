// Decals, the object pool and arrows: placing and reusing decals, and what a usable item frees
// before it destroys itself.

#include "platform/packages/pooled_objects.hpp"

#include <gmock/gmock.h>

#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/packages/arrow.hpp"
#include "platform/packages/decal.hpp"
#include "platform/packages/decal_pool.hpp"
#include "platform/packages/object_pool.hpp"
#include "tests/platform/packages/packages_fixture.hpp"

namespace packages_test {
namespace {

// The pool sits on an object named "Decals" in the fixture's engine. GoogleTest builds a new
// fixture for each test, so a limit changed or a decal placed in one test does not reach the next.
class PooledObjects : public PackagesFixture {
  protected:
    PooledObjects() : decals(Make("Decals", {}).AddBehaviour<platform::DecalPool>()) {}

    // An arrow: a thin box on a dynamic body.
    platform::Arrow& MakeArrow(const std::string& name, glm::vec3 position) {
        // The batch stays open until the function returns, after the last AddBehaviour, so body,
        // collider and arrow are all in place when it closes.
        auto batch = engine.BeginBatch();
        auto& o = Make(name, position);
        o.AddBehaviour<platform::RigidBody>();
        // The long side, 0.6, lies along Z, the direction in which the arrow is launched in the
        // sticking test.
        o.AddBehaviour<platform::Collider>(platform::BoxShape{{0.05f, 0.05f, 0.6f}});
        return o.AddBehaviour<platform::Arrow>();
    }

    platform::DecalPool& decals;
};

TEST_F(PooledObjects, ADecalSitsOnTheSurfaceFacingOutAndFollowsIt) {
    auto& door = Make("Door", {0, 1, 5});
    // The normal points along -Z, from the door's centre at z = 5 towards the origin, and the
    // point lies half a unit in front of that centre.
    platform::Decal* decal = decals.Place({0, 1, 4.5f}, {0, 0, -1}, &door);
    ASSERT_NE(decal, nullptr);

    platform::SceneObject& holder = decal->Holder();
    EXPECT_EQ(holder.Parent(), &door);
    EXPECT_EQ(decal->Object().Parent(), &holder);
    // The holder is lifted off the surface along the normal, so with a normal of -Z the offset is
    // subtracted from 4.5.
    EXPECT_NEAR(holder.GetTransform().Position().z, 4.5f - decals.surfaceOffset, 1e-5f);
    // A flat mark's face (+Y) points along the normal.
    EXPECT_GT(glm::dot(holder.GetTransform().Up(), glm::vec3(0, 0, -1)), 0.9999f);

    // Only the door is moved. The holder is its child, so its x goes from 0 to 2 with it.
    door.GetTransform().Translate({2, 0, 0});
    EXPECT_NEAR(holder.GetTransform().Position().x, 2.0f, 1e-5f);

    EXPECT_EQ(decals.Place({0, 0, 0}, {0, 0, 0}, &door), nullptr);  // no normal: no decal
}

TEST_F(PooledObjects, OnceTheLimitIsReachedTheOldestDecalMoves) {
    // With room for two, the third Place below has to take over the first decal instead of making
    // another.
    decals.maxDecals = 2;
    platform::Decal* first = decals.Place({0, 0, 1}, {0, 1, 0}, nullptr);
    platform::Decal* second = decals.Place({0, 0, 2}, {0, 1, 0}, nullptr);
    platform::Decal* third = decals.Place({0, 0, 3}, {0, 1, 0}, nullptr);

    EXPECT_EQ(third, first);
    EXPECT_NE(second, first);
    EXPECT_EQ(decals.LiveCount(), 2u);
    // The normal here is +Y, so the surface offset changes the height and leaves z at exactly the
    // 3 that was asked for.
    EXPECT_NEAR(third->Holder().GetTransform().Position().z, 3.0f, 1e-5f);
}

TEST_F(PooledObjects, AReturnedDecalWaitsInThePoolAndIsUsedAgain) {
    platform::Decal* decal = decals.Place({0, 0, 1}, {0, 1, 0}, nullptr);
    platform::SceneObject& holder = decal->Holder();
    // Kept to compare with a second lookup at the end, which must give the same pool.
    auto& pool = platform::ObjectPool::Main(engine);

    decal->ReturnToPool();
    // What goes back is the holder, with the decal under it: it is parented to the pool's object,
    // switched off and counted under the holder's name.
    EXPECT_EQ(holder.Parent(), &pool.Object());
    EXPECT_FALSE(holder.ActiveSelf());
    EXPECT_EQ(pool.Count(platform::DecalPool::kHolderName), 1u);
    EXPECT_EQ(decals.LiveCount(), 0u);

    // Getting the same pointer back shows that Place looks in the pool before it makes a new
    // decal. The pool's count then drops from 1 to 0.
    EXPECT_EQ(decals.Place({0, 0, 2}, {0, 1, 0}, nullptr), decal);
    EXPECT_TRUE(holder.ActiveInHierarchy());
    EXPECT_EQ(pool.Count(platform::DecalPool::kHolderName), 0u);
    EXPECT_EQ(&platform::ObjectPool::Main(engine), &pool);  // one pool
}

TEST_F(PooledObjects, AnItemFreesItsDecalsAndArrowsBeforeItGoes) {
    auto& crate = Make("Crate", {0, 1, 3});
    crate.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(1.0f)});
    platform::Decal* decal = decals.Place({0, 1, 2.5f}, {0, 0, -1}, &crate);
    platform::Arrow& stuck = MakeArrow("Arrow", {0, 1, 2.3f});
    stuck.StickInto(crate);
    platform::Arrow& hidden = MakeArrow("Hidden", {0.2f, 1, 2.3f});
    hidden.StickInto(crate);
    // Switched off while it is still stuck, so that freeing has to find inactive children too.
    hidden.Object().SetActive(false);
    // Sticking makes the body kinematic and the collider a trigger. Both are checked first, since
    // otherwise the checks after freeing would also pass for an arrow that never stuck.
    ASSERT_TRUE(stuck.Object().GetBehaviour<platform::RigidBody>()->IsKinematic());
    ASSERT_TRUE(stuck.Object().GetBehaviour<platform::Collider>()->IsTrigger());

    // A decal and two arrows hang on the crate, yet the expected result is 2, so the return value
    // is not a count of everything attached. It must be called before Destroy, while these are
    // still children of the crate.
    EXPECT_EQ(platform::FreePooledObjects(crate), 2);
    crate.Destroy();
    // Lets the destruction take effect. The decal and both arrows are read afterwards, which works
    // because they left the crate first.
    Frames(1);

    auto& pool = platform::ObjectPool::Main(engine);
    EXPECT_EQ(decal->Holder().Parent(), &pool.Object());
    EXPECT_FALSE(decal->Holder().ActiveSelf());
    EXPECT_TRUE(decal->Object().ActiveSelf());  // only the holder is deactivated
    // Each arrow must be back in the state of a loose, usable one: no parent, a dynamic body, a
    // solid collider and falling.
    for (platform::Arrow* arrow : {&stuck, &hidden}) {
        SCOPED_TRACE(arrow->Object().Name());
        EXPECT_EQ(arrow->Object().Parent(), nullptr);
        EXPECT_FALSE(arrow->Object().GetBehaviour<platform::RigidBody>()->IsKinematic());
        EXPECT_FALSE(arrow->Object().GetBehaviour<platform::Collider>()->IsTrigger());
        EXPECT_EQ(arrow->Object().Tag(), "Usable");
        EXPECT_TRUE(arrow->falling);
    }
    EXPECT_FALSE(hidden.Object().ActiveSelf());  // freed, not shown
}

TEST_F(PooledObjects, FreeingCanAlsoHideTheDecalsThemselves) {
    auto& tyre = Make("Tyre", {0, 0.4f, 3});
    platform::Decal* decal = decals.Place({0, 0.4f, 2.8f}, {0, 0, -1}, &tyre);
    // With true as second argument the decal's own object is switched off as well as its holder,
    // unlike the default call in the test above.
    platform::FreePooledObjects(tyre, true);
    EXPECT_FALSE(decal->Holder().ActiveSelf());
    EXPECT_FALSE(decal->Object().ActiveSelf());
    // Used again, the decal shows again.
    EXPECT_EQ(decals.Place({0, 0, 0}, {0, 1, 0}, nullptr), decal);
    // Active in the hierarchy needs both the decal and its holder to be on, so Place has to switch
    // both back on.
    EXPECT_TRUE(decal->Object().ActiveInHierarchy());
}

TEST_F(PooledObjects, AnArrowSticksIntoWhatItHitsAndFallsWhenReleased) {
    // The ground is 1 thick and centred at -0.5, so its top is at y = 0.
    Wall("Ground", {0, -0.5f, 0}, {20, 1, 20});
    // The target is 0.4 thick and centred at z = 4, so its near face is at 3.8. The arrow's tip
    // starts at 0.3, which leaves 3.5 units to fly.
    auto& target = Wall("Target", {0, 1.5f, 4}, {2, 2, 0.4f}).Object();
    platform::Arrow& arrow = MakeArrow("Arrow", {0, 1.5f, 0});
    arrow.Launch({0, 0, 20});
    Frames(20);

    ASSERT_TRUE(arrow.IsStuck());
    EXPECT_EQ(arrow.StuckIn(), &target);
    EXPECT_EQ(arrow.Object().Parent(), &target);
    const glm::vec3 stuckAt = arrow.GetTransform().Position();
    Frames(20);
    // Compared exactly, without a tolerance: a stuck arrow must not drift or sag at all.
    EXPECT_EQ(arrow.GetTransform().Position(), stuckAt);  // held there

    arrow.Release();
    Frames(60);
    EXPECT_FALSE(arrow.falling);  // landed
    // It hung at about 1.5, so below 0.5 means that it dropped to the ground and was not just let
    // go.
    EXPECT_LT(arrow.GetTransform().Position().y, 0.5f);
}

TEST_F(PooledObjects, ThePoolRefusesWhatHoldsIt) {
    auto& shelf = Make("Shelf", {});
    // The pool is a child of the shelf. Returning the shelf would make it a child of its own
    // descendant, a loop in the hierarchy, so Return must say no and leave the shelf active.
    auto& pool = Make("Pool", {}, &shelf).AddBehaviour<platform::ObjectPool>();
    EXPECT_EQ(&platform::ObjectPool::Main(engine), &pool);
    EXPECT_FALSE(pool.Return(shelf));
    EXPECT_TRUE(shelf.ActiveSelf());
    // Nothing was stored under this name, and Take answers with null instead of making an object.
    EXPECT_EQ(pool.Take("Nothing"), nullptr);
}

}  // namespace
}  // namespace packages_test
