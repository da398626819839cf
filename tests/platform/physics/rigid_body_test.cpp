// Rigid bodies over fixed steps: gravity, kinematic motion, teleports, the time scale, forces,
// freezes, drag and sleep.

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <glm/gtc/constants.hpp>

#include "platform/engine/math.hpp"
#include "tests/platform/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using platform::BoxShape;
using platform::Collider;
using platform::ForceMode;
using platform::RigidBody;
using platform::SphereShape;

// Runs rigid bodies through fixed steps and compares their positions and velocities with values
// worked out by hand. The helpers put balls and a ground slab into the fixture's world; a test
// then sets velocities, forces or options, runs frames and reads the results back. A frame makes
// one step of 0.02 s unless a test changes the frame time, so 50 frames are one second. What shows
// at once and what waits for a step differs: an impulse is in the velocity straight away, while a
// kinematic move reaches the transform only at the next step.
class RigidBodies : public PhysicsFixture {
  protected:
    // Mass stays at its default of 1, which the impulse and explosion figures below rely on. Two
    // such balls touch when their centres are 1 apart.
    RigidBody& Ball(const std::string& name, glm::vec3 position) {
        auto& o = Make(name, position);
        auto& body = o.AddBehaviour<RigidBody>();
        o.AddBehaviour<Collider>(SphereShape{0.5f});
        return body;
    }
    // The slab's top is at -0.5 + 0.5 = 0, so a ball at rest on it has its centre at y = 0.5.
    Collider& Ground() {
        return Make("Ground", {0, -0.5f, 0}).AddBehaviour<Collider>(BoxShape{{40, 1, 40}});
    }
    float Y(const RigidBody& b) const { return b.GetTransform().Position().y; }
};

TEST_F(RigidBodies, ADynamicBodyFallsUnderGravity) {
    RigidBody& ball = Ball("Ball", {0, 100, 0});
    Frames(50);  // one second
    // Free fall is 4.905; one semi-implicit Euler step of 0.02 s adds g·dt²·n/2 = 0.098.
    EXPECT_NEAR(100.0f - Y(ball), 4.905f, 0.15f);
    // Each step adds 9.81 x 0.02, which over 50 steps makes 9.81 whatever the step size. The speed
    // can therefore be held to a tighter tolerance than the distance.
    EXPECT_NEAR(ball.Velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.0f, 1e-6f);
}

TEST_F(RigidBodies, GravityIsConfigurable) {
    world.SetGravity({0, 0, 2});
    RigidBody& ball = Ball("Ball", {0, 100, 0});
    Frames(50);
    EXPECT_NEAR(ball.Velocity().z, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Y(ball), 100.0f);
    // Turned off for this body alone; the world still pulls along z. Were the switch ignored, ten
    // steps would give a speed of 2 x 0.2 = 0.4.
    ball.SetUseGravity(false);
    ball.SetVelocity({0, 0, 0});
    Frames(10);
    EXPECT_EQ(ball.Velocity(), glm::vec3(0.0f));
}

TEST_F(RigidBodies, AKinematicBodyStaysAndFollowsMovePosition) {
    RigidBody& car = Ball("Car", {0, 10, 0});
    car.SetKinematic(true);
    Frames(50);
    EXPECT_EQ(car.GetTransform().Position(), glm::vec3(0, 10, 0));

    car.MovePosition({1, 10, 0});
    EXPECT_EQ(car.GetTransform().Position(), glm::vec3(0, 10, 0)) << "applied at the next step";
    // The body's Position gives the pending target, while the transform still shows the old place.
    // Code that adds to Position therefore builds on moves not yet carried out.
    EXPECT_EQ(car.Position(), glm::vec3(1, 10, 0));
    Frames(1);
    EXPECT_EQ(car.GetTransform().Position(), glm::vec3(1, 10, 0));
    // The velocity of a kinematic body comes from the distance moved in the step: 1 / 0.02 = 50.
    EXPECT_NEAR(car.Velocity().x, 1.0f / 0.02f, 1e-2f);

    for (int i = 0; i < 10; ++i) {
        car.MovePosition(car.Position() + glm::vec3(0, 0, 0.1f));
        Frames(1);
    }
    EXPECT_NEAR(car.GetTransform().Position().z, 1.0f, 1e-5f);
    // A step with no move requested has to bring the velocity back to zero, rather than keep the
    // last move's.
    Frames(1);
    EXPECT_NEAR(glm::length(car.Velocity()), 0.0f, 1e-5f) << "no move, no motion";

    const glm::quat turned = platform::FromEulerDegrees({0, 90, 0});
    car.MoveRotation(turned);
    Frames(1);
    // A quaternion and its negative are the same rotation, so only the size of the dot product
    // counts.
    EXPECT_NEAR(std::abs(glm::dot(car.GetTransform().Rotation(), turned)), 1.0f, 1e-5f);
}

