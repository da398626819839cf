// Trigger volume and contact notifications: what is raised, on whom, in which order, and what
// happens when colliders leave while inside.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "tests/platform/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using platform::Collider;
using platform::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using VolumeEvents = PhysicsFixture;

// Sets the transform directly rather than asking the body to move, so the collider jumps. Nothing
// is raised here: the change shows in the events of the next Step.
void Place(Collider& c, glm::vec3 p) {
    c.GetTransform().SetPosition(p);
}

TEST_F(VolumeEvents, KinematicBodyCrossingAStaticVolume) {
    Collider& gate = Volume("Gate", {0, 0, 0});
    Collider& car = Mover("Car", {-5, 0, 0});
    (void)gate;
    struct Row {
        float x;
        Events expected;
    };
    // The rows run in order on one car, so each expectation depends on the row before. At x = -1.2
    // the sphere of radius 0.5 reaches to -0.7, past the box edge at -1, which makes the first
    // enter. The second row at 5 shows that an exit is not repeated, and the last that a pair
    // which has ended can begin again.
    const std::vector<Row> rows = {
        {-5.0f, {}},
        {-1.2f, {"Gate enter Car", "Car enter Gate"}},
        {0.0f, {"Gate stay Car", "Car stay Gate"}},
        {1.2f, {"Gate stay Car", "Car stay Gate"}},
        {5.0f, {"Gate exit Car", "Car exit Gate"}},
        {5.0f, {}},
        {0.0f, {"Gate enter Car", "Car enter Gate"}},
    };
    for (const Row& row : rows) {
        Place(car, {row.x, 0, 0});
        EXPECT_EQ(Step(), row.expected) << "car at x = " << row.x;
    }
}

TEST_F(VolumeEvents, MovePositionCarriesAKinematicBodyIntoAVolume) {
    Volume("Line", {0, 0, 0});
    Collider& car = Mover("Car", {-3, 0, 0});
    auto& body = *car.AttachedBody();
    Events seen;
    // The loop stops at the first step that raises something. Thirty moves of 0.1 from x = -3
    // reach 0 at most, so a missing enter ends the loop with `seen` empty and fails below instead
    // of hanging.
    for (int i = 0; i < 30 && seen.empty(); ++i) {
        // The target is taken from the body's present position, so each step asks for 0.1 more
        // than the last one reached. The move is carried out by the Step that follows.
        body.MovePosition(body.Position() + glm::vec3(0.1f, 0, 0));
        seen = Step();
    }
    EXPECT_THAT(seen, ElementsAre("Line enter Car", "Car enter Line"));
    // The sphere of radius 0.5 meets the box edge at x = -1 once its centre passes -1.5.
    EXPECT_NEAR(car.GetTransform().Position().x, -1.5f, 0.1f);
}

TEST_F(VolumeEvents, KinematicTriggerMeetsStaticTrigger) {
    Volume("Gate", {0, 0, 0});
    // Both sides are triggers here. The pair still forms because the car has a kinematic body, and
    // the events match those of a solid car.
    Collider& car = Mover("Car", {-5, 0, 0}, /*trigger=*/true);
    EXPECT_THAT(Step(), IsEmpty());
    Place(car, {0, 0, 0});
    EXPECT_THAT(Step(), ElementsAre("Gate enter Car", "Car enter Gate"));
    Place(car, {5, 0, 0});
    EXPECT_THAT(Step(), ElementsAre("Gate exit Car", "Car exit Gate"));
}

