// The first-person player: walking over fixed steps, what stops it, teleports and turns, hit
// points, hunger and death, and how the rest of the game finds it.

#include "platform/packages/first_person_player.hpp"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/packages/camera.hpp"
#include "platform/packages/camera_control.hpp"
#include "tests/platform/packages/packages_fixture.hpp"

namespace packages_test {
namespace {

using platform::WalkState;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class PlayerTest : public PackagesFixture {
  protected:
    glm::vec3 Feet() const { return rig.player->GetTransform().Position(); }

    platform::PlayerRig rig = Rig();
};

struct WalkCase {
    std::string name;
    glm::vec3 target;
    int stepsBefore;  // physics steps after which it must still be on its way
    int stepsAt;      // and after which it must have arrived
};

TEST_F(PlayerTest, WalkingReachesItsTargetOverFixedSteps) {
    // 4 units a second is 0.08 units a step.
    const std::vector<WalkCase> cases = {
        {"straight ahead", {0, 0, 10}, 124, 125},
        // 5 units: 0.04 short after 62 steps, within arriveDistance.
        {"to the side and back", {3, 0, -4}, 61, 62},
        {"a target up a floor is reached on the player's own height", {0, 5, 2}, 24, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rig.controller->Teleport({0, 0, 0});
        rig.controller->WalkTo(c.target);
        Frames(c.stepsBefore);
        EXPECT_EQ(rig.controller->GetWalkState(), WalkState::Walking);
        Frames(c.stepsAt - c.stepsBefore);
        EXPECT_EQ(rig.controller->GetWalkState(), WalkState::Arrived);
        const glm::vec3 flat{c.target.x, 0.0f, c.target.z};
        EXPECT_LT(glm::distance(Feet(), flat), rig.controller->arriveDistance);
        // It faces the way it walked.
        EXPECT_GT(glm::dot(rig.controller->ViewDirection(), glm::normalize(flat)), 0.999f);
        Frames(10);
        EXPECT_LT(glm::distance(Feet(), flat), rig.controller->arriveDistance);
    }
}

TEST_F(PlayerTest, AWallStopsTheWalkShortOfItAndTheWalkGivesUp) {
    Wall("Wall", {0, 1, 3}, {4, 2, 0.2f});
    rig.controller->WalkTo({0, 0, 6});

    for (int i = 0; i < 200 && rig.controller->IsWalking(); ++i) {
        Frames(1);
        // Never into the wall: its face is at 2.9, the capsule's radius 0.4.
        ASSERT_LE(Feet().z, 2.9f - 0.4f + 1e-3f);
    }
    EXPECT_EQ(rig.controller->GetWalkState(), WalkState::Blocked);
    EXPECT_GT(Feet().z, 2.4f);
}

TEST_F(PlayerTest, SlidesAlongAWallItMeetsAtAnAngleAndGoesRoundItsEnd) {
    // A wall across the way (x -2..2, z 1.9..2.1), the target beyond it and past its end.
    Wall("Wall", {0, 1, 2}, {4, 2, 0.2f});
    rig.controller->WalkTo({4, 0, 4});
    for (int i = 0; i < 300 && rig.controller->IsWalking(); ++i) {
        Frames(1);
        const glm::vec3 p = Feet();
        // The capsule never overlaps the wall's face; round its corner it may cut in by a few
        // hundredths, between the rays that sample its round side.
        const glm::vec2 nearest =
            glm::clamp(glm::vec2(p.x, p.z), glm::vec2(-2.0f, 1.9f), glm::vec2(2.0f, 2.1f));
        ASSERT_GE(glm::distance(nearest, glm::vec2(p.x, p.z)), 0.4f - 0.05f)
            << "at " << platform::ToText(p);
    }
    EXPECT_EQ(rig.controller->GetWalkState(), WalkState::Arrived);
}

TEST_F(PlayerTest, ItemsThatIgnoreTheCapsuleAndTriggerVolumesDoNotBlock) {
    auto& crate = Item("Crate", {0, 1, 2});
    world.IgnoreCollision(*crate.GetBehaviour<platform::Collider>(), *rig.controller->Capsule());
    Volume("Goal", {0, 1, 4}, {2, 2, 2});

    rig.controller->WalkTo({0, 0, 6});
    Frames(80);

    EXPECT_EQ(rig.controller->GetWalkState(), WalkState::Arrived);
    // The walking capsule sets trigger volumes off, as the end-of-day volume needs.
    EXPECT_THAT(events, ElementsAre("Goal enter Player", "Goal exit Player"));
}

TEST_F(PlayerTest, ATeleportMovesAtOnceAndEndsTheWalk) {
    rig.controller->WalkTo({0, 0, 10});
    Frames(10);
    rig.controller->Teleport({5, 0, -5});
    EXPECT_EQ(Feet(), glm::vec3(5, 0, -5));
    EXPECT_EQ(rig.controller->GetWalkState(), WalkState::Idle);
    Frames(5);
    EXPECT_EQ(Feet(), glm::vec3(5, 0, -5));
}

TEST_F(PlayerTest, TheInputAxesWalkTheWayThePlayerFaces) {
    rig.controller->Turn(90.0f);  // now facing +X
    input.Press(platform::Key::W);
    Frames(25);  // 0.5 s
    input.Release(platform::Key::W);
    Frames(5);
    EXPECT_NEAR(Feet().x, 2.0f, 0.1f);
    EXPECT_NEAR(Feet().z, 0.0f, 1e-4f);
}

TEST_F(PlayerTest, LooksAtAPointAndKeepsThePitchWithinBounds) {
    rig.controller->LookAt({3, 1.6f + 3, 3});
    const glm::vec3 expected = glm::normalize(glm::vec3(3, 3, 3));
    EXPECT_GT(glm::dot(rig.controller->ViewDirection(), expected), 0.9999f);

    rig.controller->LookAt({0, 100, 0.001f});
    EXPECT_FLOAT_EQ(rig.controller->Pitch(), 85.0f);
}

TEST_F(PlayerTest, HitPointsRaiseTheirEventAndDeathComesOnce) {
    Events seen;
    auto a = rig.controller->onHitPointsChanged.AddListener(
        [&](float hp) { seen.push_back(fmt::format("hp {}", hp)); });
    auto b = rig.controller->onDeath.AddListener([&] { seen.push_back("death"); });
    rig.controller->restartOnDeath = false;
    auto& p = *rig.controller;

    p.ApplyDamage(30);
    p.HealPlayer(50, false);  // clamped to the maximum
    p.HealPlayer(10, false);  // already full: no change, no event
    p.ApplyDamage(150);
    p.ApplyDamage(10);        // dead: nothing
    p.HealPlayer(10, false);  // dead: nothing
    p.ApplyDamage(-5);        // refused
    p.SetHitPoints(20);       // back to life

    EXPECT_THAT(seen, ElementsAre("hp 70", "hp 100", "hp 0", "death", "hp 20"));
    EXPECT_FALSE(p.IsDead());
}

TEST_F(PlayerTest, DeathRestartsTheSceneOnlyWhileTheRestartFlagIsSet) {
    int builds = 0;
    engine.RegisterScene("Arena", [&](platform::Engine& e) {
        ++builds;
        platform::MakePlayerRig(e);
    });
    struct Case {
        std::string name;
        bool flagAtDeath;
        bool flagLater;  // the flag as set one second after death
        int expectedBuilds;
    };
    for (const Case& c :
         {Case{"flag set", true, true, 2}, Case{"flag cleared before", false, false, 1},
          Case{"flag cleared after death", true, false, 1}}) {
        SCOPED_TRACE(c.name);
        builds = 0;
        ASSERT_TRUE(engine.LoadSceneNow("Arena"));
        auto* player = platform::FirstPersonPlayer::FindThroughMainCamera(engine);
        ASSERT_NE(player, nullptr);
        player->restartOnDeath = c.flagAtDeath;
        player->ApplyDamage(1000);
        Run(1.0);
        player->restartOnDeath = c.flagLater;
        Run(1.9);
        EXPECT_EQ(builds, 1);
        Run(0.2);
        EXPECT_EQ(builds, c.expectedBuilds);
    }
}

TEST_F(PlayerTest, HungerRisesWithTimeAndStarvingHurts) {
    auto& p = *rig.controller;
    p.hungerInterval = 1.0;
    p.maximumHungerPoints = 3.0f;
    p.starvationDamage = 5.0f;
    Events seen;
    auto a = p.onHungerChanged.AddListener(
        [&](float h) { seen.push_back(fmt::format("hunger {}", h)); });
    auto b = p.onHitPointsChanged.AddListener(
        [&](float hp) { seen.push_back(fmt::format("hp {}", hp)); });

    Run(5.0);

    EXPECT_THAT(seen, ElementsAre("hunger 1", "hunger 2", "hunger 3", "hp 95", "hp 90"));

    seen.clear();
    p.UpdateHunger(-15.0f);  // eating more than the hunger leaves 0
    p.UpdateHunger(-1.0f);   // no change, no event
    EXPECT_THAT(seen, ElementsAre("hunger 0"));

    p.usePlayerHunger = false;
    seen.clear();
    Run(5.0);
    EXPECT_THAT(seen, IsEmpty());
}

TEST_F(PlayerTest, HealingWithFeedbackPlaysItsSoundAtThePlayer) {
    rig.controller->healSound = "heal";
    rig.controller->ApplyDamage(50);
    rig.controller->HealPlayer(5, false);
    EXPECT_TRUE(audio.History().empty());
    rig.controller->HealPlayer(5, true);
    ASSERT_EQ(audio.History().size(), 1u);
    EXPECT_EQ(audio.History()[0].clip, "heal");
    EXPECT_FLOAT_EQ(rig.controller->HitPoints(), 60.0f);
}

TEST_F(PlayerTest, IsFoundThroughTheMainCameraOnly) {
    EXPECT_EQ(platform::FirstPersonPlayer::FindThroughMainCamera(engine), rig.controller);

    rig.camera->SetTag("Untagged");
    EXPECT_EQ(platform::FirstPersonPlayer::FindThroughMainCamera(engine), nullptr);
    rig.camera->SetTag("MainCamera");

    rig.cameraControl->playerObj.Reset();
    EXPECT_EQ(platform::FirstPersonPlayer::FindThroughMainCamera(engine), nullptr);
    rig.cameraControl->playerObj = rig.player;

    // An inactive player is still found: the van hides him while he drives.
    rig.player->SetActive(false);
    EXPECT_EQ(platform::FirstPersonPlayer::FindThroughMainCamera(engine), rig.controller);
}

TEST_F(PlayerTest, TheCameraFollowsThePlayersView) {
    rig.controller->Teleport({2, 0, 2});
    rig.controller->Turn(90.0f);
    Frames(1);
    EXPECT_EQ(rig.camera->GetTransform().Position(), glm::vec3(2, 1.6f, 2));
    EXPECT_GT(glm::dot(rig.camera->GetTransform().Forward(), glm::vec3(1, 0, 0)), 0.9999f);
}

}  // namespace
}  // namespace packages_test
