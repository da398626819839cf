// The scene-scripting behaviours: when each bound event fires, on a small world with a volume,
// the player and a stranger, stepped on the virtual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/session/custom_events.hpp"
#include "game/session/custom_eventss.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using game::CustomEvents;
using game::CustomEventss;

constexpr glm::vec3 kInside{0.0f, 0.0f, 0.0f};
constexpr glm::vec3 kOutside{0.0f, 0.0f, -30.0f};

// What fired, and at which scaled time (rounded to a tenth of a second).
using Firings = std::vector<std::pair<std::string, double>>;

class EventsWorld : public testing_support::EngineFixture {
  protected:
    EventsWorld() { engine.AddSystem<platform::PhysicsWorld>(engine); }

    // A fresh day with the volume and the two walkers, replacing any built before; times are
    // counted from here.
    template <class T>
    T& Build(const std::function<void(T&)>& configure = {}) {
        for (auto* object : {day, player, stranger})
            if (object)
                engine.Destroy(*object);
        Frames(1);
        firings.clear();
        base_ = engine.GetTime().time;
        auto batch = engine.BeginBatch();
        day = &engine.CreateObject("Day");
        auto& volume = engine.CreateObject("Volume", day);
        volume.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(2.0f)}, true);
        auto& events = volume.AddBehaviour<T>();
        if (configure)
            configure(events);
        player = Walker("Player", "Player");
        stranger = Walker("Stranger", "Driver");
        return events;
    }

    platform::SceneObject* Walker(const char* name, const char* tag) {
        auto& object = engine.CreateObject(name);
        object.SetTag(tag);
        object.AddBehaviour<platform::RigidBody>().SetKinematic(true);
        object.AddBehaviour<platform::Collider>(platform::SphereShape{0.4f});
        object.GetTransform().SetPosition(kOutside);
        return &object;
    }

    // A scene action that notes the moment `event` fired.
    void Note(platform::BoundEvent<>& event, std::string name) {
        event.AddSceneAction([this, name] { firings.emplace_back(name, Now()); });
    }
    double Now() const { return std::round((engine.GetTime().time - base_) * 10.0) / 10.0; }

    // Steps until `seconds` of scaled time have passed since Build.
    void RunUntil(double seconds) {
        while (engine.GetTime().time - base_ < seconds - 1e-6)
            Frames(1);
    }
    // Walks `who` into the volume at `seconds`, and out again three frames later.
    void EnterAt(platform::SceneObject* who, double seconds) {
        RunUntil(seconds);
        who->GetTransform().SetPosition(kInside);
        Frames(3);
        who->GetTransform().SetPosition(kOutside);
        Frames(3);
    }

    platform::SceneObject* day = nullptr;
    platform::SceneObject* player = nullptr;
    platform::SceneObject* stranger = nullptr;
    Firings firings;

  private:
    double base_ = 0.0;
};

// Entries of the player, and when the delayed event after an entry fires: each entry restarts
// the one pending delay.
struct EntryCase {
    const char* label;
    std::vector<double> entries;
    std::vector<double> fired;
};

class AfterEntries : public EventsWorld, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(AfterEntries, FireDelayAfterTheLastMatchingEntry) {
    auto& events = Build<CustomEvents>();
    events.DelayEventTime = 1000.0f;
    events.DelayTimeAfterTigger = 5.0f;
    Note(events.EventAfterTriggerEnterTime, "after");
    for (double at : GetParam().entries)
        EnterAt(player, at);
    RunUntil(30.0);
    Firings expected;
    for (double at : GetParam().fired)
        expected.emplace_back("after", at);
    EXPECT_EQ(firings, expected);
}