TEST_F(RigidBodies, MovesRequestedTwiceBeforeAStepTakeTheLast) {
    // At 0.01 s a frame, the first frame below ends before a step is due, so the first target is
    // still pending when the second is set. Adding to the transform's position instead would give
    // 1, not 2.
    engine.SetFrameTime(0.01);  // two frames a step
    RigidBody& car = Ball("Car", {0, 0, 0});
    car.SetKinematic(true);
    car.MovePosition({1, 0, 0});
    Frames(1);
    car.MovePosition(car.Position() + glm::vec3(1, 0, 0));  // builds on the pending target
    Frames(1);
    EXPECT_EQ(car.GetTransform().Position(), glm::vec3(2, 0, 0));
}

TEST_F(RigidBodies, AMovingKinematicBodyPushesADynamicOne) {
    world.SetGravity({0, 0, 0});
    RigidBody& pusher = Ball("Pusher", {-2, 0, 0});
    pusher.SetKinematic(true);
    RigidBody& ball = Ball("Ball", {0, 0, 0});
    for (int i = 0; i < 50; ++i) {
        pusher.MovePosition(pusher.Position() + glm::vec3(0.05f, 0, 0));
        Frames(1);
    }
    EXPECT_GT(ball.GetTransform().Position().x, 1.0f);
    // The pusher ends at -2 + 50 x 0.05 = 0.5, and touching spheres are 1 apart, so the ball
    // should be at about 1.5 or beyond. The 0.9 leaves room for a slight overlap.
    EXPECT_GT(ball.GetTransform().Position().x, pusher.GetTransform().Position().x + 0.9f);
}

TEST_F(RigidBodies, WritingTheTransformTeleportsBothKinds) {
    RigidBody& ball = Ball("Ball", {0, 100, 0});
    RigidBody& car = Ball("Car", {10, 0, 0});
    car.SetKinematic(true);
    Frames(25);
    // Read before the teleport, as the height expected below starts from this speed and adds one
    // more step of gravity.
    const float speed = ball.Velocity().y;
    ball.GetTransform().SetPosition({5, 200, 5});
    car.GetTransform().SetPosition({10, 0, 7});
    Frames(1);
    const glm::vec3 p = ball.GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 5.0f);
    EXPECT_NEAR(p.y, 200.0f + (speed - 9.81f * 0.02f) * 0.02f, 1e-3f) << "velocity is kept";
    EXPECT_EQ(car.GetTransform().Position(), glm::vec3(10, 0, 7));
    // Had the jump of 7 been taken for a move, the speed would read 7 / 0.02 = 350.
    EXPECT_EQ(car.Velocity(), glm::vec3(0.0f)) << "a teleport is not a motion";
}

TEST_F(RigidBodies, AChildBodyFollowsATransformWrittenThroughItsParent) {
    auto& truck = Make("Truck", {0, 0, 0});
    auto& crate = Make("Crate", {0, 2, 0}, &truck);
    auto& body = crate.AddBehaviour<RigidBody>();
    body.SetKinematic(true);
    crate.AddBehaviour<Collider>();
    // Only the parent is written. The crate's body must notice that its world position became (3,
    // 2, 0), and the ray below checks that its collider came along.
    truck.GetTransform().SetPosition({3, 0, 0});
    Frames(1);
    EXPECT_EQ(crate.GetTransform().Position(), glm::vec3(3, 2, 0));
    EXPECT_EQ(world.RayCast({3, 10, 0}, {0, -1, 0}, 20)->collider->Object().Name(), "Crate");
}

