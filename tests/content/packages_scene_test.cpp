// The "Packages" scene: each package in it does its part when driven as the scene is authored.

#include "content/packages_scene.hpp"

#include <gmock/gmock.h>

#include "content/scenes.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/navigation_marker.hpp"
#include "platform/packages/page_book.hpp"
#include "platform/packages/path_mover.hpp"
#include "platform/packages/safe_area_helper.hpp"
#include "platform/packages/use_action.hpp"
#include "platform/packages/vehicle_controller.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

class PackagesScene : public testing_support::EngineFixture {
  protected:
    // The systems go in before the scene is loaded, so that its behaviours find them when they
    // start.
    PackagesScene() {
        engine.AddSystem<platform::Input>(engine);
        engine.AddSystem<platform::PhysicsWorld>(engine);
        engine.AddSystem<platform::AudioSystem>();
        engine.AddSystem<platform::UiSystem>(engine);
        content::RegisterScenes(engine);
        EXPECT_TRUE(engine.LoadSceneNow("Packages"));
    }
    // Meant for authored paths whose object carries a T. The path is printed with the failure, so
    // a renamed object can be told from a broken behaviour.
    template <class T>
    T& On(const char* path) {
        auto* object = engine.FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetBehaviour<T>();
    }
};

TEST_F(PackagesScene, TheOfficerWalksToTheGoalWhileTheMarkerPointsAtIt) {
    auto* officer = platform::FirstPersonPlayer::FindThroughMainCamera(engine);
    ASSERT_NE(officer, nullptr);
    EXPECT_EQ(officer->Object().Path(), "Officer");
    auto& marker = On<platform::NavigationMarker>("Navigation");
    EXPECT_FALSE(marker.IsShown());
    marker.Show();
    int reached = 0;
    // Counts arrivals instead of setting a flag: a marker that fired on every frame spent at the
    // goal would pass a flag but fail the check for exactly 1.
    auto c = marker.onReached.AddListener([&] { ++reached; });

    officer->WalkTo(engine.FindByPath("Goal")->GetTransform().Position());
    Run(3.0);
    EXPECT_EQ(officer->GetWalkState(), platform::WalkState::Arrived);
    EXPECT_EQ(reached, 1);
    // Distance() is dereferenced, so the marker must still have a value to give after the arrival.
    EXPECT_LT(*marker.Distance(), 0.1f);
}

TEST_F(PackagesScene, TheKnifeIsInReachAndTheFlashlightBehindTheWall) {
    auto* officer = platform::FirstPersonPlayer::FindThroughMainCamera(engine);
    auto& use = *officer->Object().GetBehaviour<platform::UseAction>();
    // The officer stays where he is for both tries and just turns, so the different outcomes come
    // from what lies between him and each item.
    officer->LookAt(engine.FindByPath("Flashlight")->GetTransform().Position());
    EXPECT_EQ(use.Use().outcome, platform::UseResult::Outcome::NotUsable);
    officer->LookAt(engine.FindByPath("Knife")->GetTransform().Position());
    EXPECT_TRUE(use.Use().Used());
}

TEST_F(PackagesScene, TheVanDrivesAndTheCartFollowsItsRouteOnceEnabled) {
    auto& van = On<platform::VehicleController>("Van");
    Run(0.5);
    van.StartEngine();
    // The first input drives the van for two seconds. After the engine is killed, the third one at
    // 1 brings it to rest within the next two; without it the speed check would depend on how far
    // the van rolls.
    van.SetInput(1, 0, 0);
    Run(2.0);
    van.KillEngine();
    van.SetInput(0, 0, 1);
    Run(2.0);
    EXPECT_GT(van.GetTransform().Position().z, 3.0f);
    EXPECT_NEAR(van.ForwardSpeed(), 0.0f, 0.01f);

    auto& mover = On<platform::PathMover>("Cart");
    // The mover is authored disabled, so a second of running must leave the cart exactly at its
    // start.
    Run(1.0);
    EXPECT_EQ(mover.GetTransform().Position(), glm::vec3(-6, 0.5f, 0));
    mover.SetEnabled(true);
    // The route takes 6 seconds, which leaves half a second of slack. The cart ends just 4 units
    // from its start, from x = -6 to x = -10, so the 12 units cannot be one straight leg.
    Run(6.5);  // 12 units at 2 a second
    EXPECT_TRUE(mover.IsFinished());
    EXPECT_LT(glm::distance(mover.GetTransform().Position(), glm::vec3(-10, 0.5f, 0)), 1e-3f);
}

TEST_F(PackagesScene, TheGuideBookOpensOnItsFirstSpreadAndTheSafeAreaIsKnown) {
    auto* book = engine.FindByPath("GuideBook");
    // The book is switched on first, and its pages are checked before any frame has run, so the
    // first spread must be set up by the activation itself.
    book->SetActive(true);
    auto& pages = *book->GetBehaviour<platform::PageBook>();
    EXPECT_TRUE(engine.FindByPath("GuideBook/Page0")->ActiveSelf());
    EXPECT_FALSE(engine.FindByPath("GuideBook/Page2")->ActiveSelf());
    EXPECT_TRUE(pages.NextPage());
    // NextPage() returning true means that the turn was accepted; the second of running lets it
    // finish before the next spread is checked.
    Run(1.0);
    EXPECT_TRUE(engine.FindByPath("GuideBook/Page2")->ActiveSelf());

    auto& safe = On<platform::SafeAreaHelper>("SafeArea");
    EXPECT_EQ(safe.GetSafeArea(), platform::Screen().safeArea);
}

}  // namespace