// Entries land a frame after they are made (the physics step that sees them).
INSTANTIATE_TEST_SUITE_P(
    Entries, AfterEntries,
    ::testing::Values(EntryCase{"One", {1.0}, {6.0}},
                      EntryCase{"SecondThreeSecondsLaterRestarts", {1.0, 4.0}, {9.0}},
                      EntryCase{"ThreeInARowRestartEachTime", {1.0, 3.0, 5.0}, {10.0}},
                      EntryCase{"FarApartFireEach", {1.0, 8.0}, {6.0, 13.0}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(EventsWorld, OnlyTheTagToDetectTriggersAndInTheOrderOfEnterStayExit) {
    auto& events = Build<CustomEvents>();
    events.DelayEventTime = 1000.0f;
    Note(events.OnTriggerEnterEvent, "enter");
    Note(events.OnTriggerStayEvent, "stay");
    Note(events.OntriggerExitEvent, "exit");
    Note(events.EventAfterTriggerEnterTime, "after");
    EnterAt(stranger, 1.0);
    RunUntil(10.0);
    EXPECT_TRUE(firings.empty());

    EnterAt(player, 11.0);
    ASSERT_GE(firings.size(), 3u);
    EXPECT_EQ(firings.front().first, "enter");
    EXPECT_EQ(firings.back().first, "exit");
    for (std::size_t i = 1; i + 1 < firings.size(); ++i)
        EXPECT_EQ(firings[i].first, "stay");
}

TEST_F(EventsWorld, AListenerAddedAtRunTimeStartsNoDelayAfterAnEntry) {
    auto& events = Build<CustomEvents>();
    events.DelayEventTime = 1000.0f;
    int heard = 0;
    auto connection = events.EventAfterTriggerEnterTime.AddListener([&heard] { ++heard; });
    EnterAt(player, 1.0);
    EXPECT_FALSE(events.AfterTriggerPending());
    RunUntil(20.0);
    EXPECT_EQ(heard, 0);
}

TEST_F(EventsWorld, SelfDeactivationBeforeTheDelayedEventEndsIt) {
    auto& events = Build<CustomEvents>();
    events.DisableOrNot = true;
    events.TimeToDisable = 2.0f;
    events.DelayEventTime = 5.0f;
    Note(events.OnDisableEvent, "disable");
    Note(events.EventAfterTime, "afterTime");
    RunUntil(20.0);
    EXPECT_EQ(firings, (Firings{{"disable", 2.0}}));
    EXPECT_FALSE(events.Object().ActiveSelf());
}

TEST_F(EventsWorld, LifecycleEventsFireAtTheirMoments) {
    auto& events = Build<CustomEvents>([this](CustomEvents& e) {
        Note(e.AwakeEvent, "awake");
        Note(e.OnEnableEvent, "enable");
        Note(e.OnStartEvent, "start");
        Note(e.OnAnimationEndEvent, "animationEnd");
        Note(e.OnDisableEvent, "disable");
        Note(e.OnDestroyEvent, "destroy");
    });
    Frames(1);
    events.Invoke("AnimationEndEvent");
    engine.Destroy(events.Object());
    Frames(1);
    std::vector<std::string> names;
    for (const auto& [name, at] : firings)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"awake", "enable", "start", "animationEnd",
                                               "disable", "destroy"}));
}

// The day manager restarts a day by deactivating and activating its layout a second after it
// begins: the start timers inside keep their moment. A longer deactivation holds the clock of
// the wait; disabling only the behaviour leaves the routine waiting.
struct RestartCase {
    const char* label;
    double offAt;
    double onAt;  // equal to offAt: off and on in the same frame
    bool behaviourOnly;
    double fired;
};

template <class T>
class StartTimers : public EventsWorld {
  protected:
    void Check(const RestartCase& c) {
        auto& events = Build<T>();
        events.DelayEventTime = 5.0f;
        Note(events.EventAfterTime, "afterTime");
        RunUntil(c.offAt);
        if (c.behaviourOnly)
            events.SetEnabled(false);
        else
            day->SetActive(false);
        RunUntil(c.onAt);
        if (c.behaviourOnly)
            events.SetEnabled(true);
        else
            day->SetActive(true);
        RunUntil(30.0);
        EXPECT_EQ(firings, (Firings{{"afterTime", c.fired}})) << c.label;
    }
};

using EventBehaviours = ::testing::Types<CustomEvents, CustomEventss>;
TYPED_TEST_SUITE(StartTimers, EventBehaviours);

TYPED_TEST(StartTimers, KeepTheirMomentThroughARestartOfTheDay) {
    const RestartCase cases[] = {
        {"restarted a second in, as a day is", 1.0, 1.0, false, 5.0},
        {"off from 1 s to 10 s: four seconds were left", 1.0, 10.0, false, 14.0},
        {"behaviour disabled from 1 s to 3 s: the wait goes on", 1.0, 3.0, true, 5.0},
    };
    for (const auto& c : cases)
        this->Check(c);
}

TEST_F(EventsWorld, TheSmallerVariantReactsToEntryAndExitOnly) {
    auto& events = Build<CustomEventss>();
    events.DelayEventTime = 1000.0f;
    Note(events.OnTriggerEnterEvent, "enter");
    Note(events.OntriggerExitEvent, "exit");
    Note(events.onAnimationEndEvent, "animationEnd");
    EnterAt(stranger, 1.0);
    EnterAt(player, 2.0);
    events.AnimationEndEvent();
    std::vector<std::string> names;
    for (const auto& [name, at] : firings)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"enter", "exit", "animationEnd"}));
}

}  // namespace
