// What the authored scenes bind to the behaviours that only a scene calls: each control or
// volume, in "GameplayFinal 1" or the menu, reaches its operation, and the traffic, the doors and
// the guided check run as a player meets them.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ad_controller.hpp"
#include "ads/ad_types.hpp"
#include "analytics/analytics_manager.hpp"
#include "content/day_events.hpp"
#include "content/gameplay_traffic.hpp"
#include "content/guided_check.hpp"
#include "content/traffic_routes.hpp"
#include "content/weapons_label.hpp"
#include "game/checkpoint/car_movement.hpp"
#include "game/checkpoint/character_exit.hpp"
#include "game/checkpoint/door_controller.hpp"
#include "game/checkpoint/door_opener.hpp"
#include "game/checkpoint/smooth_waypoint_follower.hpp"
#include "game/checkpoint/trigger_play_animator.hpp"
#include "game/inspection/button_highlight.hpp"
#include "game/session/day_manager.hpp"
#include "game/session/dayhandler.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/path_mover.hpp"
#include "platform/packages/player_weapons.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/remote_config_service.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/click.hpp"
#include "platform/ui/text.hpp"
#include "tests/content/gameplay_fixture.hpp"

namespace {

using ::testing::Contains;
using ::testing::Not;

// Starts from the running gameplay scene and sets off its bindings as a player would, by walking
// into volumes, pressing keys and tapping controls, then reads the outcome from labels, events,
// positions and doors. Objects are found by scene path, so renaming one in the scene breaks the
// test that uses it. Days are switched through the day manager, whose index starts at zero while
// the paths count from one. Frames must run after a teleport or a change of day before the result
// can be read.
class SceneWiring : public testing_support::GameplayFixture {
  protected:
    SceneWiring() {
        // The base fixture has been built by now, so the day manager and the officer can already
        // be found.
        manager = game::DayManager::instance.Get();
        player = platform::FirstPersonPlayer::FindThroughMainCamera(engine);
    }

    // The path must name an object, since callers get a reference. The check puts the path into
    // the failure text.
    platform::SceneObject& At(const std::string& path) {
        auto* object = engine.FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    // Builds a new list from the service on each call, so an earlier result does not grow as
    // events arrive.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& e : engine.GetSystem<platform::AnalyticsService>()->Events())
            names.push_back(e.name);
        return names;
    }
    platform::Button& ButtonAt(const std::string& path) {
        return *At(path).GetBehaviour<platform::Button>();
    }

