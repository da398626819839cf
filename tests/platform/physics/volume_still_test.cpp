// Volume pairs whose colliders stand still: the world looks again at a pair only when one of its
// colliders moved or its pairing changed, so these are the cases where nothing moves and the
// answer must still follow what changed.

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/physics/collider.hpp"
#include "tests/platform/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using platform::Collider;
using ::testing::IsEmpty;

using VolumeStill = PhysicsFixture;

TEST_F(VolumeStill, ABodyRestingInsideAVolumeStaysEveryStep) {
    Volume("Zone", {0, 0, 0});
    Mover("Officer", {0, 0, 0});
    EXPECT_EQ(Step(), (Events{"Zone enter Officer", "Officer enter Zone"}));
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(Step(), (Events{"Zone stay Officer", "Officer stay Zone"})) << "step " << i;
}

// Each row changes one thing while the volume and the body stay where they are.
TEST_F(VolumeStill, WhatChangesWithoutMovingIsSeenAtTheNextStep) {
    struct Row {
        std::string what;
        std::function<void(Collider& zone, Collider& body)> change;
        Events expected;
    };
    const std::vector<Row> rows = {
        {"the volume grows to reach the body",
         [](Collider& zone, Collider&) { zone.SetShape(platform::BoxShape{glm::vec3(8.0f)}); },
         {"Zone enter Officer", "Officer enter Zone"}},
        {"the volume's centre shifts onto the body",
         [](Collider& zone, Collider&) {
             zone.SetShape(platform::BoxShape{glm::vec3(2.0f), glm::vec3(3.0f, 0.0f, 0.0f)});
         },
         {"Zone enter Officer", "Officer enter Zone"}},
        {"the pair was ignored and is no longer",
         [this](Collider& zone, Collider& body) { world.IgnoreCollision(zone, body, false); },
         {"Zone enter Officer", "Officer enter Zone"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (const char* name : {"Zone", "Officer"})
            if (auto* o = engine.FindByName(name))
                engine.Destroy(*o);
        Step();  // the last row's pair ends
        Collider& zone = Volume("Zone", {0, 0, 0});
        Collider& body = Mover("Officer", {3, 0, 0});
        if (row.what.starts_with("the pair was ignored")) {
            zone.SetShape(platform::BoxShape{glm::vec3(8.0f)});
            world.IgnoreCollision(zone, body);
        }
        for (int i = 0; i < 5; ++i)
            ASSERT_THAT(Step(), IsEmpty());
        row.change(zone, body);
        EXPECT_EQ(Step(), row.expected);
        EXPECT_EQ(Step(), (Events{"Zone stay Officer", "Officer stay Zone"}));
    }
}

TEST_F(VolumeStill, ASolidTurnedIntoAVolumeAroundAStillBodyIsEntered) {
    auto& gate = Make("Gate", {0, 0, 0});
    auto& collider = gate.AddBehaviour<Collider>(platform::BoxShape{glm::vec3(2.0f)}, false);
    gate.AddBehaviour<Recorder>(events);
    Mover("Officer", {0, 0, 0});
    for (int i = 0; i < 3; ++i)
        ASSERT_THAT(Step(), IsEmpty());  // a kinematic body and a static solid do not touch
    collider.SetTrigger(true);
    EXPECT_EQ(Step(), (Events{"Gate enter Officer", "Officer enter Gate"}));
}

}  // namespace
}  // namespace physics_test
