// End-of-frame destruction, Ref expiry and scene loads, with objects kept across scenes.

#include <gmock/gmock.h>

#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using platform::Behaviour;
using platform::Ref;
using platform::Routine;
using platform::SceneObject;
using testing::ElementsAreArray;
using testing::UnorderedElementsAreArray;
using testing_support::EventLog;
using testing_support::Lifecycle;
using testing_support::RecordingBehaviour;

// A behaviour on a kept object that holds references into the scene.
class Holder : public Behaviour {
  public:
    // The kept-objects test points these two at "room" and its lamp, so one holder covers both a
    // reference to an object and one to a behaviour.
    Ref<SceneObject> object;
    Ref<RecordingBehaviour> behaviour;
};

// Registers two scenes that can be told apart by their roots: "First" has the root "room" with the
// child "lamp", "Second" has the root "hall". Registering builds nothing, so each test starts with
// no scene loaded and asks for its own loads.
class Scenes : public testing_support::EngineFixture {
  protected:
    Scenes() {
        // The builders leave their engine argument unused and go through the fixture's
        // MakeRecorder, so the hooks of scene objects land in the same `events` log as those of
        // objects the tests make.
        engine.RegisterScene("First", [this](platform::Engine&) {
            auto& room = MakeRecorder("room");
            MakeRecorder("lamp", &room.Object());
        });
        engine.RegisterScene("Second", [this](platform::Engine&) { MakeRecorder("hall"); });
    }
    // Lists roots only, so children such as "lamp" do not show up: after "First" is loaded it
    // gives just "room". Tests that mix kept and newly built roots compare it without regard to
    // order.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (SceneObject* root : engine.Roots())
            names.push_back(root->Name());
        return names;
    }
};

// The destroy is asked from inside OnFrame, so the checks in the callback see the time between the
// request and the end of the frame, and those after Frames(1) see the time after it.
TEST_F(Scenes, ARefEmptiesOnlyAtTheEndOfTheFrameOfTheDestroy) {
    auto& a = MakeRecorder("a");
    Ref<SceneObject> object = a.Object();
    Ref<RecordingBehaviour> behaviour = a;
    // A reference converted to the base type has to expire together with the one it was made from.
    Ref<Behaviour> asBase = behaviour;
    bool readDuringFrame = false;
    a.Once("OnFrame", [&](RecordingBehaviour& self) {
        self.Object().Destroy();
        // The flag starts as false, so the later EXPECT_TRUE also proves that the callback ran at
        // all.
        readDuringFrame = object && behaviour && asBase;
        EXPECT_TRUE(self.Object().IsBeingDestroyed());
        EXPECT_FALSE(self.Object().IsDestroyed());
        EXPECT_EQ(self.GetEngine().FindByName("a"), nullptr);  // the finders skip it at once
    });
    Frames(1);
    EXPECT_TRUE(readDuringFrame);
    EXPECT_FALSE(object);
    EXPECT_FALSE(behaviour);
    EXPECT_FALSE(asBase);
    // An expired reference gives null rather than a stale pointer.
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_TRUE(object == Ref<SceneObject>(object));  // same target, alive or not
}

// With no frame running there is no frame end to wait for, so the object lives through the whole
// next frame. Its OnFrame still runs, which the last check confirms, and only then does the
// reference empty.
TEST_F(Scenes, ADestroyAskedBetweenFramesHappensAtTheEndOfTheNextFrame) {
    auto& a = MakeRecorder("a");
    Ref<SceneObject> ref = a.Object();
    a.Object().Destroy();
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_THAT(events, testing::Contains("a:OnFrame"));
}

// LoadScene only files a request. Inside the asking frame the load is pending and "First" is still
// current; once Frames(1) returns, "Second" is current and nothing is pending.
TEST_F(Scenes, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
    ASSERT_TRUE(engine.LoadSceneNow("First"));
    EXPECT_EQ(engine.CurrentScene(), "First");
    Ref<SceneObject> room = engine.FindByName("room");
    // The path is dereferenced without a check, which holds because the builder of "First" puts
    // "lamp" under "room".
    auto* lamp = engine.FindByPath("room/lamp")->GetBehaviour<RecordingBehaviour>();
    lamp->Once("OnFrame", [](RecordingBehaviour& self) {
        self.GetEngine().LoadScene("Second");
        EXPECT_TRUE(self.GetEngine().SceneLoadPending());
        EXPECT_EQ(self.GetEngine().CurrentScene(), "First");
    });
    Frames(1);
    EXPECT_EQ(engine.CurrentScene(), "Second");
    EXPECT_FALSE(engine.SceneLoadPending());
    EXPECT_FALSE(room);
    EXPECT_THAT(Names(), ElementsAreArray({"hall"}));
    // A superset check leaves out the order and ignores the other events, such as the creation of
    // "room" and "lamp". The exact order of a load is pinned by the next test.
    EXPECT_THAT(Lifecycle(events),
                testing::IsSupersetOf({"lamp:OnDisable", "room:OnDisable", "lamp:OnDestroy",
                                       "room:OnDestroy", "hall:OnCreate", "hall:OnEnable"}));
}