TEST_F(RigidBodies, TimeScaleZeroFreezesPhysics) {
    RigidBody& ball = Ball("Ball", {0, 100, 0});
    Frames(10);
    const glm::vec3 where = ball.GetTransform().Position();
    const glm::vec3 speed = ball.Velocity();
    engine.SetTimeScale(0.0);
    Frames(100);
    // Compared exactly, since at time scale zero no step should run to change even the last digit.
    EXPECT_EQ(ball.GetTransform().Position(), where);
    EXPECT_EQ(ball.Velocity(), speed);
    engine.SetTimeScale(1.0);
    Frames(1);
    EXPECT_LT(ball.GetTransform().Position().y, where.y);
}

TEST_F(RigidBodies, SwitchingKinematicStopsAndReleasesABody) {
    RigidBody& car = Ball("Car", {0, 100, 0});
    Frames(10);
    car.SetKinematic(true);
    car.SetVelocity({0, 0, 0});
    const float stopped = Y(car);
    Frames(20);
    EXPECT_FLOAT_EQ(Y(car), stopped);
    car.SetKinematic(false);
    Frames(10);
    EXPECT_LT(Y(car), stopped - 0.05f);
    // Ten steps from rest give 9.81 x 0.2 = 1.962. Had the speed from before the switch survived,
    // it would be twice that.
    EXPECT_NEAR(car.Velocity().y, -9.81f * 0.2f, 1e-3f) << "starts from rest";
}

TEST_F(RigidBodies, FrozenAxesStayPut) {
    RigidBody& ball = Ball("Ball", {0, 10, 0});
    ball.SetFreezePosition({false, true, false});
    ball.SetFreezeRotation({true, true, true});
    // The y part is given on purpose: the freeze must cancel both this push and gravity, while x
    // moves on by 1 in the second.
    ball.SetVelocity({1, 5, 0});
    ball.SetAngularVelocity({0, 3, 0});
    Frames(50);
    EXPECT_FLOAT_EQ(Y(ball), 10.0f);
    EXPECT_NEAR(ball.GetTransform().Position().x, 1.0f, 1e-3f);
    EXPECT_EQ(ball.Velocity().y, 0.0f);
    EXPECT_EQ(ball.AngularVelocity(), glm::vec3(0.0f));
    EXPECT_NEAR(std::abs(ball.GetTransform().Rotation().w), 1.0f, 1e-6f);
}

TEST_F(RigidBodies, DragSlowsByAFactorEachStep) {
    world.SetGravity({0, 0, 0});
    RigidBody& ball = Ball("Ball", {0, 0, 0});
    ball.SetDrag(5.0f);
    ball.SetVelocity({10, 0, 0});
    Frames(1);
    // The speed is divided by 1 + drag x dt, giving 10 / 1.1 = 9.09. Multiplying by 1 - drag x dt
    // would give 9 and fail.
    EXPECT_NEAR(ball.Velocity().x, 10.0f / (1.0f + 5.0f * 0.02f), 1e-4f);
}

TEST_F(RigidBodies, AngularVelocityTurnsTheTransform) {
    world.SetGravity({0, 0, 0});
    RigidBody& wheel = Ball("Wheel", {0, 0, 0});
    // With no angular drag the spin holds its speed, so half a second at pi per second is exactly
    // the quarter turn that takes forward from +z to +x.
    wheel.SetAngularDrag(0.0f);
    wheel.SetAngularVelocity({0, glm::pi<float>(), 0});
    Frames(25);  // half a second: a quarter turn
    const glm::vec3 forward = wheel.GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-3f);
}

