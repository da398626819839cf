// A road block that vehicles break: its renderers go out, a broken copy is blown apart from the
// vehicle, and every further vehicle makes one more copy.

#include "game/checkpoint/destructible_barrier.hpp"

#include <string>

#include <gtest/gtest.h>

#include "platform/render/shape.hpp"
#include "tests/game/checkpoint/vehicle_fixture.hpp"

namespace vehicle_test {
namespace {

constexpr const char* kTemplate = "Test/BrokenBlock";

// Sets up one barrier at the origin and a template for its broken copy. Each copy has two pieces,
// Left at z = -1 and Right at z = 1, so the direction of the push can be read from each piece
// separately.
class BarrierTest : public VehicleFixture {
  protected:
    BarrierTest() {
        // Without gravity, upward speed in a piece can only come from the blast, and a fall cannot
        // hide it.
        physics.SetGravity({0, 0, 0});
        engine.GetResources().AddTemplate(kTemplate, [](platform::Engine& e) -> SceneObject& {
            auto& root = e.CreateObject("BrokenBlock");
            for (float z : {-1.0f, 1.0f}) {
                auto& piece = e.CreateObject(z < 0 ? "Left" : "Right", &root);
                piece.GetTransform().SetLocalPosition({0, 1, z});
                piece.AddBehaviour<platform::RigidBody>();
                piece.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(0.2f)});
            }
            return root;
        });
        block = &Make("RoadBlock", {0, 0, 0});
        boom = &Make("Boom", {0, 1, 0}, block).AddBehaviour<platform::Shape>();
        AddVolume(*block, {0.8f, 2.5f, 4.0f});
        barrier = &block->AddBehaviour<game::DestructibleBarrier>();
        barrier->DestructibleTemplate = kTemplate;
    }
    // Counts the copies in the scene itself, as a check independent of the barrier's own counter.
    std::size_t Copies() const { return engine.FindAllByPath("BrokenBlock").size(); }

    SceneObject* block = nullptr;
    platform::Shape* boom = nullptr;
    game::DestructibleBarrier* barrier = nullptr;
};

TEST_F(BarrierTest, AVehicleDrivingInBreaksItAndEachNextOneMakesAnotherCopy) {
    // Both movers start at x = 3, outside the volume, so that moving them later counts as an
    // entry.
    auto& car = MakeMover("Car", "Car", {3, 0, -1});
    auto& walker = MakeMover("Walker", "Player", {3, 0, 1});
    Frames(1);
    walker.GetTransform().SetPosition({0, 0, 1});
    Frames(2);
    EXPECT_EQ(Copies(), 0u);  // only vehicles break it
    EXPECT_TRUE(boom->Enabled());

    car.GetTransform().SetPosition({0.3f, 0, -1});
    Frames(1);
    ASSERT_EQ(Copies(), 1u);
    EXPECT_FALSE(boom->Enabled());
    EXPECT_TRUE(log->ContainsSubstring(
        "DestructibleBarrier of 'RoadBlock': the barrier breaks into 2 pieces (copy 1)"));
    Frames(1);
    // Blown away from the vehicle and lifted by the modifier.
    auto* left =
        engine.FindAllByPath("BrokenBlock/Left").front()->GetBehaviour<platform::RigidBody>();
    auto* right =
        engine.FindAllByPath("BrokenBlock/Right").front()->GetBehaviour<platform::RigidBody>();
    // The car stands at (0.3, 0, -1). Left, at x = 0 and the same z, is pushed towards negative x,
    // while Right, two units further along z, is pushed towards positive z.
    EXPECT_LT(left->Velocity().x, 0.0f);
    EXPECT_GT(left->Velocity().y, 0.0f);
    EXPECT_GT(right->Velocity().z, 0.0f);

    // The first car is still in the volume, so the second copy shows that each entry counts, not
    // just the change from empty to occupied.
    auto& second = MakeMover("Truck", "Car", {3, 0, 1});
    Frames(1);
    second.GetTransform().SetPosition({0.3f, 0, 1});
    Frames(1);
    EXPECT_EQ(Copies(), 2u);
    EXPECT_EQ(barrier->Copies(), 2);
}

TEST_F(BarrierTest, ATemplateThatCannotBeMadeIsAnErrorAndTheBarrierStillGoesOut) {
    barrier->DestructibleTemplate = "Test/NoSuchTemplate";
    // Explode is called directly, so no vehicle is needed. The renderer must go out even when no
    // copy can be created.
    barrier->Explode({1, 0, 0});
    EXPECT_FALSE(boom->Enabled());
    EXPECT_TRUE(
        testing_support::EngineFixture::Logged(platform::LogLevel::Error, "cannot be made"));
}

TEST_F(BarrierTest, ExplodingInsideAnOpenBatchStillPushesThePieces) {
    {
        auto batch = engine.BeginBatch();
        // The pieces are created and pushed before the batch closes, and the push must not be
        // lost. The blast point is level with Left and two units along x from it, so Left has to
        // move towards negative x.
        barrier->Explode({2, 1, -1});
    }
    Frames(1);
    auto* left =
        engine.FindAllByPath("BrokenBlock/Left").front()->GetBehaviour<platform::RigidBody>();
    EXPECT_LT(left->Velocity().x, 0.0f);
}

}  // namespace
}  // namespace vehicle_test