// Only `keeper` is marked as kept. Its child has to follow because it hangs below it, and the
// operation scheduled on that child has to live through the load as well.
TEST_F(Scenes, KeptObjectsSurviveALoadWithTheirChildrenAndTheirWork) {
    ASSERT_TRUE(engine.LoadSceneNow("First"));
    auto& keeper = MakeRecorder("keeper");
    auto& child = MakeRecorder("keeper child", &keeper.Object());
    engine.KeepAcrossScenes(keeper.Object());
    auto& holder = keeper.Object().AddBehaviour<Holder>();
    holder.object = engine.FindByName("room");
    holder.behaviour = engine.FindByPath("room/lamp")->GetBehaviour<RecordingBehaviour>();
    // Two frames of 1/60 s pass before the load is done, about 0.03 s, so the operation is still
    // waiting when the old scene goes.
    child.Schedule("Ping", 1.0);
    Frames(1);
    // Drops the creation events, so that the exact list below holds nothing from before the load.
    events.clear();

    engine.LoadScene("Second");
    Frames(1);
    EXPECT_THAT(Names(), UnorderedElementsAreArray({"keeper", "hall"}));
    // Compares addresses: the child must be the same object as before, not a new one under the
    // same path.
    EXPECT_EQ(engine.FindByPath("keeper/keeper child"), &child.Object());
    // Only the unloaded scene ran its teardown hooks.
    EXPECT_THAT(Lifecycle(events),
                ElementsAreArray(EventLog{"lamp:OnDisable", "room:OnDisable", "lamp:OnDestroy",
                                          "room:OnDestroy", "hall:OnCreate", "hall:OnEnable"}));
    // Its references into the old scene read as empty.
    EXPECT_FALSE(holder.object);
    EXPECT_FALSE(holder.behaviour);
    // Its scheduled operation carries on.
    EXPECT_TRUE(child.IsScheduled("Ping"));
    Run(1.0);
    EXPECT_THAT(events, testing::Contains("keeper child:Ping"));
}

// A child cannot stay without the object above it, so the request is widened to the root, and the
// warning names both. "root" must therefore still be there next to "hall".
TEST_F(Scenes, KeepingAChildKeepsItsRoot) {
    auto& root = engine.CreateObject("root");
    auto& child = engine.CreateObject("child", &root);
    engine.KeepAcrossScenes(child);
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "keeping 'root', the root of 'root/child'"));
    ASSERT_TRUE(engine.LoadSceneNow("Second"));
    EXPECT_THAT(Names(), UnorderedElementsAreArray({"root", "hall"}));
}

// A bad name must disturb neither the current scene nor a valid request already waiting. Both ways
// of loading are tried while "Second" is pending, and the frame afterwards still loads it.
TEST_F(Scenes, AnUnknownSceneNameIsLoggedAndChangesNothing) {
    ASSERT_TRUE(engine.LoadSceneNow("First"));
    engine.LoadScene("Second");
    engine.LoadScene("Nowhere");
    EXPECT_TRUE(
        Logged(platform::LogLevel::Error, "cannot load scene 'Nowhere': no scene has that name"));
    EXPECT_FALSE(engine.LoadSceneNow("Nowhere"));
    EXPECT_EQ(engine.CurrentScene(), "First");
    EXPECT_TRUE(engine.SceneLoadPending());  // the earlier, valid request stands
    Frames(1);
    EXPECT_EQ(engine.CurrentScene(), "Second");

    // The same again with nothing pending: the frame must neither unload "hall" nor build it a
    // second time.
    engine.LoadScene("Nowhere");
    Frames(1);
    EXPECT_EQ(engine.CurrentScene(), "Second");
    EXPECT_THAT(Names(), ElementsAreArray({"hall"}));
}

// There is a single pending request, and a later valid name replaces it.
TEST_F(Scenes, TheLastLoadAskedInAFrameWins) {
    engine.LoadScene("First");
    engine.LoadScene("Second");
    Frames(1);
    EXPECT_EQ(engine.CurrentScene(), "Second");
}

// Loading at once would destroy objects whose OnFrame is still running, so the call returns false
// and the log points to the deferred LoadScene. Nothing is queued in its place, so the scene is
// unchanged after the frame.
TEST_F(Scenes, LoadSceneNowIsRefusedInsideAFrameAndNamesTheAlternative) {
    MakeRecorder("a").Once("OnFrame", [](RecordingBehaviour& self) {
        EXPECT_FALSE(self.GetEngine().LoadSceneNow("Second"));
    });
    Frames(1);
    EXPECT_EQ(engine.CurrentScene(), "");
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "use LoadScene, which loads 'Second'"));
}