TEST_F(RigidBodies, ForceModes) {
    world.SetGravity({0, 0, 0});
    struct Row {
        ForceMode mode;
        float mass;
        float expected;  // velocity after one step under a push of 10 along x
    };
    // Force and Acceleration are spread over the step and so carry the 0.02; Force and Impulse are
    // divided by the mass. With mass 2 the results are 0.1, 0.2, 5 and 10, all different, so no
    // two modes can be confused.
    const std::vector<Row> rows = {
        {ForceMode::Force, 2.0f, 10.0f * 0.02f / 2.0f},
        {ForceMode::Acceleration, 2.0f, 10.0f * 0.02f},
        {ForceMode::Impulse, 2.0f, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 2.0f, 10.0f},
    };
    int n = 0;
    for (const Row& row : rows) {
        // The bodies stay in the world after their row, so they are set 10 apart to keep them from
        // colliding.
        RigidBody& b = Ball("Body" + std::to_string(n), {n * 10.0f, 0, 0});
        ++n;
        b.SetMass(row.mass);
        b.AddForce({10, 0, 0}, row.mode);
        Frames(1);
        EXPECT_NEAR(b.Velocity().x, row.expected, 1e-4f) << static_cast<int>(row.mode);
    }
}

TEST_F(RigidBodies, AForceOffCentreAlsoTurns) {
    world.SetGravity({0, 0, 0});
    RigidBody& b = Ball("Ball", {0, 0, 0});
    b.AddForceAtPosition({0, 0, 10}, {1, 0, 0}, ForceMode::Impulse);
    // No frame has run: an impulse changes the velocity at once. Its linear part is 10 / 1,
    // wherever on the body it is applied.
    EXPECT_NEAR(b.Velocity().z, 10.0f, 1e-4f);
    EXPECT_LT(b.AngularVelocity().y, -1.0f);  // +z pushed at +x turns about -y
}

struct ExplosionCase {
    std::string name;
    glm::vec3 body;
    float radius;
    float upwards;
    glm::vec3 velocity;  // after one step, explosion of 200 at the origin, mass 1
};

TEST_F(RigidBodies, ExplosionForcePushesAway) {
    world.SetGravity({0, 0, 0});
    const float full = 200.0f * 0.02f;
    // The push is 200 x 0.02 / 1 = 4 and falls off by 1 - distance / radius: at 2 of 5 it is 4 x
    // 0.6 = 2.4. A radius of 0 means no falloff. The upwards modifier changes the direction only,
    // as if the explosion were 2 lower, giving (2, 2, 0); the falloff still uses the true distance
    // of 2.
    const std::vector<ExplosionCase> cases = {
        {"right, 2 of 5 out", {2, 0, 0}, 5, 0, {full * 0.6f, 0, 0}},
        {"left, 2 of 5 out", {-2, 0, 0}, 5, 0, {-full * 0.6f, 0, 0}},
        {"beyond the radius", {0, 0, 6}, 5, 0, {0, 0, 0}},
        {"no radius, no falloff", {0, 0, 40}, 0, 0, {0, 0, full}},
        {"lifted by the modifier",
         {2, 0, 0},
         5,
         2,
         glm::normalize(glm::vec3(2, 2, 0)) * full * 0.6f},
    };
    int n = 0;
    for (const ExplosionCase& c : cases) {
        RigidBody& b = Ball("Piece" + std::to_string(n++), c.body);
        b.AddExplosionForce(200.0f, {0, 0, 0}, c.radius, c.upwards);
        Frames(1);
        EXPECT_NEAR(glm::distance(b.Velocity(), c.velocity), 0.0f, 1e-3f)
            << c.name << ": " << platform::ToText(b.Velocity());
        b.Object().SetActive(false);  // out of the next case's way
    }
}

TEST_F(RigidBodies, AnExplosionRightAtTheBodyPushesItStraightUp) {
    world.SetGravity({0, 0, 0});
    // With no modifier the way from the explosion to the body has no length at all.
    RigidBody& b = Ball("Piece", {0, 0, 0});
    // At distance 0 there is no falloff, so the full 4 is expected, directed up.
    b.AddExplosionForce(200.0f, {0, 0, 0}, 5.0f, 0.0f);
    Frames(1);
    EXPECT_NEAR(glm::distance(b.Velocity(), glm::vec3(0.0f, 200.0f * 0.02f, 0.0f)), 0.0f, 1e-3f)
        << platform::ToText(b.Velocity());
}