TEST_F(VolumeEvents, StaticCollidersNeverNoticeEachOther) {
    Volume("A", {0, 0, 0});
    Collider& b = Volume("B", {5, 0, 0});
    // A solid without a body that overlaps volume A from the outset, so a static solid in a static
    // volume is covered as well as two static volumes.
    auto& wall = Make("Wall", {0, 0, 0});
    wall.AddBehaviour<Collider>(platform::BoxShape{glm::vec3(1.0f)});
    wall.AddBehaviour<Recorder>(events);
    EXPECT_THAT(Step(), IsEmpty());
    // B now overlaps both A and the wall, yet moving a collider that has no body does not make it
    // a partner for other static ones. The second Step would catch an event that came one step
    // late.
    Place(b, {0.5f, 0, 0});
    EXPECT_THAT(Step(), IsEmpty());
    EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(VolumeEvents, WithinAStepEntersComeBeforeStaysBeforeExits) {
    Volume("Gate", {0, 0, 0});
    Collider& leaving = Mover("Leaving", {0, 0, 0});
    // The half unit of height only keeps the movers apart; the sphere is still inside the gate, so
    // its pair goes on through both steps.
    Collider& staying = Mover("Staying", {0, 0.5f, 0});
    Collider& late = Mover("Late", {-5, 0, 0});
    Collider& early = Mover("Early", {-5, 0, 0});
    EXPECT_THAT(Step(), ElementsAre("Gate enter Leaving", "Leaving enter Gate",
                                    "Gate enter Staying", "Staying enter Gate"));
    Place(leaving, {5, 0, 0});
    // Early is moved before Late although it was created after it. The expected order would differ
    // if events followed the order of the moves.
    Place(early, {0, 0, 0});
    Place(late, {0, -0.5f, 0});
    (void)staying;
    // New pairs of one step are numbered by their colliders' order of joining: Late before Early.
    EXPECT_THAT(Step(), ElementsAre("Gate enter Late", "Late enter Gate", "Gate enter Early",
                                    "Early enter Gate", "Gate stay Staying", "Staying stay Gate",
                                    "Gate exit Leaving", "Leaving exit Gate"));
}

TEST_F(VolumeEvents, AColliderOnAChildReportsToItsObjectAndToTheBodysObject) {
    Volume("Gate", {0, 0, 0});
    // The car has a body and a recorder but no collider of its own, so the bumper's collider is
    // the one the gate can meet and name.
    auto& car = Make("Car", {-5, 0, 0});
    car.AddBehaviour<platform::RigidBody>().SetKinematic(true);
    car.AddBehaviour<Recorder>(events);
    // The position is relative to the parent: with the car at -5 the bumper stands at -4, and with
    // the car at -1.5 at -0.5, inside the gate's edge at -1.
    auto& bumper = Make("Bumper", {1, 0, 0}, &car);
    bumper.AddBehaviour<Collider>(platform::SphereShape{0.5f});
    bumper.AddBehaviour<Recorder>(events);
    EXPECT_THAT(Step(), IsEmpty());
    car.GetTransform().SetPosition({-1.5f, 0, 0});  // the bumper, 1 ahead, is now inside
    // One overlap gives three calls. The gate hears once, and the other side is told twice: first
    // the object that holds the collider, then the object that holds the body.
    EXPECT_THAT(Step(), ElementsAre("Gate enter Bumper", "Bumper enter Gate", "Car enter Gate"));
}

// A truck of a cab, a cargo box and a trailer, on one body, driven through a thin line and back in:
// one enter while any part is inside, one exit when the last part is out; the collider named on
// entering is one on the body's own object, whose tag is the truck's.
TEST_F(VolumeEvents, ABodyOfSeveralCollidersEntersAndLeavesAVolumeOnce) {
    // The line covers x from -0.25 to 0.25, thinner than each part of the truck. As the parts
    // adjoin without gaps, some part is inside at each half-unit step from the first touch to the
    // last.
    Volume("Line", {0, 0, 0}, {0.5f, 4.0f, 8.0f});
    auto& truck = Make("Truck", {-10, 0, 0});
    truck.SetTag("Car");
    truck.AddBehaviour<platform::RigidBody>().SetKinematic(true);
    // Cab from x to x + 1, cargo box from x - 2 to x, trailer from x - 5 to x - 2.
    truck.AddBehaviour<Collider>(platform::BoxShape{{1.0f, 1.0f, 1.0f}, {0.5f, 0.0f, 0.0f}});
    truck.AddBehaviour<Collider>(platform::BoxShape{{2.0f, 1.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}});
    auto& trailer = Make("Trailer", {-3.5f, 0, 0}, &truck);
    trailer.AddBehaviour<Collider>(platform::BoxShape{{3.0f, 1.0f, 1.0f}});
    truck.AddBehaviour<Recorder>(events);
    struct Counter : platform::Behaviour {
        // Counts enters by the tag of the collider handed over. The tag is set on the truck and
        // not on the trailer, so the count also checks which object is named.
        void OnVolumeEnter(Collider& other) override { cars += other.Tag() == "Car" ? 1 : 0; }
        int cars = 0;
    };
    auto& counter = engine.FindByName("Line")->AddBehaviour<Counter>();
    Events all;
    // The cab's front is at x + 1, so the enter comes at x = -1, where it reaches 0. The trailer's
    // rear is at x - 5: at x = 5 it is at 0 and still inside, at x = 5.5 it is at 0.5 and out.
    for (int i = 0; i <= 40; ++i) {  // from x = -10 to x = 10 by halves: every part crosses
        truck.GetTransform().SetPosition({-10.0f + 0.5f * static_cast<float>(i), 0, 0});
        // A stay arrives on each step between enter and exit. Dropping them leaves the enters and
        // exits of the whole drive, so a second enter for another part would show up in the list.
        for (auto& e : Step())
            if (e.find(" stay ") == std::string::npos)
                all.push_back(e);
    }
    // The trailer is the last part inside, so the exit names it.
    EXPECT_THAT(all, ElementsAre("Line enter Truck", "Truck enter Line", "Line exit Trailer",
                                 "Truck exit Line"));
    EXPECT_EQ(counter.cars, 1);

    // One part leaving the world while another is still inside changes nothing; the last does.
    truck.GetTransform().SetPosition({0.0f, 0, 0});  // cab and cargo box both inside
    EXPECT_THAT(Step(), ElementsAre("Line enter Truck", "Truck enter Line"));
    // At x = 0 the cab covers 0 to 1 and the cargo box -2 to 0, so both reach into the line, while
    // the trailer ends at -2 and plays no part. Switching off one of the two leaves the other to
    // keep the pair alive.
    truck.GetBehaviours<Collider>()[0]->SetEnabled(false);
    EXPECT_THAT(Step(), ElementsAre("Line stay Truck", "Truck stay Line"));
    truck.GetBehaviours<Collider>()[1]->SetEnabled(false);
    EXPECT_THAT(Step(), ElementsAre("Line exit Truck", "Truck exit Line"));
    // The drive ended with an exit, so coming back to x = 0 was a new enter and is counted. Losing
    // one collider while the other remained was not.
    EXPECT_EQ(counter.cars, 2);
}

TEST_F(VolumeEvents, TagsAreHandedOverForExactComparison) {
    struct PlayerCounter : platform::Behaviour {
        void OnVolumeEnter(Collider& other) override {
            if (other.Tag() == "Player")
                ++players;
        }
        int players = 0;
    };
    Collider& zone = Volume("Zone", {0, 0, 0});
    auto& counter = zone.Object().AddBehaviour<PlayerCounter>();
    Collider& officer = Mover("Officer", {0, 0, 0});
    officer.Object().SetTag("Player");
    // Its tag differs from the officer's in the case of one letter. It enters in the same step, so
    // a comparison that ignored case would count 2.
    Collider& lookalike = Mover("Lookalike", {0, 0.2f, 0});
    lookalike.Object().SetTag("player");
    Step();
    EXPECT_EQ(counter.players, 1);
}

TEST_F(VolumeEvents, DisabledBehavioursHearVolumesSoThatTheyCanBeEnabledByThem) {
    Volume("Gate", {0, 0, 0});
    Collider& car = Mover("Car", {0, 0, 0});
    // The recorder is disabled before the pair begins, and its line "Car enter Gate" is still
    // expected. Disabling a behaviour does not silence it for volumes, whereas deactivating its
    // object does, as the leaving cases below show.
    car.Object().GetBehaviour<Recorder>()->SetEnabled(false);
    EXPECT_THAT(Step(), ElementsAre("Gate enter Car", "Car enter Gate"));
}

TEST_F(VolumeEvents, NothingHappensWhileTheTimeScaleIsZero) {
    Volume("Gate", {0, 0, 0});
    Collider& car = Mover("Car", {-5, 0, 0});
    // A step at normal speed with the car outside, so the enter expected at the end can come only
    // from the move made while time stood still.
    Step();
    engine.SetTimeScale(0.0);
    Place(car, {0, 0, 0});
    for (int i = 0; i < 10; ++i)
        EXPECT_THAT(Step(), IsEmpty());
    engine.SetTimeScale(1.0);
    // The overlap was not lost during the pause: the first step after time resumes finds the car
    // inside and raises an enter, not a stay.
    EXPECT_THAT(Step(), ElementsAre("Gate enter Car", "Car enter Gate"));
}

TEST_F(VolumeEvents, AnExceptionInAHookIsLoggedAndTheOthersStillHear) {
    struct Thrower : platform::Behaviour {
        // Sits on the gate beside its recorder. The exception must stop neither that recorder nor
        // the car's side, and the log entry names the behaviour, the hook, the object and the
        // message.
        void OnVolumeEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    Collider& gate = Volume("Gate", {0, 0, 0});
    gate.Object().AddBehaviour<Thrower>();
    Mover("Car", {0, 0, 0});
    EXPECT_THAT(Step(), ElementsAre("Gate enter Car", "Car enter Gate"));
    EXPECT_THAT(log->Texts(platform::LogLevel::Error),
                ElementsAre(::testing::HasSubstr("Thrower.OnVolumeEnter of 'Gate': boom")));
}

// --- Leaving while inside ------------------------------------------------------------------------

struct LeaveCase {
    std::string name;
    // Runs once, between two steps, after both sides have heard the enter. What it changes is
    // therefore seen by the next Step at the earliest.
    std::function<void(platform::Engine&, platform::PhysicsWorld&, Collider& gate, Collider& car)>
        act;
    // Entry 0 belongs to the first step after `act`. An empty entry is a check too: that step must
    // deliver nothing, which catches a repeated exit.
    std::vector<Events> afterwards;  // what each following step delivers
};

// GoogleTest finds this through the type's namespace and uses it to print a parameter, so a
// failing case shows its name instead of raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeavingInside : public PhysicsFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingInside, RaisesExactlyOneExitOnTheSurvivors) {
    Collider& gate = Volume("Gate", {0, 0, 0});
    Collider& car = Mover("Car", {0, 0, 0});
    // An ASSERT, because without a pair under way the expectations of the cases would mean
    // nothing.
    ASSERT_THAT(Step(), ElementsAre("Gate enter Car", "Car enter Gate"));
    GetParam().act(engine, world, gate, car);
    for (std::size_t i = 0; i < GetParam().afterwards.size(); ++i)
        EXPECT_EQ(Step(), GetParam().afterwards[i]) << "step " << i + 1 << " after";
    // Events alone would not show a hook that threw, since such exceptions are caught and logged;
    // an empty error log rules that out.
    EXPECT_THAT(log->Texts(platform::LogLevel::Error), IsEmpty());
}

// For changes that end the pair but leave both objects active, so each can still hear the exit.
// Where an object is deactivated or destroyed, its own line is missing and the case spells out the
// rest.
const Events kBothExit = {"Gate exit Car", "Car exit Gate"};
const Events kStays = {"Gate stay Car", "Car stay Gate"};

// The last argument turns each case's name into the suffix of its test name, so the names have to
// be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeavingInside,
    ::testing::Values(LeaveCase{"CarDeactivated",
                                [](auto&, auto&, Collider&, Collider& car) {
                                    car.Object().SetActive(false);
                                },
                                {{"Gate exit Car"}, {}}},
                      LeaveCase{
                          "CarColliderDisabled",
                          [](auto&, auto&, Collider&, Collider& car) { car.SetEnabled(false); },
                          {kBothExit, {}}},
                      LeaveCase{"CarBodyDisabledLeavesTwoStaticColliders",
                                [](auto&, auto&, Collider&, Collider& car) {
                                    // Without its body the car's collider counts as static, and
                                    // two static colliders form no pair. The car's object stays
                                    // active, so it hears the exit too.
                                    car.AttachedBody()->SetEnabled(false);
                                },
                                {kBothExit, {}}},
                      // Destruction takes effect at the end of the frame that follows the request.
                      LeaveCase{"CarDestroyed",
                                [](platform::Engine& e, auto&, Collider&, Collider& car) {
                                    e.Destroy(car.Object());
                                },
                                {kStays, {"Gate exit Car"}, {}}},
                      LeaveCase{"CarColliderDestroyed",
                                [](platform::Engine& e, auto&, Collider&, Collider& car) {
                                    // Just the collider goes. The car's object and its recorder
                                    // live on, which is why both sides hear this exit, unlike when
                                    // the whole object is destroyed.
                                    e.Destroy(car);
                                },
                                {kStays, kBothExit, {}}},
                      LeaveCase{
                          "GateSwitchedToSolid",
                          [](auto&, auto&, Collider& gate, Collider&) { gate.SetTrigger(false); },
                          {kBothExit, {}, {}}},
                      LeaveCase{
                          "GateSwitchedToSolidAndBackInOneFrame",
                          [](auto&, auto&, Collider& gate, Collider&) {
                              // The trigger flag ends as it began, but the pair does not simply go
                              // on: the old one ends and a new one begins in the same step. The
                              // exit comes first here, whereas a step in which colliders merely
                              // move puts enters before exits.
                              gate.SetTrigger(false);
                              gate.SetTrigger(true);
                          },
                          {{"Gate exit Car", "Car exit Gate", "Gate enter Car", "Car enter Gate"},
                           kStays}},
                      LeaveCase{"Ignored",
                                [](auto&, platform::PhysicsWorld& w, Collider& gate,
                                   Collider& car) { w.IgnoreCollision(gate, car); },
                                {kBothExit, {}}},
                      LeaveCase{
                          "IgnoredAndForgiven",
                          [](auto&, platform::PhysicsWorld& w, Collider& gate, Collider& car) {
                              // Same rule as for the trigger flag: ignoring ends the pair at once,
                              // and lifting it before the next step starts a fresh pair instead of
                              // restoring the old one.
                              w.IgnoreCollision(gate, car);
                              w.IgnoreCollision(gate, car, false);
                          },
                          {{"Gate exit Car", "Car exit Gate", "Gate enter Car", "Car enter Gate"}}},
                      LeaveCase{"GateDeactivated",
                                [](auto&, auto&, Collider& gate, Collider&) {
                                    gate.Object().SetActive(false);
                                },
                                {{"Car exit Gate"}, {}}},
                      LeaveCase{"GateDestroyed",
                                [](platform::Engine& e, auto&, Collider& gate, Collider&) {
                                    e.Destroy(gate.Object());
                                },
                                {kStays, {"Car exit Gate"}, {}}},
                      // A day restarted: everything in it is deactivated and activated again at
                      // once. The gate rejoins later than the car, so the new pair's first side is
                      // the car.
                      LeaveCase{
                          "GateDeactivatedAndReactivatedInOneGo",
                          [](auto&, auto&, Collider& gate, Collider&) {
                              // The exit still lists the gate first, because the ended pair keeps
                              // the order it was made with. Just the new pair follows the new
                              // order of joining.
                              gate.Object().SetActive(false);
                              gate.Object().SetActive(true);
                          },
                          {{"Gate exit Car", "Car exit Gate", "Car enter Gate", "Gate enter Car"}}},
                      LeaveCase{"CarMovedAwayThenDeactivated",
                                [](auto&, auto&, Collider&, Collider& car) {
                                    // Two reasons to leave in one frame, the move and the
                                    // deactivation, must still give one exit, and none on the car,
                                    // which is inactive by then.
                                    car.GetTransform().SetPosition({9, 0, 0});
                                    car.Object().SetActive(false);
                                },
                                {{"Gate exit Car"}, {}}}),
    [](const auto& info) { return info.param.name; });

