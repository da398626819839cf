// The police van: boarding, driving to the transfer point and leaving as one timeline, with and
// without the ad controller and the day manager; boarding refused while the player is not on
// foot; the arrival only while driving; the van item that would destroy the player with it.

#include "game/inspection/pick_police_van.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/math.hpp"
#include "tests/game/inspection/van_world.hpp"
#include "tests/support/ad_fixture.hpp"

namespace inspection_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using VanState = game::pickPoliceVan::VanState;

// What the van has switched on and off, at one moment.
struct Look {
    VanState state;
    bool playerActive;
    std::string playerParent;  // "" at the top level
    bool driveCamera, fpsCam, crosshair, hud, weapons, travel, engineAudio, campNavigation,
        dayNavigation;
    bool controllerEnabled, engineRunning, kinematic;
    bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Look& l) {
    return out << "{state " << static_cast<int>(l.state) << ", player "
               << (l.playerActive ? "active" : "inactive") << " under '" << l.playerParent
               << "', drive cam " << l.driveCamera << ", fps cam " << l.fpsCam << ", crosshair "
               << l.crosshair << ", hud " << l.hud << ", weapons " << l.weapons << ", travel "
               << l.travel << ", engine audio " << l.engineAudio << ", camp nav "
               << l.campNavigation << ", day nav " << l.dayNavigation << ", controller "
               << l.controllerEnabled << ", engine " << l.engineRunning << ", kinematic "
               << l.kinematic << "}";
}

Look LookOf(const VanWorld& w) {
    const auto* parent = w.PlayerObject().Parent();
    return {w.item->State(),
            w.PlayerObject().ActiveSelf(),
            parent ? parent->Path() : "",
            w.driveCamera->ActiveSelf(),
            w.player.camera->ActiveSelf(),
            w.crosshair->ActiveSelf(),
            w.hud->ActiveSelf(),
            w.weapons->ActiveSelf(),
            w.travel->ActiveSelf(),
            w.audioSources->ActiveSelf(),
            w.campNavigation->ActiveSelf(),
            w.dayNavigation->ActiveSelf(),
            w.controller->Enabled(),
            w.controller->EngineRunning(),
            w.body->IsKinematic()};
}

const Look kParked{.state = VanState::Parked,
                   .playerActive = true,
                   .playerParent = "",
                   .driveCamera = false,
                   .fpsCam = true,
                   .crosshair = true,
                   .hud = true,
                   .weapons = true,
                   .travel = false,
                   .engineAudio = false,
                   .campNavigation = false,
                   .dayNavigation = true,
                   .controllerEnabled = false,
                   .engineRunning = false,
                   .kinematic = true};
const Look kDriving{.state = VanState::Driving,
                    .playerActive = false,
                    .playerParent = "PoliceVan",
                    .driveCamera = true,
                    .fpsCam = false,
                    .crosshair = false,
                    .hud = false,
                    .weapons = false,
                    .travel = true,
                    .engineAudio = true,
                    .campNavigation = true,
                    .dayNavigation = false,
                    .controllerEnabled = true,
                    .engineRunning = true,
                    .kinematic = false};
// The cut scene at the transfer point takes over: the first-person view stays hidden.
const Look kStopped{.state = VanState::Stopped,
                    .playerActive = false,
                    .playerParent = "",
                    .driveCamera = false,
                    .fpsCam = false,
                    .crosshair = false,
                    .hud = false,
                    .weapons = false,
                    .travel = false,
                    .engineAudio = false,
                    .campNavigation = true,
                    .dayNavigation = false,
                    .controllerEnabled = false,
                    .engineRunning = false,
                    .kinematic = false};
// Leaving restores the first-person view but neither the sounds nor the day's guide.
const Look kLeft{.state = VanState::Parked,
                 .playerActive = true,
                 .playerParent = "",
                 .driveCamera = false,
                 .fpsCam = true,
                 .crosshair = true,
                 .hud = true,
                 .weapons = true,
                 .travel = false,
                 .engineAudio = false,
                 .campNavigation = true,
                 .dayNavigation = false,
                 .controllerEnabled = false,
                 .engineRunning = false,
                 .kinematic = true};

// The van's own log lines, in order.
std::vector<std::string> VanLines(const platform::CapturingLogSink& log) {
    std::vector<std::string> out;
    for (const auto& line : log.Texts(platform::LogLevel::Info))
        if (line.find("police_Van") != std::string::npos ||
            line.find("FinalCutScene") != std::string::npos)
            out.push_back(line);
    return out;
}

bool Near(glm::vec3 a, glm::vec3 b, float within = 0.01f) {
    return glm::distance(a, b) < within;
}

