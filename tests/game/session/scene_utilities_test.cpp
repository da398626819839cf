// The small scene utilities and the car reset, each on the few objects it touches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/session/car_reset.hpp"
#include "game/session/destroy_trigger_obj.hpp"
#include "game/session/flashlight_controller.hpp"
#include "game/session/hide_object.hpp"
#include "game/session/light_controller.hpp"
#include "game/session/rotate.hpp"
#include "game/session/tag_changer.hpp"
#include "game/session/triggerenter_arrows_controll.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/transform.hpp"
#include "platform/packages/vehicle_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/light.hpp"
#include "platform/render/shape.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

// Tests small scene behaviours one at a time, each in a hand-built world with a physics system.
// Trigger tests pair Volume, a trigger box around the origin, with a Mover, a tagged kinematic
// body parked at z = -30, and WalkIn puts the body into the box and runs frames so that the entry
// is noticed. The other tests assign a behaviour's references directly, let frames or time pass
// and read the result from the objects. A frame is usually run before acting, so that the
// behaviours have started.
class UtilityWorld : public testing_support::EngineFixture {
  protected:
    UtilityWorld() { engine.AddSystem<platform::PhysicsWorld>(engine); }

    platform::SceneObject& Volume() {
        auto& volume = engine.CreateObject("Volume");
        volume.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(2.0f)}, true);
        return volume;
    }
    // The body is kinematic, so gravity does not carry it off and it stays where the test puts it.
    // It starts well outside the volume, because the behaviours react to an entry and not to a
    // body that was there from the beginning.
    platform::SceneObject& Mover(const char* name, const char* tag) {
        auto& object = engine.CreateObject(name);
        object.SetTag(tag);
        object.AddBehaviour<platform::RigidBody>().SetKinematic(true);
        object.AddBehaviour<platform::Collider>(platform::SphereShape{0.4f});
        object.GetTransform().SetPosition({0, 0, -30});
        return object;
    }
    // The body jumps to the origin rather than travelling there, and three frames give physics
    // time to report the contact. It is left inside afterwards, so bodies walked in one after
    // another end up there together.
    void WalkIn(platform::SceneObject& object) {
        object.GetTransform().SetPosition({0, 0, 0});
        Frames(3);
    }
};

