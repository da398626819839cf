// Bound events: scene actions by operation name, runtime listeners, connections, and changes made
// while the event is being invoked.

#include <gmock/gmock.h>

#include "platform/engine/bound_event.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using platform::BoundEvent;
using platform::Connection;
using testing::ElementsAreArray;
using testing_support::EventLog;
using testing_support::RecordingBehaviour;

using BoundEvents = testing_support::EngineFixture;

// Scene actions run in the order they were added, and listeners follow them: "action 7" comes
// before "listener 7" although the listener was added earlier. Arguments given as text are
// converted for the operation, so "on" arrives as true.
TEST_F(BoundEvents, SceneActionsCallOperationsByNameThenListenersRun) {
    auto& a = MakeRecorder("a");
    // Drops anything recorded while the recorder was being set up, so that the comparison sees
    // only the invoke.
    events.clear();
    BoundEvent<int> clicked;
    clicked.AddSceneAction(a, "Ping");
    clicked.AddSceneAction(a, "Say", {"hello world"});
    clicked.AddSceneAction(a, "Set", {"3", "0.5", "on"});
    // The returned connection must be kept in a variable; letting it go would disconnect the
    // listener before the invoke.
    auto connection =
        clicked.AddListener([this](int n) { events.push_back("listener " + std::to_string(n)); });
    clicked.AddSceneAction([this](int n) { events.push_back("action " + std::to_string(n)); });
    clicked.Invoke(7);
    EXPECT_THAT(events,
                ElementsAreArray(EventLog{"a:Ping", "a:Say(hello world)", "a:Set(3, 0.5, true)",
                                          "action 7", "listener 7"}));
    EXPECT_EQ(clicked.SceneActionCount(), 4u);
    EXPECT_EQ(clicked.ListenerCount(), 1u);
}

// Three actions fail in different ways, by unknown name, unconvertible text and wrong argument
// count, ahead of a good one. Each must log its own error, and neither the good action nor the
// listener may be lost.
TEST_F(BoundEvents, ABrokenSceneActionIsLoggedAndTheRestStillRun) {
    auto& a = MakeRecorder("a");
    events.clear();
    BoundEvent<> clicked;
    clicked.AddSceneAction(a, "NoSuchOperation");
    clicked.AddSceneAction(a, "Set", {"3", "half", "on"});
    clicked.AddSceneAction(a, "Say");  // wrong count
    clicked.AddSceneAction(a, "Ping");
    auto connection = clicked.AddListener([this] { events.push_back("listener"); });
    clicked.Invoke();
    EXPECT_THAT(events, ElementsAreArray(EventLog{"a:Ping", "listener"}));
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "no operation 'NoSuchOperation'"));
    EXPECT_TRUE(Logged(platform::LogLevel::Error,
                       "bad arguments for RecordingBehaviour.Set of 'a': expected a number, got "
                       "'half'"));
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "expected 1 argument(s), got 0"));
}

TEST_F(BoundEvents, ASceneActionOnADestroyedTargetIsSkipped) {
    auto& a = MakeRecorder("a");
    BoundEvent<> clicked;
    clicked.AddSceneAction(a, "Ping");
    a.Object().Destroy();
    clicked.Invoke();  // destroyed only at the end of the frame: still called
    // Finishes the frame, which carries out the pending destruction; the second invoke must then
    // record nothing and log no error.
    Frames(1);
    events.clear();
    clicked.Invoke();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Errors(), 0u);
}

