/*
 * Checks a head that is turned towards the player as he moves around. The look direction is worked
 * out in world space but written as the head's local rotation, so it points at the player only
 * while the body is unturned. The other tests feed in directions that have no proper look rotation
 * and leave out the player or the head, where the head must stay finite and still.
 */
#include "game/checkpoint/head_rotator.hpp"

#include <gtest/gtest.h>

#include "platform/engine/math.hpp"
#include "tests/game/checkpoint/vehicle_fixture.hpp"

namespace {

using game::HeadRotator;
using vehicle_test::SceneObject;

class HeadRotatorTest : public vehicle_test::VehicleFixture {
  protected:
    HeadRotator& MakeCharacter(glm::quat bodyTurn = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        auto batch = engine.BeginBatch();
        auto& body = Make("Driver", glm::vec3(0.0f));
        body.GetTransform().SetLocalRotation(bodyTurn);
        head = &Make("Head", glm::vec3(0.0f, 1.6f, 0.0f), &body);
        auto& rotator = body.AddBehaviour<HeadRotator>();
        rotator.headTransform = head;
        return rotator;
    }
    glm::quat Local() const { return head->GetTransform().LocalRotation(); }

    SceneObject* head = nullptr;
};

TEST_F(HeadRotatorTest, HeadLooksAtThePlayerWithTheWorldDirectionWrittenLocally) {
    MakeCharacter(glm::angleAxis(glm::radians(90.0f), platform::kUp));
    // The player stands at head height, 1.6, which makes the direction level: (0, 0, 5), straight
    // ahead in world space.
    MakePlayer(glm::vec3(0.0f, 1.6f, 5.0f));
    Frames(1);
    EXPECT_LT(glm::length(Local() * platform::kForward - platform::kForward), 1e-4f)
        << "the local rotation is the world look rotation";
    // The body's quarter turn is applied on top of the local rotation and carries forward round to
    // the right.
    EXPECT_LT(glm::length(head->GetTransform().Forward() - platform::kRight), 1e-4f)
        << "so a turned body turns the head off the player";

    MovePlayer(glm::vec3(-3.0f, 1.6f, 0.0f));
    EXPECT_LT(glm::length(Local() * platform::kForward - glm::vec3(-1.0f, 0.0f, 0.0f)), 1e-4f);
}

TEST_F(HeadRotatorTest, PlayerAtTheHeadOrStraightAboveKeepsTheRotationFinite) {
    MakeCharacter();
    MakePlayer(glm::vec3(4.0f, 1.6f, 0.0f));
    Frames(1);
    // Facing the player at x = 4 gives a rotation that is not the identity, so keeping it can be
    // told apart from resetting it.
    const glm::quat facing = Local();

    // Player and head coincide, so the direction has zero length and normalising it would give
    // values that are not numbers.
    MovePlayer(glm::vec3(0.0f, 1.6f, 0.0f));
    EXPECT_TRUE(platform::IsFinite(Local()));
    EXPECT_EQ(Local(), facing) << "no direction: the head keeps its rotation";
    EXPECT_TRUE(platform::IsFinite(platform::Slerp(facing, Local(), 0.5f)));

    // Looking straight up makes the direction parallel to the up axis, so the usual cross product
    // for the sideways axis would be zero.
    MovePlayer(glm::vec3(0.0f, 9.0f, 0.0f));
    EXPECT_TRUE(platform::IsFinite(Local()));
    EXPECT_LT(glm::length(Local() * platform::kForward - platform::kUp), 1e-4f);
}

TEST_F(HeadRotatorTest, WithoutAPlayerOrAHeadNothingTurns) {
    auto& rotator = MakeCharacter();
    Frames(1);
    EXPECT_FALSE(rotator.HasPlayer()) << "the player is looked for once, before the first frame";
    MakePlayer(glm::vec3(4.0f, 1.6f, 0.0f));
    Frames(2);
    EXPECT_EQ(Local(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    // This also points the head member at the new character. It is made after the player, so it
    // does find him and then has to cope without a head.
    auto& other = MakeCharacter();
    other.headTransform = nullptr;
    Frames(2);
    EXPECT_TRUE(other.HasPlayer());
    // The rotator had found this player, so the following frames run with a reference to a
    // destroyed object and must not log an error.
    player->Destroy();
    Frames(2);
    EXPECT_EQ(log->Texts(platform::LogLevel::Error).size(), 0u);
}

}  // namespace
