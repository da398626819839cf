// The officer's own car: getting in beside it (F) or by the button, driving, getting out (G) or by
// the button, the camera sequences, the door, and the player back where he was in the hierarchy.

#include "game/checkpoint/car_enter_exit.hpp"

#include <string>

#include <gtest/gtest.h>

#include "game/checkpoint/car_animation.hpp"
#include "game/checkpoint/car_trigger.hpp"
#include "platform/packages/vehicle_controller.hpp"
#include "tests/game/checkpoint/vehicle_fixture.hpp"

namespace vehicle_test {
namespace {

using game::CarEnterExit;

// Plain pointers to the parts MakeCar builds, so a test can read their state directly; the struct
// owns none of them.
struct Car {
    SceneObject* root = nullptr;
    CarEnterExit* enterExit = nullptr;
    platform::VehicleController* controller = nullptr;
    platform::Animator* door = nullptr;
    SceneObject* enterText = nullptr;
    SceneObject* exitText = nullptr;
    SceneObject* animationCamera = nullptr;
    SceneObject* carCamera = nullptr;
    SceneObject* seated = nullptr;
    SceneObject* leaving = nullptr;

    // Reads the animator's parameter, not a pose: the only state MakeCar defines is Idle, so this
    // flag is the one sign of what the door was told.
    bool DoorOpen() const { return door->GetBool("dooropen"); }
};

class CarTest : public VehicleFixture {
  protected:
    // The two flags are static and outlive a test, so they are cleared both before and after each
    // one; otherwise a test that ends with the officer in the car would change the next.
    CarTest() {
        CarEnterExit::insideCar = false;
        CarEnterExit::outsideCar = false;
        // Without gravity nothing sinks during the long waits, so the position checks depend on
        // the driving alone.
        physics.SetGravity({0, 0, 0});
        camera = &Make("PlayerCamera", {0, 0, 0});
    }
    ~CarTest() override {
        CarEnterExit::insideCar = false;
        CarEnterExit::outsideCar = false;
    }

    // Starts the object switched off, so finding it active later shows that the code under test
    // turned it on.
    SceneObject& Hidden(const std::string& name, SceneObject* parent, glm::vec3 at = {}) {
        auto& o = Make(name, at, parent);
        o.SetActive(false);
        return o;
    }

    // A car facing +Z at `at`, with the zone to get in on its left (x - 2.9 .. x - 0.9).
    // `animationFirst` adds the door's behaviour before the car's, so it runs first each frame.
    Car MakeCar(const std::string& name, glm::vec3 at, SceneObject* parent = nullptr,
                bool animationFirst = false) {
        Car car;
        car.root = &Make(name, at, parent);
        auto& body = car.root->AddBehaviour<platform::RigidBody>();
        body.SetUseGravity(false);
        body.SetMass(1000.0f);
        car.root->AddBehaviour<platform::Collider>(platform::BoxShape{{1.8f, 1.0f, 4.2f}});
        car.controller = &car.root->AddBehaviour<platform::VehicleController>();
        // Off until somebody gets in; the tests read Enabled() as the sign that the car can be
        // driven.
        car.controller->SetEnabled(false);
        platform::AnimatorDefinition definition;
        definition.parameters = {platform::AnimatorParameterDefinition::Bool("dooropen")};
        platform::AnimatorStateDefinition idle;
        idle.name = "Idle";
        idle.loop = true;
        definition.states = {idle};
        definition.defaultState = "Idle";
        car.door = &car.root->AddBehaviour<platform::Animator>();
        car.door->Setup(definition);
        // Exactly one of the two conditional adds runs, so the car has a single CarAnimation
        // whichever order is asked for.
        if (animationFirst)
            car.root->AddBehaviour<game::CarAnimation>();
        auto& e = car.root->AddBehaviour<CarEnterExit>();
        if (!animationFirst)
            car.root->AddBehaviour<game::CarAnimation>();
        car.enterExit = &e;
        car.enterText = &Hidden(name + "EnterText", nullptr);
        car.exitText = &Hidden(name + "ExitText", nullptr);
        e.EnterText = car.enterText;
        e.EnterButton = &Hidden(name + "EnterButton", nullptr);
        e.ExitText = car.exitText;
        e.ExitButton = &Hidden(name + "ExitButton", nullptr);
        car.animationCamera = &Hidden("AnimationCamera", car.root, {-4, 2, 3});
        car.carCamera = &Hidden("CarCamera", car.root, {0, 3, -7});
        e.AnimationCamera = car.animationCamera;
        e.CarCamera = car.carCamera;
        e.playerCamera = camera;
        // The pointer is copied here, so a test has to call MakePlayer before MakeCar.
        e.playerMain = player;
        car.seated = &Hidden("Seated", car.root);
        car.leaving = &Hidden("Leaving", car.root);
        e.EnterPlayer = car.seated;
        e.ExitPlayer = car.leaving;
        e.carTransform = car.root;
        e.EnterPlayerPosition = &Make("Seat", {-0.4f, 0.2f, 0}, car.root);
        e.ExitPlayerPosition = &Make("Outside", {-1.6f, 0, 0}, car.root);
        auto& zone = Make("EnterZone", {-1.9f, 1, 0}, car.root);
        AddVolume(zone, {2.0f, 2.0f, 3.0f});
        auto& trigger = zone.AddBehaviour<game::CarTrigger>();
        // The zone and the car point at the same prompt objects, so a prompt shown when the player
        // walks up can be hidden when he gets in.
        trigger.EnterText = e.EnterText;
        trigger.EnterButton = e.EnterButton;
        return car;
    }