// --- Changes made by the hooks themselves
// ----------------------------------------------------------

// Runs `action` the first time its object hears an enter.
class OnFirstEnter : public platform::Behaviour {
  public:
    explicit OnFirstEnter(std::function<void(Collider&)> action) : action_(std::move(action)) {}
    void OnVolumeEnter(Collider& other) override {
        // The action is taken out of the member before it runs, so a further enter finds it empty
        // and does nothing. It also runs from a local, so it does not depend on the member while
        // it changes the scene.
        if (auto a = std::exchange(action_, nullptr))
            a(other);
    }

  private:
    std::function<void(Collider&)> action_;
};

TEST_F(VolumeEvents, DestroyingTheEnteringObjectFromTheCallbackIsSafe) {
    Collider& gate = Volume("Gate", {0, 0, 0});
    // The request is made during delivery but takes effect at the end of the frame. First
    // therefore still hears its own enter, and Second's pair is delivered as usual.
    gate.Object().AddBehaviour<OnFirstEnter>(
        [&](Collider& other) { engine.Destroy(other.Object()); });
    Mover("First", {0, 0, 0});
    Mover("Second", {0, 0.3f, 0});
    EXPECT_THAT(Step(), ElementsAre("Gate enter First", "First enter Gate", "Gate enter Second",
                                    "Second enter Gate"));
    // Step has finished the frame, so the destroyed object can no longer be found by name,
    // although the gate's exit for it is still to come.
    EXPECT_EQ(engine.FindByName("First"), nullptr);
    // The exit of a destroyed object comes ahead of the stays, not after them as it does for one
    // that moved out.
    EXPECT_THAT(Step(), ElementsAre("Gate exit First", "Gate stay Second", "Second stay Gate"));
    EXPECT_THAT(Step(), ElementsAre("Gate stay Second", "Second stay Gate"));
}

