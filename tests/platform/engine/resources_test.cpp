// Templates and documents by name, and spawning templates into the scene.

#include <stdexcept>

#include <gmock/gmock.h>

#include "tests/support/engine_fixture.hpp"

namespace {

using platform::SceneObject;
using testing::ElementsAre;
using testing_support::EventLog;
using testing_support::RecordingBehaviour;

// Checks spawning from templates registered by name, and the lookup of text documents in
// Resources. The fixture registers "Car", which builds an object with a recording behaviour and a
// child, and "Broken", which throws before it makes anything. The spawning tests then look at the
// resulting paths, the recorded hooks and the log. The document test needs no engine and works on
// a Resources of its own.
class Spawning : public testing_support::EngineFixture {
  protected:
    Spawning() {
        engine.GetResources().AddTemplate("Car", [this](platform::Engine& e) -> SceneObject& {
            auto& car = e.CreateObject("Car");
            auto& r = car.AddBehaviour<RecordingBehaviour>(events, "car");
            r.value = 3;  // set before OnCreate
            e.CreateObject("Wheel", &car);
            return car;
        });
        engine.GetResources().AddTemplate("Broken", [](platform::Engine&) -> SceneObject& {
            throw std::runtime_error("no parts");
        });
    }
};

TEST_F(Spawning, ATemplateIsMadeInABatchUnderItsParent) {
    auto& lane = engine.CreateObject("Lane");
    SceneObject* car = engine.Spawn("Car", &lane);
    ASSERT_NE(car, nullptr);
    // The template creates the car without a parent, so the "Lane/" part of the path comes from
    // the parent given to Spawn.
    EXPECT_EQ(engine.FindByPath("Lane/Car/Wheel"), &car->GetTransform().Child(0)->Object());
    EXPECT_EQ(car->GetBehaviour<RecordingBehaviour>()->valueSeenInCreate, 3);
    EXPECT_THAT(events, ElementsAre("car:OnCreate", "car:OnEnable"));
}

TEST_F(Spawning, UnderAnInactiveParentItWaitsForActivation) {
    auto& lane = engine.CreateObject("Lane");
    lane.SetActive(false);
    // Spawn still returns the object when its hooks are held back, so a non-null result does not
    // mean that OnCreate has run.
    ASSERT_NE(engine.Spawn("Car", &lane), nullptr);
    EXPECT_TRUE(events.empty());
    lane.SetActive(true);
    EXPECT_THAT(events, ElementsAre("car:OnCreate", "car:OnEnable"));
}

TEST_F(Spawning, AMissingOrBrokenTemplateIsLoggedAndGivesNothing) {
    // Both failures end as null plus an error in the log. The template's exception does not leave
    // Spawn, so callers must check the pointer.
    EXPECT_EQ(engine.Spawn("Bus"), nullptr);
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "cannot spawn 'Bus': no template has that name"));
    EXPECT_EQ(engine.Spawn("Broken"), nullptr);
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "exception while spawning 'Broken': no parts"));
}

TEST(Resources, DocumentsByNameAndFolder) {
    platform::Resources r;
    r.AddDocument("Cross Promotions/Cards/b", "{}");
    r.AddDocument("Cross Promotions/Cards/a", "[1]");
    r.AddDocument("Cross Promotions/Other", "x");
    r.AddDocument("Days", "[]");
    r.AddDocument("Days", "[2]");  // replaces
    // The full names come back sorted, "a" before "b" although "b" was added first, and "Cross
    // Promotions/Other" does not match the prefix.
    EXPECT_THAT(r.DocumentsUnder("Cross Promotions/Cards/"),
                ElementsAre("Cross Promotions/Cards/a", "Cross Promotions/Cards/b"));
    EXPECT_EQ(*r.FindDocument("Days"), "[2]");
    EXPECT_EQ(r.FindDocument("Nights"), nullptr);
    EXPECT_TRUE(r.HasDocument("Days"));
    EXPECT_FALSE(r.HasTemplate("Days"));
}

}  // namespace