    SceneObject* camera = nullptr;
};

TEST_F(CarTest, EnterDriveLeaveThenSwitchingTheDayOffLeavesThePlayerOnFoot) {
    auto& day = Make("Day", {0, 0, 0});
    // 1.5 to the left of the car at x = 10, inside its zone, which spans 7.1 to 9.1.
    MakePlayer({8.5f, 0, 0});
    Car car = MakeCar("Car", {10, 0, 0}, &day);
    Frames(1);
    EXPECT_TRUE(car.enterText->ActiveSelf());
    EXPECT_TRUE(CarEnterExit::outsideCar);

    Tap(Key::F);
    EXPECT_TRUE(CarEnterExit::insideCar);
    EXPECT_FALSE(player->ActiveSelf());
    EXPECT_EQ(player->Parent(), car.root);
    EXPECT_TRUE(car.seated->ActiveSelf());
    EXPECT_TRUE(car.exitText->ActiveSelf());
    EXPECT_FALSE(car.enterText->ActiveSelf());
    EXPECT_FALSE(camera->ActiveSelf());
    EXPECT_TRUE(car.controller->Enabled());
    EXPECT_TRUE(car.animationCamera->ActiveSelf());
    EXPECT_TRUE(car.DoorOpen());
    EXPECT_EQ(Logged("CarEnterExit of 'Day/Car': the officer gets into 'Day/Car'"), 1u);

    // The camera sequence lasts five seconds; the extra 0.1 puts the checks just past its end.
    Seconds(5.1);
    EXPECT_FALSE(car.animationCamera->ActiveSelf());
    EXPECT_TRUE(car.carCamera->ActiveSelf());
    EXPECT_FALSE(car.DoorOpen());

    input.Press(Key::W);
    Seconds(1.5);
    input.Release(Key::W);
    // Space is held for three seconds to bring the car to rest before its position is read. The
    // player is compared with that position more than five seconds later, to within 0.01, so a car
    // still rolling would fail the check.
    input.Press(Key::Space);
    Seconds(3);
    input.Release(Key::Space);
    const glm::vec3 parked = car.root->GetTransform().Position();
    EXPECT_GT(parked.z, 2.0f);

    Tap(Key::G);
    EXPECT_FALSE(CarEnterExit::insideCar);
    EXPECT_TRUE(car.leaving->ActiveSelf());
    EXPECT_FALSE(car.seated->ActiveSelf());
    EXPECT_FALSE(car.controller->Enabled());
    EXPECT_TRUE(car.animationCamera->ActiveSelf());
    // The player himself stays hidden during the getting-out sequence, while the leaving figure is
    // shown; the two swap at its end.
    EXPECT_FALSE(player->ActiveSelf());
    Seconds(5.1);
    EXPECT_TRUE(player->ActiveSelf());
    EXPECT_TRUE(camera->ActiveSelf());
    EXPECT_FALSE(car.leaving->ActiveSelf());
    EXPECT_FALSE(car.animationCamera->ActiveSelf());
    EXPECT_TRUE(car.carCamera->ActiveSelf());  // not switched off on leaving
    EXPECT_EQ(player->Parent(), nullptr);
    // Beside the car where he got in, wherever it has driven to.
    EXPECT_LT(glm::distance(player->GetTransform().Position(), parked + glm::vec3(-1.5f, 0, 0)),
              0.01f);
    EXPECT_EQ(Logged("CarEnterExit of 'Day/Car': the officer gets out of 'Day/Car'"), 1u);

    // Deactivating the day takes everything below it out of the scene, the car included. The
    // player stays active only because getting out gave him back his old parent, here none.
    day.SetActive(false);
    EXPECT_TRUE(player->ActiveInHierarchy());
}

TEST_F(CarTest, TheButtonsLeaveTheFlagAloneSoOnlyTheKeyPathLetsGOut) {
    MakePlayer({8.5f, 0, 0});
    Car car = MakeCar("Car", {10, 0, 0});
    Frames(1);
    car.enterExit->Invoke("EnterCarFunction");
    // The button's function seats the officer without setting insideCar. G depends on that flag,
    // so the tap below does nothing and only ExitCarFunction gets him out.
    EXPECT_FALSE(CarEnterExit::insideCar);
    Seconds(1);
    Tap(Key::G);
    EXPECT_TRUE(car.controller->Enabled());  // still in
    car.enterExit->Invoke("ExitCarFunction");
    EXPECT_FALSE(car.controller->Enabled());
    Seconds(5.1);
    ASSERT_TRUE(player->ActiveSelf());
    // One frame with the player active again, so that the zone can notice him before the next F.
    Frames(1);

    // By key, G gets out; and so does the button.
    for (const bool byButton : {false, true}) {
        Tap(Key::F);
        ASSERT_TRUE(car.controller->Enabled()) << byButton;
        Seconds(1);
        if (byButton)
            car.enterExit->Invoke("ExitCarFunction");
        else
            Tap(Key::G);
        EXPECT_FALSE(car.controller->Enabled()) << byButton;
        Seconds(5.1);
        ASSERT_TRUE(player->ActiveSelf());
        Frames(1);
    }
}

TEST_F(CarTest, FActsOnlyOnTheCarWhoseZoneHoldsThePlayer) {
    MakePlayer({8.5f, 0, 0});
    Car near = MakeCar("Near", {10, 0, 0});
    // Its zone spans x = 37.1 to 39.1, far from the player at 8.5.
    Car far = MakeCar("Far", {40, 0, 0});
    Frames(1);
    Tap(Key::F);
    EXPECT_TRUE(near.controller->Enabled());
    EXPECT_TRUE(near.DoorOpen());
    EXPECT_FALSE(far.controller->Enabled());
    EXPECT_FALSE(far.seated->ActiveSelf());
    EXPECT_FALSE(far.DoorOpen());
    EXPECT_EQ(player->Parent(), near.root);
    Seconds(1);
    // insideCar is shared by all cars, so it is true for the far one as well; G must still start
    // neither its leaving figure nor its door.
    Tap(Key::G);
    EXPECT_FALSE(far.leaving->ActiveSelf());
    EXPECT_FALSE(far.DoorOpen());
}

// The parameter is passed on as animationFirst, so each test runs with the door's behaviour before
// the car's and after it.
class CarOrderTest : public CarTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CarOrderTest, GettingOutWithinFiveSecondsOfGettingInEndsTheEarlierSequence) {
    MakePlayer({8.5f, 0, 0});
    Car car = MakeCar("Car", {10, 0, 0}, nullptr, GetParam());
    Frames(1);
    Tap(Key::F);
    Seconds(2);
    Tap(Key::G);
    EXPECT_TRUE(car.leaving->ActiveSelf());
    // F came at 0 s and G at 2 s, so this reaches about 5.2 s, past the first sequence's end at 5
    // s but short of the second's at 7 s. The two seconds further down reach 7.2 s.
    Seconds(3.2);  // the getting-in sequence's end: it no longer takes the view
    EXPECT_FALSE(car.carCamera->ActiveSelf());
    EXPECT_TRUE(car.animationCamera->ActiveSelf());
    EXPECT_FALSE(player->ActiveSelf());
    Seconds(2);  // the getting-out sequence's end
    EXPECT_TRUE(player->ActiveSelf());
    EXPECT_TRUE(camera->ActiveSelf());
    EXPECT_FALSE(car.animationCamera->ActiveSelf());
    // The car's camera would have come on at the end of the getting-in sequence, which was cut
    // short, so it was never shown.
    EXPECT_FALSE(car.carCamera->ActiveSelf());
    EXPECT_FALSE(car.controller->Enabled());
    EXPECT_FALSE(CarEnterExit::insideCar);
    EXPECT_EQ(player->Parent(), nullptr);