TEST_F(VolumeEvents, AnExitAfterDestructionStillNamesTheDestroyedCollider) {
    struct ExitWatcher : platform::Behaviour {
        // The collider handed over is already destroyed but must still be readable during the
        // hook. The watcher copies what it needs and does not keep the reference.
        void OnVolumeExit(Collider& other) override {
            tag = other.Tag();
            otherDestroyed = other.IsDestroyed();
        }
        std::string tag;
        bool otherDestroyed = false;
    };
    Collider& gate = Volume("Gate", {0, 0, 0});
    auto& watcher = gate.Object().AddBehaviour<ExitWatcher>();
    Collider& car = Mover("Car", {0, 0, 0});
    car.Object().SetTag("Car");
    Step();
    engine.Destroy(car.Object());
    Step();  // destroyed at the end of this frame
    Step();
    EXPECT_EQ(watcher.tag, "Car");
    EXPECT_TRUE(watcher.otherDestroyed);
}

TEST_F(VolumeEvents, DeactivatingTheOtherFromTheCallbackEndsThePairOnce) {
    Collider& gate = Volume("Gate", {0, 0, 0});
    // The gate is told first, so the action runs between the two halves of one enter. The gate
    // heard it and is owed an exit; the car did not hear it and gets neither.
    gate.Object().AddBehaviour<OnFirstEnter>(
        [](Collider& other) { other.Object().SetActive(false); });
    Mover("Car", {0, 0, 0});
    // The car went inactive before its own side heard the enter.
    EXPECT_THAT(Step(), ElementsAre("Gate enter Car"));
    EXPECT_THAT(Step(), ElementsAre("Gate exit Car"));
    EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(VolumeEvents, APairEndedBeforeItsEnterWasDeliveredStaysSilent) {
    Collider& gate = Volume("Gate", {0, 0, 0});
    Collider& first = Mover("First", {0, 0, 0});
    Collider& second = Mover("Second", {0, 0.3f, 0});
    (void)gate;
    // First's enter is delivered before Second's, so Second goes inactive while its own pair is
    // still waiting. Neither side of that pair has heard the enter, so the gate gets no enter for
    // Second and no exit in the next step either.
    first.Object().AddBehaviour<OnFirstEnter>([&](Collider&) { second.Object().SetActive(false); });
    EXPECT_THAT(Step(), ElementsAre("Gate enter First", "First enter Gate"));
    EXPECT_THAT(Step(), ElementsAre("Gate stay First", "First stay Gate"));
}

TEST_F(VolumeEvents, EndingWithExitsStillQueuedIsSafe) {
    Volume("Gate", {0, 0, 0});
    Collider& car = Mover("Car", {0, 0, 0});
    Step();
    // No Step follows these two changes, so the exit owed to the gate is not collected. There is
    // no expectation: the test passes if it and the teardown run through.
    car.Object().SetActive(false);
    engine.Destroy(car.Object());
    Frames(0);
}

TEST_F(VolumeEvents, AColliderWithANonFinitePoseWarnsOnceAndStaysPut) {
    Volume("Gate", {0, 0, 0});
    Collider& car = Mover("Car", {0, 0, 0});
    Step();
    // A position that is not a number cannot be tested for overlap. The stays below show that the
    // last usable pose is kept and the pair goes on.
    car.GetTransform().SetLocalPosition(glm::vec3(std::nanf(""), 0, 0));
    EXPECT_THAT(Step(), ElementsAre("Gate stay Car", "Car stay Gate"));
    EXPECT_THAT(Step(), ElementsAre("Gate stay Car", "Car stay Gate"));
    // Counted after two steps with the bad pose: a warning repeated on each step would give 4.
    EXPECT_EQ(log->Texts(platform::LogLevel::Warning).size(), 2u);  // the body and the collider
}

// --- Contacts ----------------------------------------------------------------------------------

TEST_F(VolumeEvents, ADynamicBodyLandingReportsOneContactOnEachSide) {
    // The box is 1 high and centred at -0.5, so its top face is at y = 0. The ball's centre should
    // come to rest one radius above that, at 0.5.
    auto& ground = Make("Ground", {0, -0.5f, 0});
    ground.AddBehaviour<Collider>(platform::BoxShape{{20, 1, 20}});
    auto& groundRecorder = ground.AddBehaviour<Recorder>(events);
    auto& ball = Make("Ball", {0, 2, 0});
    ball.AddBehaviour<platform::RigidBody>();
    ball.AddBehaviour<Collider>(platform::SphereShape{0.5f});
    auto& ballRecorder = ball.AddBehaviour<Recorder>(events);

    Events all;
    // Long enough to fall, land and lie still. Collecting all the steps shows that a contact is
    // reported at the landing and not again while the ball rests.
    for (int i = 0; i < 150; ++i)
        for (auto& e : Step())
            all.push_back(e);
    EXPECT_THAT(all, ElementsAre("Ground contact Ball", "Ball contact Ground"));
    ASSERT_EQ(ballRecorder.contacts.size(), 1u);
    const platform::Contact& c = ballRecorder.contacts[0];
    // In the contact a recorder receives, `collider` is the receiver's own and not the other
    // party's.
    EXPECT_EQ(&c.collider->Object(), &ball);
    // The normal points towards the receiver: up for the ball, down for the ground. The relative
    // velocity is likewise the receiver's as seen from the other side, so it is negative for the
    // falling ball and positive for the ground.
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f);
    EXPECT_LT(c.relativeVelocity.y, -3.0f);  // it fell about 1.5 units
    EXPECT_NEAR(c.point.y, 0.0f, 0.05f);
    ASSERT_EQ(groundRecorder.contacts.size(), 1u);
    EXPECT_NEAR(groundRecorder.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_GT(groundRecorder.contacts[0].relativeVelocity.y, 3.0f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);  // resting on the ground
}

TEST_F(VolumeEvents, KinematicAndStaticSolidsPassWithoutContact) {
    auto& wall = Make("Wall", {0, 0, 0});
    wall.AddBehaviour<Collider>(platform::BoxShape{glm::vec3(2.0f)});
    wall.AddBehaviour<Recorder>(events);
    Collider& car = Mover("Car", {-5, 0, 0});
    // The wall reaches from -1 to 1, so the car overlaps it at the first three places, once with
    // its centre in the middle, and is clear at 5. Neither overlapping nor leaving may raise
    // anything.
    for (float x : {-1.0f, 0.0f, 1.0f, 5.0f}) {
        Place(car, {x, 0, 0});
        EXPECT_THAT(Step(), IsEmpty());
    }
}

}  // namespace
}  // namespace physics_test