    // Both point into the gameplay scene. The tests that load the menu or the splash do not use
    // them afterwards.
    game::DayManager* manager = nullptr;
    platform::FirstPersonPlayer* player = nullptr;
};

// --- The day manager's scene-bound operations ---------------------------------------------------

class DayEndInterstitial : public SceneWiring, public ::testing::WithParamInterface<bool> {};

TEST_P(DayEndInterstitial, WalkingIntoTheEndOfTheDayAsksBehindTheSwitch) {
    // Set before the officer reaches the volume, because the switch is read when he walks in.
    engine.GetSystem<platform::RemoteConfigService>()->SetValue("Timed_Interstital_Ad_Active",
                                                                GetParam());
    int interstitials = 0;
    auto asked = ads::LiveAdController()->onShowAd.AddListener(
        [&](ads::AdType type) { interstitials += type == ads::AdType::INTERSTITIAL; });
    // The officer is put inside the volume rather than walked there; the few frames after it let
    // the volume notice him.
    player->Teleport(At("EndOfDay").GetTransform().Position());
    Frames(5);
    // The switch governs only the request for the ad. The two events below are recorded whether it
    // is on or off.
    EXPECT_EQ(interstitials, GetParam() ? 1 : 0);
    EXPECT_THAT(Events(), Contains("Interstitial_After_Time"));
    EXPECT_THAT(Events(), Contains("Day_01_Training_Complete"));
}

// Runs the test twice, with the switch off and on.
INSTANTIATE_TEST_SUITE_P(Switch, DayEndInterstitial, ::testing::Bool());

TEST_F(SceneWiring, TheFifthDaysArmouryHandsOverEveryWeaponAndTheHudListsThem) {
    // A reference to the live label, so the later checks read its new text without looking it up
    // again.
    const auto& label = *At("HUD/Weapons").GetBehaviour<platform::Text>();
    EXPECT_EQ(label.text, "Weapons: Baton");
    std::vector<std::string> shown;
    auto changed =
        At("HUD/Weapons")
            .GetBehaviour<content::WeaponsLabel>()
            ->onChanged.AddListener([&](const std::string& text) { shown.push_back(text); });

    // Only the fifth day has an armoury; the officer stands in it when the day begins.
    for (int day = 0; day < content::kDayCount; ++day)
        EXPECT_EQ(engine.FindByPath("Days/Day" + std::to_string(day + 1) + "/Armoury") != nullptr,
                  day == content::kArmouryDay);
    manager->SetActiveLevel(content::kArmouryDay);
    Frames(3);
    EXPECT_TRUE(player->Weapons()->HasWeapon(3));
    EXPECT_EQ(label.text, "Weapons: Baton, Knife, Pistol 12, Shotgun 8, Rifle 30, FlashLight");
    // Several weapons are handed over but the listener hears one text, the final one. A label that
    // announced each weapon by itself would fail here.
    EXPECT_EQ(shown, std::vector<std::string>{label.text});
    EXPECT_TRUE(log->ContainsSubstring("The officer walks into the armoury"));
}

// --- The menu -----------------------------------------------------------------------------------

TEST_F(SceneWiring, TheMenuControlsNameTheirOperations) {
    engine.LoadSceneNow("MainMenu");
    Frames(1);
    // Names and order both count, as the lists are compared whole. The shop's middle entry stands
    // for an action that has no operation name to show.
    const std::pair<const char*, std::vector<std::string>> controls[] = {
        {"MenuCanvas/Play", {"call SceneLoader ContinueGame", "call SceneLoader ShowInterstitial"}},
        {"MenuCanvas/Continue", {"call SceneLoader ContinueGame", "call SceneLoader ReloadAds"}},
        {"MenuCanvas/Shop",
         {"call SceneLoader ShopBtnClicked", "(an action of its own)",
          "call SceneLoader ShowRewarded"}},
    };
    for (const auto& [path, actions] : controls)
        EXPECT_EQ(ButtonAt(path).onClick.DescribeSceneActions(), actions) << path;
    EXPECT_EQ(Errors(), 0u);
}

// The second splash load is the one that matters: the scene places the singleton again, and one
// frame later there must still be just one.
TEST_F(SceneWiring, TheSplashPlacesThePluginsAnalyticsSingletonOnceForTheRun) {
    for (const char* scene : {"Splash", "MainMenu", "Splash"}) {
        engine.LoadSceneNow(scene);
        Frames(1);
        EXPECT_EQ(engine.FindBehaviours<analytics::AnalyticsManager>(true).size(), 1u) << scene;
    }
}

// --- Traffic ------------------------------------------------------------------------------------

TEST_F(SceneWiring, TrafficLoopsOffTheQueuesRoadAndTheDeliveryCarParksEachDay) {
    const auto followers = engine.FindBehaviours<game::SmoothWaypointFollower>();
    ASSERT_EQ(followers.size(), 6u);
    // One counter per follower, matched by position with the list of followers and with the last
    // waypoint seen.
    std::vector<int> waypointsReached(followers.size(), 0);
    std::vector<int> last;
    for (const auto* follower : followers) {
        EXPECT_EQ(follower->Object().Tag(), content::kTrafficTag);
        last.push_back(follower->CurrentWaypointIndex());
    }
    auto& car = At(content::kDeliveryCarName);
    EXPECT_EQ(car.Tag(), content::kTrafficTag);
    // Taken before the minute of traffic, so the later comparison shows only what the traffic
    // itself added.
    const int crossed = engine.FindBehaviours<game::dayhandler>().front()->crossedCars;
    const std::size_t events = Events().size();

    // A minute of the road: the loops keep off the queue's lanes and the police van's road.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Frames(1);
        for (std::size_t i = 0; i < followers.size(); ++i) {
            const glm::vec3 at = followers[i]->GetTransform().Position();
            // The queue's lanes lie within 4 units of x = 0 on either side: x = -3.5 fails, x = -4
            // passes.
            ASSERT_GE(std::abs(at.x), 4.0f) << followers[i]->Object().Path() << " at z " << at.z;
            // The van's road is a box, and all three conditions must hold to be on it: x = -10
            // with z = 5 fails, x = -10 with z = 12 passes.
            ASSERT_FALSE(at.x < -8.0f && at.z > 2.0f && at.z < 10.0f) << "on the van's road";
            // Counts changes of the index and not its size, so the step from the last waypoint
            // back to the first counts as well.
            if (followers[i]->CurrentWaypointIndex() != last[i]) {
                last[i] = followers[i]->CurrentWaypointIndex();
                ++waypointsReached[i];
            }
        }
    }
    for (std::size_t i = 0; i < followers.size(); ++i)
        EXPECT_GE(waypointsReached[i], 2) << followers[i]->Object().Path();
    EXPECT_EQ(engine.FindBehaviours<game::dayhandler>().front()->crossedCars, crossed);
    // Starts at the number of events noted earlier, so crossings recorded before the minute began
    // do not matter.
    for (std::size_t i = events; i < Events().size(); ++i)
        EXPECT_THAT(Events()[i], Not(::testing::StartsWith("Crossed_Cars")));