// "debris" is made as a new root while "First" is already being torn down. It has to be enabled
// and destroyed within the same load, or it would be left beside "hall" in "Second".
TEST_F(Scenes, ObjectsMadeByTeardownHooksGoWithTheOldScene) {
    ASSERT_TRUE(engine.LoadSceneNow("First"));
    engine.FindByName("room")->GetBehaviour<RecordingBehaviour>()->Once(
        "OnDestroy", [this](RecordingBehaviour&) { MakeRecorder("debris"); });
    ASSERT_TRUE(engine.LoadSceneNow("Second"));
    EXPECT_THAT(Names(), ElementsAreArray({"hall"}));
    EXPECT_THAT(Lifecycle(events), testing::IsSupersetOf({"debris:OnEnable", "debris:OnDestroy"}));
}

// The load still counts as done: it returns true and "Broken" becomes the current scene. The exact
// event list shows that the object made before the throw is neither rolled back nor disabled.
TEST_F(Scenes, ASceneBuilderThatThrowsIsLoggedAndWhatItMadeStays) {
    engine.RegisterScene("Broken", [this](platform::Engine&) {
        MakeRecorder("made first");
        throw std::runtime_error("no floor");
    });
    EXPECT_TRUE(engine.LoadSceneNow("Broken"));
    EXPECT_TRUE(
        Logged(platform::LogLevel::Error, "exception while building scene 'Broken': no floor"));
    EXPECT_EQ(engine.CurrentScene(), "Broken");
    EXPECT_THAT(events, ElementsAreArray(EventLog{"made first:OnCreate", "made first:OnEnable"}));
}

TEST_F(Scenes, SceneLoadListenersAreToldUntilDisconnected) {
    std::vector<std::string> told;
    {
        // The connection has to be held in a variable, because its destruction disconnects the
        // listener. Here that happens at the closing brace, before "Second" is loaded, so only
        // "First" is told.
        auto connection =
            engine.OnSceneLoaded([&told](const std::string& n) { told.push_back(n); });
        ASSERT_TRUE(engine.LoadSceneNow("First"));
    }
    ASSERT_TRUE(engine.LoadSceneNow("Second"));
    EXPECT_THAT(told, ElementsAreArray({"First"}));
}

TEST_F(Scenes, AListenerDisconnectedByAnEarlierOneIsNotTold) {
    std::vector<std::string> told;
    // Declared ahead of the first listener, whose callback captures it by reference, and filled in
    // below once that listener is connected.
    platform::Connection second;
    auto first = engine.OnSceneLoaded([&](const std::string&) {
        told.push_back("first");
        // Disconnects a listener that is still to be called in the same round, so the engine has
        // to notice the change while it is going through its listeners.
        second.Disconnect();
    });
    second = engine.OnSceneLoaded([&](const std::string&) { told.push_back("second"); });
    ASSERT_TRUE(engine.LoadSceneNow("First"));
    EXPECT_THAT(told, ElementsAreArray({"first"}));
}

TEST_F(Scenes, TheEngineTearsDownEverythingWithHooksWhenItGoes) {
    // Declared outside the block because the engine's destructor still writes into it through the
    // behaviours' hooks.
    EventLog teardown;
    {
        platform::Engine local;
        auto& kept = local.CreateObject("kept").AddBehaviour<RecordingBehaviour>(teardown, "kept");
        local.KeepAcrossScenes(kept.Object());
        local.CreateObject("plain").AddBehaviour<RecordingBehaviour>(teardown, "plain");
        local.RunFrames(1);
        // Leaves only what the destructor causes. Kept and plain objects must both get OnDisable
        // and OnDestroy, since being kept protects from scene loads and not from the end of the
        // engine.
        teardown.clear();
    }
    EXPECT_THAT(teardown, UnorderedElementsAreArray({"kept:OnDisable", "kept:OnDestroy",
                                                     "plain:OnDisable", "plain:OnDestroy"}));
}

// Never finishes, so each routine started with it is still suspended when its scene is unloaded.
Routine Forever() {
    for (;;)
        co_await platform::NextFrame();
}

// Unloads 500 roots, each with two behaviours and a suspended routine, in one load. A count of 1
// at the end means that only "hall" is left.
TEST_F(Scenes, ManyRootsUnloadInOneGo) {
    engine.RegisterScene("Crowd", [](platform::Engine& e) {
        for (int i = 0; i < 500; ++i) {
            auto& o = e.CreateObject("o" + std::to_string(i));
            o.AddBehaviour<Behaviour>();
        }
    });
    ASSERT_TRUE(engine.LoadSceneNow("Crowd"));
    // The loop adds behaviours but no objects, so the set of roots it walks stays the same.
    for (SceneObject* root : engine.Roots()) {
        auto& b = *root->GetBehaviour<Behaviour>();
        b.Object().AddBehaviour<Holder>();
        (void)b.StartRoutine(Forever());
    }
    Frames(1);
    ASSERT_TRUE(engine.LoadSceneNow("Second"));
    EXPECT_EQ(engine.ObjectCount(), 1u);
}

}  // namespace