// The scoped listener hears only the invoke inside the block, giving 1. The released one hears
// both, giving 2, and is the single listener left at the end.
TEST_F(BoundEvents, AConnectionDisconnectsInItsDestructorUnlessReleased) {
    BoundEvent<> e;
    int scoped = 0;
    int released = 0;
    int disconnected = 0;
    {
        auto c = e.AddListener([&scoped] { ++scoped; });
        auto r = e.AddListener([&released] { ++released; });
        r.Release();
        // After Release the handle reports itself unconnected although the listener stays on the
        // event.
        EXPECT_FALSE(r.Connected());
        e.Invoke();
    }
    Connection d = e.AddListener([&disconnected] { ++disconnected; });
    d.Disconnect();
    d.Disconnect();  // twice is harmless
    e.Invoke();
    EXPECT_EQ(scoped, 1);
    EXPECT_EQ(released, 2);
    EXPECT_EQ(disconnected, 0);
    EXPECT_EQ(e.ListenerCount(), 1u);
}

TEST_F(BoundEvents, AMovedConnectionStillDisconnects) {
    BoundEvent<> e;
    int calls = 0;
    Connection outer;
    {
        Connection inner = e.AddListener([&calls] { ++calls; });
        // The move leaves inner empty, so its destructor at the end of the block must not remove
        // the listener that outer now holds.
        outer = std::move(inner);
    }
    e.Invoke();
    // Assigning an empty connection over a live one must disconnect the old listener, so the
    // second invoke adds nothing and calls stays at 1.
    outer = Connection();
    e.Invoke();
    EXPECT_EQ(calls, 1);
}

// The event is destroyed while c still refers to its listener. There is nothing to compare; the
// test passes if Disconnect and the later destructor cope with the missing event.
TEST_F(BoundEvents, AConnectionMayOutliveItsEvent) {
    Connection c;
    {
        BoundEvent<> e;
        c = e.AddListener([] {});
    }
    c.Disconnect();
}

TEST_F(BoundEvents, ChangesDuringAnInvokeFollowTheRules) {
    BoundEvent<> e;
    EventLog calls;
    // Declared before the listeners because their lambdas capture these handles by reference and
    // change them while the event is running.
    Connection added;
    Connection third;
    Connection self;
    auto first = e.AddListener([&] {
        calls.push_back("first");
        // Limits the addition to the first invoke; in the second, added is connected and no
        // further listener is created.
        if (!added.Connected())
            added = e.AddListener([&] { calls.push_back("added"); });
        third.Disconnect();
    });
    self = e.AddListener([&] {
        calls.push_back("self");
        // Removes the listener whose callback is still executing, which must not disturb the rest
        // of the pass.
        self.Disconnect();
    });
    third = e.AddListener([&] { calls.push_back("third"); });
    e.Invoke();
    // Added during the invoke: from the next one. Disconnected during it: not called any more.
    EXPECT_THAT(calls, ElementsAreArray(EventLog{"first", "self"}));
    calls.clear();
    e.Invoke();
    // In the second pass self and third are gone, and the listener added during the first pass now
    // has its turn.
    EXPECT_THAT(calls, ElementsAreArray(EventLog{"first", "added"}));
}

// The copy's invoke raises actions to 1 and leaves listeners at 0. The original's invoke then
// brings actions to 2; had the action added to the copy been shared, the total would be 12.
TEST_F(BoundEvents, ACopyHasTheSceneActionsButNotTheListeners) {
    BoundEvent<> original;
    int actions = 0;
    int listeners = 0;
    original.AddSceneAction([&actions] { ++actions; });
    auto c = original.AddListener([&listeners] { ++listeners; });
    BoundEvent<> copy = original;
    copy.Invoke();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(listeners, 0);
    copy.AddSceneAction([&actions] { actions += 10; });
    original.Invoke();
    EXPECT_EQ(actions, 2);  // the copy's action is its own
    EXPECT_EQ(listeners, 1);
}

// The connection was made on the original but must follow the listener to the new event: the first
// invoke counts 1, and disconnecting through the old handle silences the second.
TEST_F(BoundEvents, AMoveTakesTheListenersAndTheirConnections) {
    BoundEvent<> original;
    int calls = 0;
    auto c = original.AddListener([&calls] { ++calls; });
    BoundEvent<> moved = std::move(original);
    moved.Invoke();
    c.Disconnect();
    moved.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