TEST_F(UtilityWorld, TagChangerAndHideObject) {
    auto& object = engine.CreateObject("Thing");
    object.SetTag("Player");
    object.AddBehaviour<game::tagChanger>();
    object.AddBehaviour<game::HideObject>();
    Frames(1);
    // Both behaviours are called by method name in text form, so this also covers the names under
    // which the methods are registered.
    object.GetBehaviour<game::tagChanger>()->Invoke("ChangeTag");
    EXPECT_EQ(object.Tag(), "Untagged");
    object.GetBehaviour<game::HideObject>()->Invoke("Hide");
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(UtilityWorld, DestroyTriggerObjTakesOnlyTheTagItNames) {
    Volume().AddBehaviour<game::DestroyTriggerObj>().tagToDestroy = "Litter";
    auto& litter = Mover("Litter", "Litter");
    auto& player = Mover("Player", "Player");
    // Differs from the tag to destroy only in its first letter, which shows that the comparison
    // respects case.
    auto& lower = Mover("Lower", "litter");
    Frames(1);
    // The two that must survive go in first, so they are already in the volume when the litter is
    // removed.
    for (auto* object : {&player, &lower, &litter})
        WalkIn(*object);
    EXPECT_EQ(engine.FindByPath("Litter"), nullptr);
    EXPECT_NE(engine.FindByPath("Player"), nullptr);
    EXPECT_NE(engine.FindByPath("Lower"), nullptr);
    // Compares the whole list of info lines, so a line about either of the other two objects would
    // fail as well.
    EXPECT_EQ(log->Texts(platform::LogLevel::Info),
              std::vector<std::string>{"DestroyTriggerObj: 'Litter' (tag \"Litter\") is removed"});
}

TEST_F(UtilityWorld, RotateSpinsAHundredDegreesASecondFromItsOwnAngles) {
    auto& object = engine.CreateObject("Beacon");
    // The 10 degree tilt is there to show that turning about y leaves the other angles as they
    // were.
    object.GetTransform().SetRotation(platform::FromEulerDegrees({10.0f, 30.0f, 0.0f}));
    auto& rotate = object.AddBehaviour<game::Rotate>();
    // At half a second a frame, the first frame turns 100 * 0.5 = 50 degrees, from 30 to 80.
    engine.SetFrameTime(0.5);
    Frames(1);  // the first frame already turns by its own time
    const float first = rotate.angle.y;
    EXPECT_NEAR(first, 80.0f, 1e-3f);
    EXPECT_NEAR(rotate.angle.x, 10.0f, 1e-3f);
    // Eight frames of 0.5 s add 400 degrees, so the angle reaches 480. A value wrapped at 360
    // would read 120 and fail.
    Frames(8);  // four more seconds: never wrapped
    EXPECT_NEAR(rotate.angle.y, first + 400.0f, 1e-2f);
}

TEST_F(UtilityWorld, LightControllerShowsTheImageExactlyWhileTheLightIsEnabled) {
    auto& lamp = engine.CreateObject("Lamp");
    auto& light = lamp.AddBehaviour<platform::Light>();
    auto& glow = engine.CreateObject("Glow");
    auto& controller = lamp.AddBehaviour<game::LightController>();
    controller.pointLight = &light;
    controller.imageToToggle = &glow;
    // Starts with false because the image object is active when created: the first pass has to
    // hide it, the second show it and the third hide it again.
    for (bool on : {false, true, false}) {
        light.Invoke("SetEnabled", std::vector<std::string>{on ? "true" : "false"});
        Frames(1);
        EXPECT_EQ(glow.ActiveSelf(), on);
    }
}

TEST_F(UtilityWorld, FlashlightControllerWritesThePositionIntoTheMaterial) {
    auto& flashlight = engine.CreateObject("Flashlight");
    flashlight.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    auto& ground = engine.CreateObject("Ground");
    auto& shape = ground.AddBehaviour<platform::Shape>();
    // The behaviour sits on the ground, not on the flashlight: it reads the other object's
    // position and writes it to the shape on its own object.
    ground.AddBehaviour<game::FlashlightController>().flashlightTransform = &flashlight;
    Frames(1);
    EXPECT_EQ(shape.Properties().GetVector("_FlashlightPosition"),
              glm::vec4(1.0f, 2.0f, 3.0f, 0.0f));
    // Moving the flashlight after the first write shows that the position is written again in
    // later frames and not just once at the start.
    flashlight.GetTransform().SetPosition({-4.0f, 1.0f, 0.5f});
    Frames(1);
    EXPECT_EQ(shape.Properties().GetVector("_FlashlightPosition"),
              glm::vec4(-4.0f, 1.0f, 0.5f, 0.0f));
}

TEST_F(UtilityWorld, ArrowHandOverOnThePlayersEntryLeavesTheSecondArrow) {
    auto& arrowOne = engine.CreateObject("ArrowOne");
    auto& arrowTwo = engine.CreateObject("ArrowTwo");
    auto& handle = engine.CreateObject("HandleTrigger");
    // Only the handle starts inactive. The second arrow is active from the beginning, so the
    // hand-over has to leave it on rather than turn it on.
    handle.SetActive(false);
    auto& hand = Volume().AddBehaviour<game::triggerenterarrowsControll>();
    hand.ArrowOne = &arrowOne;
    hand.ArrowTwo = &arrowTwo;
    hand.HandleTrigger = &handle;
    Frames(1);
    // A body with another tag goes in first and must change nothing; it is still inside when the
    // player arrives.
    WalkIn(Mover("Driver", "Driver"));
    EXPECT_TRUE(arrowOne.ActiveSelf());
    EXPECT_FALSE(handle.ActiveSelf());
    WalkIn(Mover("Player", "Player"));
    EXPECT_FALSE(arrowOne.ActiveSelf());
    EXPECT_TRUE(arrowTwo.ActiveSelf());
    EXPECT_TRUE(handle.ActiveSelf());
}

TEST_F(UtilityWorld, CarResetPutsTheCarBackStillAndInFirstGearASecondLater) {
    auto& car = engine.CreateObject("Car");
    auto& body = car.AddBehaviour<platform::RigidBody>();
    car.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(2.0f, 1.0f, 4.0f)});
    auto& controller = car.AddBehaviour<platform::VehicleController>();
    car.GetTransform().SetPosition({10.0f, 0.5f, 10.0f});
    auto& point = engine.CreateObject("ResetPoint");
    point.GetTransform().SetPosition({0.0f, 0.5f, -5.0f});
    point.GetTransform().SetRotation(platform::FromEulerDegrees({0.0f, 90.0f, 0.0f}));
    auto& reset = engine.CreateObject("CarReset").AddBehaviour<game::CarReset>();
    reset.carController = &controller;
    reset.resetPoint = &point;
    Frames(1);
    // The test assigns only the controller and the point. The rigid body is filled in by the
    // behaviour itself, and by the first frame it is the one on the car.
    EXPECT_EQ(reset.carRigidbody.Get(), &body);
    controller.engineRPM = 3500.0f;
    controller.currentGear = 4;
    body.SetVelocity({5.0f, 0.0f, 0.0f});

    reset.Invoke("ResetCarPosition");
    Run(0.9);
    // At 0.9 s the gear is still 4, so the call only schedules the reset. The next 0.15 s carries
    // the clock past the full second.
    EXPECT_EQ(controller.currentGear, 4);
    Run(0.15);
    const glm::vec3 at = car.GetTransform().Position();
    // The reset happens at about 1 s and the check at 1.05 s. In 0.05 s a free fall covers roughly
    // 0.012 m, which the tolerance of 0.05 allows for.
    EXPECT_NEAR(glm::distance(at, glm::vec3(0.0f, 0.5f, -5.0f)), 0.0f, 0.05f);
    // The heading is measured from +z towards +x, so a 90 degree turn about y makes forward point
    // along +x and atan2(1, 0) gives 90.
    EXPECT_NEAR(
        glm::degrees(std::atan2(car.GetTransform().Forward().x, car.GetTransform().Forward().z)),
        90.0f, 0.5f);
    EXPECT_EQ(controller.engineRPM, 0.0f);
    EXPECT_EQ(controller.currentGear, 1);
    // Only gravity has moved it since (there is no ground under it).
    EXPECT_NEAR(body.Velocity().x, 0.0f, 0.01f);
    EXPECT_NEAR(body.Velocity().z, 0.0f, 0.01f);
}

}  // namespace