    // The delivery car has come to rest in its lay-by at x = -12, z = 28, the same spot it must
    // reach again after the next day begins.
    const glm::vec3 layBy = car.GetTransform().Position();
    EXPECT_NEAR(layBy.x, -12.0f, 1e-3f);
    EXPECT_NEAR(layBy.z, 28.0f, 1e-3f);

    // The next day sets it off again; its new mover's start removes the day before's.
    manager->SetActiveLevel(1);
    Frames(2);
    // Two frames into the new day the car is beyond z = 40, back up the road from its parking
    // place at 28.
    EXPECT_GT(car.GetTransform().Position().z, 40.0f);
    int driving = 0;
    // The car can carry more than one mover after a change of day. Only those neither removed nor
    // finished count, and exactly one must be left, or two would pull the car at once.
    for (const auto* mover : car.GetBehaviours<game::CarMovement>())
        driving += !mover->IsDestroyed() && !mover->Finished();
    EXPECT_EQ(driving, 1);
    engine.RunFor(10.0);
    EXPECT_NEAR(car.GetTransform().Position().z, 28.0f, 1e-3f);
    EXPECT_EQ(Errors(), 0u);
}

// --- Doors --------------------------------------------------------------------------------------

TEST_F(SceneWiring, TheDoorsSwingForTheirCartsAndNotForTheOfficer) {
    for (const char* place : {"World/Booth", "Office"}) {
        auto& door = *At(std::string(place) + "/Door").GetBehaviour<game::DoorController>();
        auto& cart = At(std::string(place) + "/SupplyCart");
        EXPECT_EQ(cart.Tag(), game::DoorController::kUsableTag);
        bool opened = false;
        // Waits up to 20 seconds of frames for the cart to come round and stops at the first frame
        // with the door open, so the test does not depend on the cart's timetable.
        for (int frame = 0; frame < 60 * 20 && !opened; ++frame) {
            Frames(1);
            opened = door.IsOpen();
        }
        EXPECT_TRUE(opened) << place << ": the cart opens it on its round";

        // The cart stops far from the door; the officer alone in the doorway leaves it shut.
        cart.GetBehaviour<platform::PathMover>()->SetEnabled(false);
        cart.GetTransform().SetPosition({40.0f, 0.4f, 40.0f});
        Frames(10);
        // The door must have shut again before the officer steps in, or the check after that would
        // see the cart's opening.
        ASSERT_FALSE(door.IsOpen()) << place;
        player->Teleport(door.GetTransform().Position());
        Frames(10);
        EXPECT_FALSE(door.IsOpen()) << place << ": not for the player";
        // The officer leaves the doorway so that the second door is tested without him in the
        // first.
        player->Teleport({-4.0f, 0.0f, -2.0f});
        Frames(5);
    }
}

// --- The exit scenarios
// ---------------------------------------------------------------------------