TEST_F(RigidBodies, ForcesAskedOfBodiesMadeInAnOpenBatchAreAppliedAsTheyJoin) {
    world.SetGravity({0, 0, 0});
    RigidBody* pushed = nullptr;
    RigidBody* lifted = nullptr;
    RigidBody* held = nullptr;
    {
        // The batch lasts as long as this block. Bodies made in it are not yet in the world, so
        // the forces asked of them must be kept until they join.
        auto batch = engine.BeginBatch();
        pushed = &Ball("Pushed", {2, 0, 0});
        pushed->AddExplosionForce(200.0f, {0, 0, 0}, 5.0f, 0.0f);
        lifted = &Ball("Lifted", {0, 0, 5});
        lifted->AddForce({0, 3, 0}, platform::ForceMode::VelocityChange);
        lifted->AddForce({0, 1, 0}, platform::ForceMode::VelocityChange);  // summed
        held = &Ball("Held", {0, 0, -5});
        held->SetKinematic(true);
        // The hold-back must not get round the kinematic rule: this push is to have no effect when
        // the body joins.
        held->AddForce({0, 3, 0}, platform::ForceMode::VelocityChange);
        EXPECT_FALSE(pushed->InWorld());
    }
    Frames(1);
    EXPECT_NEAR(pushed->Velocity().x, 200.0f * 0.02f * 0.6f, 1e-3f);
    EXPECT_NEAR(lifted->Velocity().y, 4.0f, 1e-3f);
    EXPECT_EQ(held->GetTransform().Position(), glm::vec3(0, 0, -5));

    // Once it has been in the world, a body out of it takes nothing more.
    lifted->SetEnabled(false);
    lifted->AddForce({0, 50, 0}, platform::ForceMode::VelocityChange);
    lifted->SetEnabled(true);
    Frames(1);
    // Zero shows two things: the push of 50 was dropped, and the earlier speed of 4 did not
    // survive leaving the world.
    EXPECT_NEAR(lifted->Velocity().y, 0.0f, 1e-3f);
}

TEST_F(RigidBodies, KinematicBodiesIgnoreForces) {
    RigidBody& car = Ball("Car", {0, 0, 0});
    car.SetKinematic(true);
    car.AddForce({100, 0, 0}, ForceMode::Impulse);
    car.AddExplosionForce(200.0f, {-1, 0, 0}, 5.0f);
    Frames(1);
    // Gravity is on in this test, so an unchanged position also shows that the body does not fall.
    EXPECT_EQ(car.GetTransform().Position(), glm::vec3(0.0f));
}

TEST_F(RigidBodies, ARestingBodySleepsAndWakesWhenItsSupportGoes) {
    Collider& ground = Ground();
    // Placed just touching the ground, so there is no drop or bounce to settle before it can
    // sleep.
    RigidBody& ball = Ball("Ball", {0, 0.5f, 0});
    Frames(200);  // four seconds
    EXPECT_TRUE(ball.IsSleeping());
    EXPECT_NEAR(Y(ball), 0.5f, 0.05f);

    ball.AddForce({0, 1, 0});
    EXPECT_FALSE(ball.IsSleeping());
    // Put back to sleep by hand, so that the wake-up below can only come from losing the ground.
    ball.Sleep();
    EXPECT_TRUE(ball.IsSleeping());

    ground.SetEnabled(false);  // a door collider switched off under it
    Frames(25);
    EXPECT_FALSE(ball.IsSleeping());
    // Half a second of falling is about 1.27, which takes the ball from 0.5 to about -0.77.
    EXPECT_LT(Y(ball), -0.5f);
}

TEST_F(RigidBodies, IgnoredCollidersPassThroughEachOther) {
    Collider& ground = Ground();
    RigidBody& ball = Ball("Ball", {0, 2, 0});
    RigidBody& other = Ball("Other", {5, 2, 0});
    world.IgnoreCollision(ground, *ball.Object().GetBehaviour<Collider>());
    // Asked with the two colliders the other way round, since the pair has no order.
    EXPECT_TRUE(world.IsCollisionIgnored(*ball.Object().GetBehaviour<Collider>(), ground));
    Frames(100);
    EXPECT_LT(Y(ball), -5.0f);
    // The second ball is the control: the ground must still hold whatever was not named.
    EXPECT_NEAR(Y(other), 0.5f, 0.05f);
}

