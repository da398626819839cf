// The order of one frame's phases, seen through recording behaviours and a recording system.

#include <gmock/gmock.h>

#include "platform/engine/routine.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/recording_system.hpp"

namespace {

using platform::Routine;
using testing::ElementsAreArray;
using testing_support::EventLog;
using testing_support::RecordingBehaviour;
using testing_support::RecordingSystem;

// Runs frames by hand with Advance() and compares the log written by behaviours, a system, a
// routine, posted work and scene callbacks with an expected sequence. They share the fixture's
// events list, and tests that compare the whole list clear it after their set-up, so that creation
// hooks do not appear in it. RecordAfterNextFrame waits once and then logs; it takes its text by
// value so that the text survives the wait, while the log it points to must outlive the routine.
Routine RecordAfterNextFrame(EventLog* events, std::string text) {
    co_await platform::NextFrame();
    events->push_back(std::move(text));
}

class FrameOrder : public testing_support::EngineFixture {
  protected:
    FrameOrder() {
        engine.AddSystem<RecordingSystem>(events);
        // The builder runs only when the scene is loaded, so "scene:built" marks that moment in
        // the log.
        engine.RegisterScene("Next", [this](platform::Engine& e) {
            events.push_back("scene:built");
            e.CreateObject("c").AddBehaviour<RecordingBehaviour>(events, "c");
        });
        sceneLoaded = engine.OnSceneLoaded(
            [this](const std::string& name) { events.push_back("scene:loaded " + name); });
    }
    // Kept as a member so that the connection is held for the length of the test.
    platform::Connection sceneLoaded;
};

TEST_F(FrameOrder, OneFrameRunsEveryPhaseInItsPlace) {
    auto& a = MakeRecorder("a");
    auto& b = MakeRecorder("b");
    engine.Dispatcher().Post([this] { events.push_back("dispatcher:work"); });
    (void)a.StartRoutine(RecordAfterNextFrame(&events, "routine:resumed"));
    // A delay of zero still waits for its phase: "a:Ping" comes after the frame hooks and the
    // resumed routine, in the same frame.
    a.Schedule("Ping", 0.0);
    // Both requests are made in the middle of the frame and carried out at its end, which is why b
    // still gets its OnAfterFrame and OnInterfacePass.
    a.Once("OnFrame", [&b](RecordingBehaviour& self) {
        self.GetEngine().Destroy(b.Object());
        self.GetEngine().LoadScene("Next");
    });
    events.clear();

    engine.Advance(0.02);  // exactly one fixed step

    const EventLog expected = {
        "system:BeforeFrame",
        "dispatcher:work",
        "a:OnStart",
        "b:OnStart",
        "a:OnPhysicsStep",
        "b:OnPhysicsStep",
        "system:PhysicsStep",
        "a:OnFrame",
        "b:OnFrame",
        "routine:resumed",
        "a:Ping",
        "system:Animate",
        "a:OnAfterFrame",
        "b:OnAfterFrame",
        "a:OnInterfacePass",
        "b:OnInterfacePass",
        "system:InterfacePass",
        // End of frame: the destroy asked for during the frame...
        "b:OnDisable",
        "b:OnDestroy",
        "system:BehaviourDestroyed b",
        // ...then the scene load, which unloads what is left of the old scene...
        "a:OnDisable",
        "a:OnDestroy",
        "system:BehaviourDestroyed a",
        // ...and builds the new one, whose behaviours are created when its batch closes.
        "scene:built",
        "c:OnCreate",
        "c:OnEnable",
        "scene:loaded Next",
        "system:EndFrame",
    };
    EXPECT_THAT(events, ElementsAreArray(expected));
    EXPECT_EQ(engine.CurrentScene(), "Next");
}

TEST_F(FrameOrder, BehavioursMadeAtTheEndOfAFrameStartInTheNext) {
    engine.LoadScene("Next");
    // The scene is loaded at the end of this frame, so c is created and enabled in it but has
    // missed the start phase. Clearing the log leaves only the second frame to compare.
    engine.Advance(0.02);
    events.clear();
    engine.Advance(0.02);
    const EventLog expected = {
        "system:BeforeFrame", "c:OnStart",         "c:OnPhysicsStep",
        "system:PhysicsStep", "c:OnFrame",         "system:Animate",
        "c:OnAfterFrame",     "c:OnInterfacePass", "system:InterfacePass",
        "system:EndFrame",
    };
    EXPECT_THAT(events, ElementsAreArray(expected));
}

TEST_F(FrameOrder, SeveralFixedStepsInOneFrameEachRunBeforeTheFrame) {
    MakeRecorder("a");
    events.clear();
    engine.Advance(0.05);  // two steps fit (0.02, 0.04); the rest carries over
    // The physics pair appears twice, after the one OnStart and before the one OnFrame.
    const EventLog expected = {
        "system:BeforeFrame",
        "a:OnStart",
        "a:OnPhysicsStep",
        "system:PhysicsStep",
        "a:OnPhysicsStep",
        "system:PhysicsStep",
        "a:OnFrame",
        "system:Animate",
        "a:OnAfterFrame",
        "a:OnInterfacePass",
        "system:InterfacePass",
        "system:EndFrame",
    };
    EXPECT_THAT(events, ElementsAreArray(expected));
}

TEST_F(FrameOrder, DispatcherWorkPostedWhileDrainingRunsInTheNextFrame) {
    engine.Dispatcher().Post([this] {
        events.push_back("first");
        // Posted while the queue is being worked through. Running it in the same drain would let
        // work that posts itself again hold up the frame for good.
        engine.Dispatcher().Post([this] { events.push_back("second"); });
    });
    engine.Advance();
    EXPECT_THAT(events, testing::Contains("first"));
    EXPECT_THAT(events, testing::Not(testing::Contains("second")));
    engine.Advance();
    EXPECT_THAT(events, testing::Contains("second"));
}

TEST_F(FrameOrder, ApplicationNotificationsReachEnabledStartedBehaviours) {
    auto& a = MakeRecorder("a");
    // Disabled before its first frame, so b never starts and none of the three notifications
    // reaches it.
    MakeRecorder("b").SetEnabled(false);
    // Lets a run its OnStart, which it needs before it can be notified.
    engine.Advance();
    events.clear();
    engine.SetFocus(false);
    engine.SetPaused(true);
    engine.RaiseLowMemory();
    EXPECT_THAT(events, ElementsAreArray(EventLog{"a:OnFocusChanged(false)",
                                                  "a:OnPauseChanged(true)", "a:OnLowMemoryWarning"}));
    EXPECT_FALSE(engine.HasFocus());
    EXPECT_TRUE(engine.IsPaused());
    (void)a;
}

}  // namespace