class PoliceVan : public testing_support::AdFixture {
  protected:
    explicit PoliceVan(VanWorldOptions options = {}) : world(engine, options) {
        showAd = controller.onShowAd.AddListener([this](ads::AdType type) { ads.push_back(type); });
        Frames(2);
    }

    void Switches(bool enter, bool exit) {
        world.remote.SetValue("Enter_Prison_Van_Ad_Active", enter);
        world.remote.SetValue("Exit_Prison_Van_Ad_Active", exit);
    }

    // The van's own reports, in order.
    std::vector<std::string> VanEvents() const {
        std::vector<std::string> out;
        for (const auto& name : CloudNames())
            if (name.find("Police_Van") != std::string::npos)
                out.push_back(name);
        return out;
    }

    VanWorld world;
    std::vector<ads::AdType> ads;
    platform::Connection showAd;
};

TEST_F(PoliceVan, BoardDriveTransferAndLeaveAsOneTimeline) {
    Switches(true, true);
    EXPECT_EQ(LookOf(world), kParked);
    EXPECT_TRUE(world.physics.IsCollisionIgnored(*world.van->GetBehaviour<platform::Collider>(),
                                                 *world.player.controller->Capsule()));

    const auto used = world.UseVan();
    ASSERT_TRUE(used.Used());
    EXPECT_EQ(LookOf(world), kDriving);
    EXPECT_THAT(ads, ElementsAre(ads::AdType::INTERSTITIAL));
    EXPECT_THAT(VanEvents(), ElementsAre("Day_01_Entered_Police_Van"));
    EXPECT_TRUE(log->Contains("0Entered_police_Van"));

    // The player, inactive, travels with the van; the volume with another tag changes nothing.
    const glm::vec3 offset = world.PlayerPosition() - world.VanPosition();
    world.controller->SetInput(1, 0, 0);
    Run(1.5);
    ASSERT_GT(world.VanPosition().z, kVanParked.z + 2.0f);
    EXPECT_TRUE(Near(world.PlayerPosition() - world.VanPosition(), offset));
    world.DriveToTransfer();
    ASSERT_GT(world.VanPosition().z, kTransferZ / 2 + 2.0f);  // passed the check post
    EXPECT_EQ(LookOf(world), kStopped);
    EXPECT_EQ(log->CountOf("FinalCutScene....Chal raha ha"), 1u);
    const glm::vec3 stoppedAt = world.VanPosition();
    EXPECT_TRUE(Near(world.PlayerPosition(), stoppedAt, 0.05f));

    Run(1.0);  // the van rolls on a little and stands
    world.item->Invoke("OnCloseBtn");
    EXPECT_EQ(LookOf(world), kLeft);
    // At the van's origin point, not at a door.
    EXPECT_TRUE(Near(world.PlayerPosition(), world.VanPosition()));
    EXPECT_THAT(ads, ElementsAre(ads::AdType::INTERSTITIAL, ads::AdType::INTERSTITIAL));
    EXPECT_THAT(VanEvents(), ElementsAre("Day_01_Entered_Police_Van", "Day_01_Exited_Police_Van"));
    EXPECT_THAT(VanLines(*log),
                ElementsAre("0Entered_police_Van", "FinalCutScene....Chal raha ha"));

    // On foot again, the player can board once more (from outside: his eyes are in the van).
    world.player.controller->Teleport(world.VanPosition() - glm::vec3(0, 0, 3.2f));
    Frames(2);
    EXPECT_TRUE(world.UseVan().Used());
    EXPECT_EQ(world.item->State(), VanState::Driving);
    EXPECT_EQ(VanEvents().size(), 3u);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(PoliceVan, EachSwitchAsksForItsOwnInterstitial) {
    struct Case {
        bool enter, exit;
        std::size_t ads;
    };
    for (const Case c :
         {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 1}, Case{true, true, 2}}) {
        ads.clear();
        Switches(c.enter, c.exit);
        world.item->PickUpItem();
        world.item->OnCloseBtn();
        EXPECT_EQ(ads.size(), c.ads) << "enter " << c.enter << ", exit " << c.exit;
    }
    // Reported whether or not an ad was asked for.
    EXPECT_EQ(VanEvents().size(), 8u);
}

TEST_F(PoliceVan, UsingTheVanFromInsideChangesNothing) {
    Switches(true, true);
    ASSERT_TRUE(world.UseVan().Used());
    // The use key finds no player to look from while he sits inactive in the van.
    EXPECT_EQ(world.player.use->Use().outcome, platform::UseResult::Outcome::NoPlayer);
    // A bound control or the console still reach the operation: refused while aboard...
    world.item->Invoke("PickUpItem");
    EXPECT_EQ(LookOf(world), kDriving);
    world.DriveToTransfer();
    // ...and while stopped at the transfer point.
    world.item->Invoke("PickUpItem");
    EXPECT_EQ(LookOf(world), kStopped);
    EXPECT_EQ(ads.size(), 1u);
    EXPECT_THAT(VanEvents(), ElementsAre("Day_01_Entered_Police_Van"));
    EXPECT_EQ(log->CountOf("0Entered_police_Van"), 1u);
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "already aboard"));
}