TEST_F(RigidBodies, IgnoringWhileRestingLetsGoAtOnce) {
    Collider& ground = Ground();
    RigidBody& ball = Ball("Ball", {0, 0.5f, 0});
    Frames(200);
    // Asleep and in contact is the hard case: ignoring the pair must end a contact that already
    // exists and wake the body.
    ASSERT_TRUE(ball.IsSleeping());
    world.IgnoreCollision(ground, *ball.Object().GetBehaviour<Collider>());
    Frames(25);
    EXPECT_LT(Y(ball), -0.5f);
}

TEST_F(RigidBodies, ABodyWithSeveralCollidersIgnoresOnlyThePairNamed) {
    Collider& ground = Ground();
    auto& cart = Make("Cart", {0, 3, 0});
    RigidBody& body = cart.AddBehaviour<RigidBody>();
    auto& low = Make("Low", {0, -1, 0}, &cart).AddBehaviour<Collider>(SphereShape{0.5f});
    Make("High", {0, 1, 0}, &cart).AddBehaviour<Collider>(SphereShape{0.5f});
    // Kept upright, so that the height of the high sphere alone decides where the cart comes to
    // rest.
    body.SetFreezeRotation({true, true, true});
    world.IgnoreCollision(ground, low);
    Frames(150);
    // The low sphere sinks into the ground until the high one rests on it.
    EXPECT_NEAR(Y(body), -0.5f, 0.05f);
}

TEST_F(RigidBodies, ABodyLeavingTheWorldComesBackAtRest) {
    RigidBody& ball = Ball("Ball", {0, 100, 0});
    Frames(10);
    ball.Object().SetActive(false);
    EXPECT_EQ(ball.Velocity(), glm::vec3(0.0f));
    ball.MovePosition({0, 0, 0});  // dropped: not in a world
    ball.Object().SetActive(true);
    const float y = Y(ball);
    Frames(1);
    // One step from rest gives 0.196. The speed of the first ten steps, about 1.96, must not
    // return with the body.
    EXPECT_NEAR(ball.Velocity().y, -9.81f * 0.02f, 1e-4f);
    EXPECT_NEAR(Y(ball), y - 9.81f * 0.02f * 0.02f, 1e-4f);
}

TEST_F(RigidBodies, BadSettingsAreRefusedWithAWarning) {
    RigidBody& ball = Ball("Ball", {0, 0, 0});
    ball.SetMass(-3.0f);
    ball.SetMass(std::nanf(""));
    EXPECT_EQ(ball.Mass(), 1.0f);
    // Counted before the drag call, so the two warnings are those for the negative and the NaN
    // mass.
    EXPECT_EQ(log->Texts(platform::LogLevel::Warning).size(), 2u);
    ball.SetDrag(-1.0f);
    EXPECT_EQ(ball.Drag(), 0.0f);
}

TEST_F(RigidBodies, WithoutAPhysicsWorldBodiesAndCollidersWarnAndStayInert) {
    // A separate engine with no physics world added, not the fixture's, with its own sink to catch
    // the warnings.
    platform::Engine bare;
    auto sink = std::make_shared<platform::CapturingLogSink>();
    bare.GetLog().AddSink(sink);
    auto& o = bare.CreateObject("Lonely");
    auto& body = o.AddBehaviour<RigidBody>();
    auto& collider = o.AddBehaviour<Collider>();
    bare.RunFrames(5);
    EXPECT_FALSE(body.InWorld());
    EXPECT_FALSE(collider.InWorld());
    EXPECT_EQ(o.GetTransform().Position(), glm::vec3(0.0f));
    // One from the body and one from the collider; the five frames must not repeat them.
    EXPECT_EQ(sink->Texts(platform::LogLevel::Warning).size(), 2u);
}

}  // namespace
}  // namespace physics_test