TEST_F(SceneWiring, TheOfficerOrdersAnExitScenariosDriverOutAndBack) {
    auto* queue = engine.FindBehaviours<game::TriggerPlayAnimator>().front();
    // Pointers to the queue's own references, so the loop looks at them in place; each is checked
    // for an object before its tag is read.
    for (const auto* scenario :
         {&queue->ExitScenario2, &queue->ExitScenario3, &queue->ExitScenario4}) {
        ASSERT_TRUE(*scenario);
        EXPECT_NE((*scenario)->Tag(), "Car") << "parked, not counted";
    }
    auto& car = *queue->ExitScenario2.Get();
    auto& exit = *car.GetBehaviour<game::CharacterExit>();
    auto& input = *engine.GetSystem<platform::Input>();
    // Press and release both come before the frame, so the frame sees a short tap and the key is
    // not still down for the next one.
    auto tap = [&](platform::Key key) {
        input.Press(key);
        input.Release(key);
        Frames(1);
    };
    exit.SetEnabled(true);  // as the queue does once the first vehicle has left
    // The zone's place is taken from the car, so the test follows the car if it is parked
    // elsewhere. The height is set to 0 to put the officer on the ground.
    glm::vec3 zone = car.GetTransform().Find("DriverSideZone")->Position();
    zone.y = 0.0f;
    player->Teleport(zone);
    Frames(3);
    // The keys are tried only once the zone has noticed the officer.
    ASSERT_TRUE(exit.IsPlayerInside());
    // The order of keys is the order of the scene: F opens the door, E orders the driver out after
    // a second's wait, and Q sends him back.
    tap(platform::Key::F);
    ASSERT_TRUE(car.GetBehaviour<game::DoorOpener>()->isOpen);
    Frames(60);
    tap(platform::Key::E);
    EXPECT_FALSE(exit.IsInsideCar());
    tap(platform::Key::Q);
    EXPECT_FALSE(car.GetTransform().Find("Driver")->Object().ActiveSelf()) << "back in his seat";
}

// --- The guided check ---------------------------------------------------------------------------

TEST_F(SceneWiring, TheFirstDaysPapersAreCheckedInTheGuidedOrderAndLaterDaysAreFree) {
    const std::string panel = "DocumentCanvas/DocumentPanel/";
    std::vector<std::string> followed;
    auto done =
        At("Days/Day1/GuidedCheck")
            .GetBehaviour<content::GuidedCheck>()
            ->onFollowed.AddListener([&](const std::string& order) { followed.push_back(order); });
    // The panel is opened directly instead of through a driver's papers, and one frame lets the
    // chain light its first field.
    At("DocumentCanvas/DocumentPanel").SetActive(true);
    Frames(1);

    // Only the first field answers and shows the highlight; a tap ahead of the chain does not.
    EXPECT_FALSE(platform::Click(engine, At(panel + "Passport/Name")).Clicked());
    // No frame runs between the taps, so each tap must itself clear its own highlight and unlock
    // and light the next field before the loop comes round.
    for (const char* field : content::kGuidedFields) {
        auto& button = ButtonAt(panel + field);
        EXPECT_TRUE(button.interactable) << field;
        EXPECT_EQ(button.colors.normalColor, game::ButtonHighlight::kHighlight) << field;
        ASSERT_TRUE(platform::Click(engine, button.Object()).Clicked()) << field;
        EXPECT_EQ(button.colors.normalColor, platform::kWhite) << field;
    }
    // The chain reports once, after the last field, with the whole order in a single text. Six
    // separate reports would not match.
    EXPECT_EQ(followed, std::vector<std::string>{"GrantedTo, Name, ValidTo, DateofExp, "
                                                 "PassportNum, PassportNumber"});

    // The second day's panel has no chain: every field answers, none is lit.
    manager->SetActiveLevel(1);
    Frames(2);
    for (const char* field : content::kGuidedFields) {
        auto& button = ButtonAt(panel + field);
        // The highlight behaviour itself must be gone from the shared panel's buttons, not just
        // its colour, or the first day's chain could go on locking fields.
        EXPECT_EQ(button.Object().GetBehaviour<game::ButtonHighlight>(), nullptr) << field;
        EXPECT_TRUE(button.interactable) << field;
        EXPECT_EQ(button.colors.normalColor, platform::kWhite) << field;
    }
    // This field is fourth in the first day's chain. Here it answers as the first tap, with none
    // of the three before it touched.
    EXPECT_TRUE(platform::Click(engine, At(panel + "Passport/DateofExp")).Clicked());
    EXPECT_EQ(Errors(), 0u);
}

}  // namespace