TEST_F(PoliceVan, ASecondVanIsRefusedWhileThePlayerSitsInTheFirst) {
    // Another van on the same road, set up like the first and sharing its cameras and HUD.
    auto& other = engine.CreateObject("SecondVan");
    other.GetTransform().SetPosition({6, 0.01f, 2});
    other.AddBehaviour<platform::RigidBody>().SetKinematic(true);
    other.AddBehaviour<platform::Collider>(platform::BoxShape{{2, 2, 4}, {0, 1, 0}});
    other.AddBehaviour<platform::VehicleController>().useInput = false;
    auto& second = other.AddBehaviour<game::pickPoliceVan>();
    second.removeOnUse = false;
    second.PoliceVan = &other;
    second.DriveCamera = world.driveCamera;
    second.UIcanvas = world.hud;
    Frames(2);

    world.item->PickUpItem();
    ASSERT_EQ(LookOf(world), kDriving);
    second.PickUpItem();
    EXPECT_EQ(second.State(), VanState::Parked);
    EXPECT_EQ(LookOf(world), kDriving);
    EXPECT_FALSE(other.GetBehaviour<platform::VehicleController>()->EngineRunning());
    EXPECT_EQ(VanEvents().size(), 1u);
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "not on foot"));
}

TEST_F(PoliceVan, TheTransferVolumeStopsOnlyADrivingVan) {
    // Parked: the van is carried into the volume by hand.
    world.van->GetTransform().SetPosition({0, 0.01f, kTransferZ - 2});
    Run(0.5);
    EXPECT_EQ(LookOf(world), kParked);
    EXPECT_FALSE(log->Contains("FinalCutScene....Chal raha ha"));

    // Stopped: leaving the volume and entering it again does nothing more.
    world.van->GetTransform().SetPosition(kVanParked);
    Run(0.2);
    world.item->PickUpItem();
    world.DriveToTransfer();
    ASSERT_EQ(LookOf(world), kStopped);
    world.body->SetKinematic(true);
    world.van->GetTransform().SetPosition({0, 0.01f, kTransferZ + 10});
    Run(0.2);
    world.van->GetTransform().SetPosition({0, 0.01f, kTransferZ - 2});
    Run(0.2);
    EXPECT_EQ(log->CountOf("FinalCutScene....Chal raha ha"), 1u);
    EXPECT_EQ(world.item->State(), VanState::Stopped);
}

TEST_F(PoliceVan, LeavingBeforeTheFirstBoardingReportsAndLeavesThePlayerWhereHeStands) {
    Switches(false, true);
    const glm::vec3 before = world.PlayerPosition();
    world.item->OnCloseBtn();
    EXPECT_EQ(LookOf(world), kParked);
    EXPECT_TRUE(Near(world.PlayerPosition(), before));
    EXPECT_FALSE(world.item->carTransform);
    EXPECT_THAT(ads, ElementsAre(ads::AdType::INTERSTITIAL));
    EXPECT_THAT(VanEvents(), ElementsAre("Day_01_Exited_Police_Van"));
    EXPECT_EQ(Errors(), 0u);
}

class PoliceVanWithoutDayManager : public PoliceVan {
  protected:
    PoliceVanWithoutDayManager() : PoliceVan(VanWorldOptions{.withDayManager = false}) {}
};

TEST_F(PoliceVanWithoutDayManager, SkipsTheReportsWithAWarningAndStillAsksForTheAds) {
    Switches(true, true);
    world.item->PickUpItem();
    world.DriveToTransfer();
    world.item->OnCloseBtn();
    EXPECT_EQ(LookOf(world), kLeft);
    EXPECT_THAT(ads, ElementsAre(ads::AdType::INTERSTITIAL, ads::AdType::INTERSTITIAL));
    EXPECT_THAT(VanEvents(), IsEmpty());
    EXPECT_THAT(log->Texts(platform::LogLevel::Warning),
                testing::IsSupersetOf({"pickPoliceVan: no day manager; EnterPoliceVan is not "
                                       "reported",
                                       "pickPoliceVan: no day manager; ExitPoliceVan is not "
                                       "reported"}));
    EXPECT_FALSE(Logged(platform::LogLevel::Info, "Entered_police_Van"));
}

class PoliceVanOnDayThree : public PoliceVan {
  protected:
    PoliceVanOnDayThree() : PoliceVan(VanWorldOptions{.day = 2}) {}
};