    // G by itself opens the door, whichever of the car and its door reads the keys first.
    Frames(1);
    Tap(Key::F);
    // Long enough for the getting-in sequence to end and the door to shut, so the open door after
    // G can only be G's doing.
    Seconds(6);
    EXPECT_FALSE(car.DoorOpen());
    Tap(Key::G);
    EXPECT_TRUE(car.DoorOpen());
    Seconds(5.1);

    // Getting in again (by the button) while getting out keeps him in.
    Frames(1);
    Tap(Key::F);
    Seconds(1);
    Tap(Key::G);
    Seconds(2);
    car.enterExit->Invoke("EnterCarFunction");
    // Counted from F, G comes at 1 s and the button at 3 s. This wait ends at about 6.5 s, after
    // the getting-out sequence would have finished at 6 s, so a player who is still hidden shows
    // that it was cancelled.
    Seconds(3.5);
    EXPECT_FALSE(player->ActiveSelf());
    EXPECT_FALSE(car.leaving->ActiveSelf());
    EXPECT_TRUE(car.seated->ActiveSelf());
    EXPECT_TRUE(car.controller->Enabled());
    EXPECT_FALSE(camera->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(BothUpdateOrders, CarOrderTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "DoorFirst" : "CarFirst"; });

}  // namespace
}  // namespace vehicle_test