TEST_F(PoliceVanOnDayThree, NamesTheDayInTheLogLineAndTheEvents) {
    world.item->PickUpItem();
    world.item->OnCloseBtn();
    EXPECT_TRUE(log->Contains("2Entered_police_Van"));
    EXPECT_THAT(VanEvents(), ElementsAre("Day_21_Entered_Police_Van", "Day_21_Exited_Police_Van"));
}

TEST_F(PoliceVan, AVanItemCarryingThePlayerIsNotDestroyed) {
    const platform::Ref<platform::SceneObject> van(world.van);
    const platform::Ref<platform::SceneObject> player(world.PlayerObject());
    world.item->removeOnUse = true;
    world.item->PickUpItem();
    Frames(1);
    ASSERT_TRUE(van);
    ASSERT_TRUE(player);
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "not destroying the van item"));
    // The drive goes on to the transfer point.
    world.DriveToTransfer();
    EXPECT_EQ(world.item->State(), VanState::Stopped);
}

// An item that is not the van itself (a step on its side) goes after use, as configured; the van
// and the player stay.
TEST_F(PoliceVan, AVanItemBesideThePlayerGoesWhenUsedUp) {
    auto& step = engine.CreateObject("Step", world.van);
    step.GetTransform().SetLocalPosition({1.2f, 0.2f, 0});
    auto& item = step.AddBehaviour<game::pickPoliceVan>();
    item.PoliceVan = world.van;
    item.pickupSound = "van_door";
    const platform::Ref<platform::SceneObject> used(step);
    Frames(2);
    item.PickUpItem();
    Frames(1);
    EXPECT_FALSE(used);
    EXPECT_FALSE(world.van->IsDestroyed());
    EXPECT_FALSE(world.PlayerObject().IsDestroyed());
    EXPECT_EQ(world.PlayerObject().Parent(), world.van);
    bool played = false;
    for (const auto& r : engine.GetSystem<platform::AudioSystem>()->History())
        played = played || r.clip == "van_door";
    EXPECT_TRUE(played);
}

class PoliceVanWithoutNamedObjects : public PoliceVan {
  protected:
    PoliceVanWithoutNamedObjects()
        : PoliceVan(VanWorldOptions{.withCrosshair = false, .withAudioSources = false}) {}
};

TEST_F(PoliceVanWithoutNamedObjects, KeepsTheScenesCrosshairAndSounds) {
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "no object named \"Crosshair\""));
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "no object named \"All Audio Sources\""));
    world.item->PickUpItem();
    EXPECT_EQ(LookOf(world), kDriving);
    world.DriveToTransfer();
    EXPECT_EQ(LookOf(world), kStopped);
}

TEST_F(PoliceVan, FindsTheCrosshairAndSoundsByName) {
    // The scene set other objects; the ones named "Crosshair" and "All Audio Sources" win.
    EXPECT_EQ(world.item->HandGuiObject.Get(), world.crosshair);
    EXPECT_EQ(world.item->EngineAudioSource.Get(), world.audioSources);
}

// The van with nothing set but itself: every step on a missing object is skipped.
TEST_F(PoliceVan, AVanWithNothingConfiguredStillBoardsAndLeaves) {
    auto& bare = engine.CreateObject("BareVan");
    bare.GetTransform().SetPosition({-6, 0.01f, 2});
    auto& item = bare.AddBehaviour<game::pickPoliceVan>();
    item.removeOnUse = false;
    Frames(2);
    item.PickUpItem();
    EXPECT_EQ(item.State(), VanState::Driving);
    EXPECT_FALSE(world.PlayerObject().ActiveSelf());
    EXPECT_EQ(world.PlayerObject().Parent(), nullptr);
    item.OnCloseBtn();
    EXPECT_TRUE(world.PlayerObject().ActiveSelf());
    EXPECT_EQ(Errors(), 0u);
}

// Without the ad controller the van works the same, silently.
class PoliceVanWithoutAds : public testing_support::EngineFixture {
  protected:
    PoliceVanWithoutAds() : world(engine) { Frames(2); }
    VanWorld world;
};

TEST_F(PoliceVanWithoutAds, BoardsDrivesAndLeavesWithoutReportsOrLogLines) {
    world.remote.SetValue("Enter_Prison_Van_Ad_Active", true);
    ASSERT_TRUE(world.UseVan().Used());
    EXPECT_EQ(LookOf(world), kDriving);
    world.DriveToTransfer();
    EXPECT_EQ(LookOf(world), kStopped);
    world.item->OnCloseBtn();
    EXPECT_EQ(LookOf(world), kLeft);
    EXPECT_TRUE(Near(world.PlayerPosition(), world.VanPosition()));
    EXPECT_THAT(VanLines(*log), ElementsAre("FinalCutScene....Chal raha ha"));
    EXPECT_TRUE(log->Texts(platform::LogLevel::Warning).empty());
}

}  // namespace
}  // namespace inspection_test
