// Creation, activation, enabling and destruction of behaviours, including hooks that change the
// scene while the engine is walking it.

#include <algorithm>
#include <stdexcept>

#include <gmock/gmock.h>

#include "platform/engine/ref.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using platform::Behaviour;
using platform::Ref;
using platform::SceneObject;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing_support::EventLog;
using testing_support::Lifecycle;
using testing_support::RecordingBehaviour;

using Lifecycles = testing_support::EngineFixture;

// --- Creation ----------------------------------------------------------------------------------

TEST_F(Lifecycles, InsideABatchOnCreateRunsAfterTheFieldsAreSet) {
    // Declared outside the block because the hooks run when the batch closes, and the result is
    // checked after that.
    RecordingBehaviour* made = nullptr;
    {
        // The batch lasts until the end of its scope. OnCreate is held back until then, so it sees
        // the 7 assigned after the behaviour was added.
        auto batch = engine.BeginBatch();
        made = &MakeRecorder("a");
        made->value = 7;
        EXPECT_THAT(events, IsEmpty());
    }
    EXPECT_EQ(made->valueSeenInCreate, 7);
    EXPECT_THAT(events, ElementsAreArray(EventLog{"a:OnCreate", "a:OnEnable"}));
}

TEST_F(Lifecycles, OutsideABatchOnCreateRunsAsTheBehaviourIsAdded) {
    auto& made = MakeRecorder("a");
    // Too late for OnCreate, which ran inside MakeRecorder and saw the initial 0.
    made.value = 7;
    EXPECT_EQ(made.valueSeenInCreate, 0);
}

TEST_F(Lifecycles, NestedBatchesRunTheHooksWhenTheOutermostCloses) {
    {
        auto outer = engine.BeginBatch();
        MakeRecorder("a");
        {
            // Closing the inner batch runs nothing while the outer one is open. When that closes,
            // a gets both its hooks before b gets its first; the creates are not gathered in front
            // of the enables.
            auto inner = engine.BeginBatch();
            MakeRecorder("b");
        }
        EXPECT_THAT(events, IsEmpty());
    }
    EXPECT_THAT(events,
                ElementsAreArray(EventLog{"a:OnCreate", "a:OnEnable", "b:OnCreate", "b:OnEnable"}));
}

TEST_F(Lifecycles, ObjectsMadeInactiveAreCreatedOnlyOnFirstActivation) {
    SceneObject* object = nullptr;
    {
        auto batch = engine.BeginBatch();
        object = &MakeRecorder("a").Object();
        // Still inside the batch, so the object is already inactive when the hooks would run, and
        // OnCreate is put off.
        object->SetActive(false);
    }
    Frames(2);
    EXPECT_THAT(events, IsEmpty());

    // Three switches without a frame between them: OnCreate runs on the first only, the enable
    // hooks run each time, and OnStart waits for the frame.
    object->SetActive(true);
    object->SetActive(false);
    object->SetActive(true);
    Frames(1);
    // Lifecycle() leaves the per-frame hooks out of the log, so the list stays short although
    // frames have run.
    EXPECT_THAT(Lifecycle(events),
                ElementsAreArray(EventLog{"a:OnCreate", "a:OnEnable", "a:OnDisable", "a:OnEnable",
                                          "a:OnStart"}));
}

TEST_F(Lifecycles, ChildrenOfAnInactiveParentAreCreatedWithItsActivation) {
    SceneObject* parent = nullptr;
    {
        auto batch = engine.BeginBatch();
        parent = &MakeRecorder("parent").Object();
        MakeRecorder("child", parent);
        parent->SetActive(false);
    }
    EXPECT_THAT(events, IsEmpty());
    // Activating the parent reaches the child too. The parent is created and enabled before the
    // child is created, so a child's OnCreate can count on an enabled parent.
    parent->SetActive(true);
    EXPECT_THAT(events, ElementsAreArray(EventLog{"parent:OnCreate", "parent:OnEnable",
                                                  "child:OnCreate", "child:OnEnable"}));
}

TEST_F(Lifecycles, ADisabledBehaviourIsCreatedButNotEnabled) {
    {
        auto batch = engine.BeginBatch();
        // Being disabled holds back OnEnable and OnStart but not OnCreate, unlike an inactive
        // object, which gets none of them.
        MakeRecorder("a").SetEnabled(false);
    }
    Frames(1);
    EXPECT_THAT(events, ElementsAreArray(EventLog{"a:OnCreate"}));
}

// --- Activation and enabling -----------------------------------------------------------------

TEST_F(Lifecycles, SetActiveOnAParentReachesItsActiveChildrenOnly) {
    auto& parent = MakeRecorder("parent").Object();
    MakeRecorder("child", &parent);
    auto& off = MakeRecorder("off", &parent).Object();
    // Clears the child's own flag, which the parent's switching leaves alone: off stays inactive
    // when the parent comes back, and no hook runs for it.
    off.SetActive(false);
    events.clear();

    parent.SetActive(false);
    EXPECT_FALSE(off.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_FALSE(off.ActiveInHierarchy());
    // Here the parent comes before the child in both directions, whereas destruction goes through
    // the children first.
    EXPECT_THAT(events, ElementsAreArray(EventLog{"parent:OnDisable", "child:OnDisable",
                                                  "parent:OnEnable", "child:OnEnable"}));
}

TEST_F(Lifecycles, SetEnabledRunsTheEnableHooksAndGatesTheFrameHooks) {
    auto& a = MakeRecorder("a");
    Frames(1);
    events.clear();
    a.SetEnabled(false);
    a.SetEnabled(false);  // no change, no hook
    Frames(2);
    a.SetEnabled(true);
    Frames(1);
    EXPECT_THAT(Lifecycle(events), ElementsAreArray(EventLog{"a:OnDisable", "a:OnEnable"}));
    // The log was cleared after the first frame. The two frames spent disabled add nothing and the
    // last one adds a single OnFrame.
    EXPECT_EQ(std::count(events.begin(), events.end(), "a:OnFrame"), 1);
}

TEST_F(Lifecycles, OnStartRunsOnceWhateverTheToggling) {
    auto& a = MakeRecorder("a");
    // Toggled once before the first start and once after it; neither may lead to a second OnStart.
    a.SetEnabled(false);
    a.SetEnabled(true);
    Frames(1);
    a.Object().SetActive(false);
    a.Object().SetActive(true);
    Frames(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a:OnStart"), 1);
}

TEST_F(Lifecycles, ABehaviourEnabledDuringAFrameStartsInTheNextOne) {
    auto& late = MakeRecorder("late");
    late.SetEnabled(false);
    auto& a = MakeRecorder("a");
    // The switch happens in the OnFrame phase, when the starts of this frame are over. A behaviour
    // that has not started gets no frame hooks, so late must not receive OnAfterFrame in this
    // frame either.
    a.Once("OnFrame", [&late](RecordingBehaviour&) { late.SetEnabled(true); });
    Frames(1);
    EXPECT_THAT(events, testing::Not(testing::Contains("late:OnStart")));
    EXPECT_THAT(events, testing::Not(testing::Contains("late:OnAfterFrame")));
    events.clear();
    Frames(1);
    // The log was cleared, so the first entry of the next frame has to be the start that was put
    // off.
    EXPECT_EQ(events.front(), "late:OnStart");
}

TEST_F(Lifecycles, ABehaviourDisabledDuringAWalkIsNotCalledByIt) {
    engine.SetTimeScale(0.0);  // no fixed steps to clutter the list
    auto& a = MakeRecorder("a");
    auto& b = MakeRecorder("b");
    // Gets both OnStart calls out of the way, so that the frame under test holds frame hooks only.
    Frames(1);
    events.clear();
    // b comes after a in the walk. It is disabled before its turn and must be passed over,
    // although it was enabled when the walk began.
    a.Once("OnFrame", [&b](RecordingBehaviour&) { b.SetEnabled(false); });
    Frames(1);
    EXPECT_THAT(events, ElementsAreArray(EventLog{"a:OnFrame", "b:OnDisable", "a:OnAfterFrame",
                                                  "a:OnInterfacePass"}));
}

TEST_F(Lifecycles, AnObjectDeactivatingItselfInOnEnableEndsDisabled) {
    {
        auto batch = engine.BeginBatch();
        // The hook is set inside the batch because OnEnable would otherwise have run before Once()
        // could be called.
        MakeRecorder("a").Once("OnEnable",
                           [](RecordingBehaviour& self) { self.Object().SetActive(false); });
    }
    Frames(1);
    // OnDisable follows at once, and no OnStart comes in the frame after it.
    EXPECT_THAT(events, ElementsAreArray(EventLog{"a:OnCreate", "a:OnEnable", "a:OnDisable"}));
}

TEST_F(Lifecycles, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    // The exception ends only this one call. Later behaviours still get the same hook, and a
    // itself still gets its next ones. The log entry names the class, the hook, the object and the
    // exception's text.
    MakeRecorder("a").When("OnFrame", [](RecordingBehaviour&) { throw std::runtime_error("boom"); });
    MakeRecorder("b");
    Frames(1);
    EXPECT_TRUE(
        Logged(platform::LogLevel::Error, "exception in RecordingBehaviour.OnFrame of 'a': boom"));
    EXPECT_THAT(events, testing::Contains("b:OnFrame"));
    EXPECT_THAT(events, testing::Contains("a:OnAfterFrame"));
}

// --- Destruction -------------------------------------------------------------------------------

TEST_F(Lifecycles, DestroyDisablesEveryBehaviourBeforeAnyOnDestroyChildrenFirst) {
    auto& parent = MakeRecorder("parent").Object();
    auto& child = MakeRecorder("child", &parent).Object();
    MakeRecorder("grandchild", &child);
    Frames(1);
    events.clear();

    parent.Destroy();
    EXPECT_THAT(events, IsEmpty());  // deferred
    Frames(1);
    // Destruction makes two passes over the tree, each from the deepest child up: first the
    // OnDisable calls, then the OnDestroy calls. No OnDestroy here runs while another behaviour of
    // the tree is still enabled.
    EXPECT_THAT(
        Lifecycle(events),
        ElementsAreArray(EventLog{"grandchild:OnDisable", "child:OnDisable", "parent:OnDisable",
                                  "grandchild:OnDestroy", "child:OnDestroy", "parent:OnDestroy"}));
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(Lifecycles, DestroyRunsOnlyTheHooksThatApply) {
    struct Case {
        const char* name;
        bool madeInactive;  // never activated, so never created
        bool deactivated;   // created, then deactivated
        bool disabled;      // created, behaviour disabled
        EventLog expected;
    };
    // The expected lists hold only what happens after the log is cleared. For "deactivated" the
    // OnDisable has already run by then, which leaves OnDestroy; an object that was never created
    // gets no hooks at all.
    const Case cases[] = {
        // Destroyed in the frame of its first start: OnStart still runs, the frame goes on.
        {"active", false, false, false, {"x:OnStart", "x:OnDisable", "x:OnDestroy"}},
        {"never created", true, false, false, {}},
        {"deactivated", false, true, false, {"x:OnDestroy"}},
        {"disabled", false, false, true, {"x:OnDestroy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* object = nullptr;
        {
            auto batch = engine.BeginBatch();
            auto& x = MakeRecorder("x");
            object = &x.Object();
            // Applied before the batch closes, so OnCreate has not run yet. The deactivated case
            // below does the same after the batch has closed, when OnCreate and OnEnable are done.
            if (c.madeInactive)
                object->SetActive(false);
            if (c.disabled)
                x.SetEnabled(false);
        }
        if (c.deactivated)
            object->SetActive(false);
        events.clear();
        object->Destroy();
        Frames(1);
        EXPECT_THAT(Lifecycle(events), ElementsAreArray(c.expected));
    }
}

TEST_F(Lifecycles, DestroyingOneBehaviourLeavesItsObject) {
    auto& object = MakeRecorder("a").Object();
    // The second recorder logs under the same name, so a single OnDisable and OnDestroy pair in
    // the log means that just one of the two was destroyed.
    auto& other = RecorderOn(object);
    Frames(1);
    events.clear();
    engine.Destroy(other);
    Frames(1);
    EXPECT_THAT(Lifecycle(events), ElementsAreArray(EventLog{"a:OnDisable", "a:OnDestroy"}));
    EXPECT_EQ(object.Behaviours().size(), 1u);
    EXPECT_FALSE(object.IsDestroyed());
}

TEST_F(Lifecycles, AHookThatDestroysAnotherObjectDestroysItInTheSameFrame) {
    auto& a = MakeRecorder("a");
    // A Ref can be asked whether its object is still there. The hook does so before using it, and
    // the last check sees it turn false once b is destroyed.
    Ref<SceneObject> b = MakeRecorder("b").Object();
    a.Once("OnDestroy", [b](RecordingBehaviour&) {
        if (b)
            b->Destroy();
    });
    Frames(1);
    a.Object().Destroy();
    events.clear();
    Frames(1);
    // The request for b comes from a's OnDestroy, at the end of the frame. It is still carried out
    // in that frame, but only after a is finished.
    EXPECT_THAT(Lifecycle(events), ElementsAreArray(EventLog{"a:OnDisable", "a:OnDestroy",
                                                             "b:OnDisable", "b:OnDestroy"}));
    EXPECT_FALSE(b);
}

TEST_F(Lifecycles, AHookThatCreatesAnObjectWhileBeingDestroyedLeavesItAlive) {
    auto& a = MakeRecorder("a");
    // The new object is made while a is being destroyed. It is not part of that destruction, and
    // it is created and enabled at once because no batch is open.
    a.Once("OnDestroy", [this](RecordingBehaviour&) { MakeRecorder("born"); });
    a.Object().Destroy();
    Frames(1);
    SceneObject* born = engine.FindByName("born");
    ASSERT_NE(born, nullptr);
    // There is no "born:OnStart": the starts of this frame were over when the object was made.
    EXPECT_THAT(Lifecycle(events),
                ElementsAreArray(EventLog{"a:OnCreate", "a:OnEnable", "a:OnStart", "a:OnDisable",
                                          "a:OnDestroy", "born:OnCreate", "born:OnEnable"}));
}

TEST_F(Lifecycles, AnObjectMadeUnderADyingObjectDiesWithIt) {
    auto& parent = MakeRecorder("parent");
    // Adds a child to an object whose destruction has already begun. The child still gets OnCreate
    // and OnEnable, then follows its parent in the same frame, with its OnDisable coming after the
    // parent's OnDestroy.
    parent.Once("OnDisable",
                [this](RecordingBehaviour& self) { MakeRecorder("late", &self.Object()); });
    parent.Object().Destroy();
    Frames(1);
    EXPECT_EQ(engine.ObjectCount(), 0u);
    EXPECT_THAT(Lifecycle(events),
                ElementsAreArray(EventLog{"parent:OnCreate", "parent:OnEnable", "parent:OnStart",
                                          "parent:OnDisable", "late:OnCreate", "late:OnEnable",
                                          "parent:OnDestroy", "late:OnDisable", "late:OnDestroy"}));
    Frames(2);  // nothing dangles (the sanitizers watch)
}

TEST_F(Lifecycles, AChildMovedOutOfADyingObjectStillDiesAndLeavesNoLink) {
    auto& keeper = engine.CreateObject("keeper");
    auto& parent = MakeRecorder("parent");
    auto& child = MakeRecorder("child", &parent.Object());
    // Moves the child away in the middle of the destruction. It was already due to die with its
    // parent, so the move does not save it.
    child.Once("OnDisable", [&keeper](RecordingBehaviour& self) {
        self.GetTransform().SetParent(&keeper.GetTransform());
    });
    parent.Object().Destroy();
    Frames(1);
    // A link left behind would show as a child of keeper. Keeper itself is the one object that
    // remains.
    EXPECT_EQ(keeper.GetTransform().ChildCount(), 0u);
    EXPECT_EQ(engine.ObjectCount(), 1u);
    EXPECT_THAT(events, testing::Contains("child:OnDestroy"));
}

TEST_F(Lifecycles, ADyingBehaviourCannotBeEnabledAgainByAHook) {
    auto& a = MakeRecorder("a");
    // Tries both ways back to an enabled state, through the object and through the behaviour.
    // Neither may bring another OnEnable or a second OnDisable.
    a.Once("OnDisable", [](RecordingBehaviour& self) {
        self.Object().SetActive(false);
        self.Object().SetActive(true);
        self.SetEnabled(false);
        self.SetEnabled(true);
    });
    Frames(1);
    a.Object().Destroy();
    events.clear();
    Frames(3);  // a freed behaviour left in a walk would be called here
    EXPECT_THAT(Lifecycle(events), ElementsAreArray(EventLog{"a:OnDisable", "a:OnDestroy"}));
    // The one OnFrame belongs to the frame at whose end a is destroyed; the two frames after it
    // add none.
    EXPECT_EQ(std::count(events.begin(), events.end(), "a:OnFrame"), 1);
}

TEST_F(Lifecycles, ABehaviourAddedToADyingObjectNeverRuns) {
    auto& a = MakeRecorder("a");
    a.Once("OnDestroy", [this](RecordingBehaviour& self) {
        // The object is already being destroyed, so the new behaviour logs nothing at all, not
        // even OnCreate.
        self.Object().AddBehaviour<RecordingBehaviour>(events, "added");
    });
    Frames(1);
    a.Object().Destroy();
    events.clear();
    Frames(2);
    EXPECT_THAT(Lifecycle(events), ElementsAreArray(EventLog{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(Lifecycles, AskingTwiceToDestroyIsHarmless) {
    auto& a = MakeRecorder("a");
    Frames(1);
    // Three requests in one frame: the object twice, by two routes, and then its behaviour on its
    // own. The hooks still run once.
    a.Object().Destroy();
    engine.Destroy(a.Object());
    engine.Destroy(a);
    events.clear();
    Frames(1);
    EXPECT_THAT(Lifecycle(events), ElementsAreArray(EventLog{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(Lifecycles, ADestroyedBehaviourHeldElsewhereStaysReadableAndInert) {
    auto& a = MakeRecorder("a");
    // Shared ownership keeps the behaviour's memory alive past its destruction. Its object can
    // still be read through it as well, and both report that they are destroyed.
    std::shared_ptr<Behaviour> held = a.shared_from_this();
    a.Object().Destroy();
    Frames(1);
    ASSERT_TRUE(held->IsDestroyed());
    EXPECT_EQ(held->Object().Name(), "a");
    EXPECT_TRUE(held->Object().IsDestroyed());
    // Scheduling on a destroyed behaviour is turned down with a warning; nothing is queued and
    // nothing is thrown.
    held->Schedule("Ping", 0.0);
    EXPECT_FALSE(held->IsScheduled("Ping"));
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "cannot schedule 'Ping'"));
}

TEST_F(Lifecycles, AdvanceFromInsideAHookIsRefused) {
    // The call comes from within a running frame. It is logged as an error and does nothing more,
    // so the frame count ends at 1 and not 2.
    MakeRecorder("a").Once("OnFrame", [](RecordingBehaviour& self) { self.GetEngine().Advance(); });
    Frames(1);
    EXPECT_EQ(engine.GetTime().frameCount, 1);
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "Advance is refused"));
}

// --- Which hooks a behaviour is walked for ----------------------------------------------------

class OnlyFrame : public Behaviour {
  public:
    void OnFrame() override { ++frames; }
    int frames = 0;
};
// Overrides one hook and inherits the override of another; both must be found.
class DerivedFromOnlyFrame : public OnlyFrame {
  public:
    void OnAfterFrame() override {}
};
// A private override is still reached through the virtual call, because access is checked against
// the class the call is made through. The detection must therefore see it as well.
class PrivateFrame : public Behaviour {
  public:
    int frames = 0;

  private:
    void OnFrame() override { ++frames; }
};
class NoHooks : public Behaviour {};
// Covers the notification hooks, which are found in the same way as the frame hooks.
class AllNotifications : public Behaviour {
  public:
    void OnFocusChanged(bool) override {}
    void OnPauseChanged(bool) override {}
    void OnLowMemoryWarning() override {}
};

TEST(OverriddenHooks, AreFoundFromTheClass) {
    using platform::DispatchedHook;
    using platform::OverriddenHooks;
    // The result is a set of bits, one for each hook, at the position given by the hook's enum
    // value. A class that overrides two hooks has the two bits joined with |.
    auto bit = [](DispatchedHook h) { return 1u << static_cast<unsigned>(h); };
    EXPECT_EQ(OverriddenHooks<NoHooks>(), 0u);
    EXPECT_EQ(OverriddenHooks<OnlyFrame>(), bit(DispatchedHook::Frame));
    EXPECT_EQ(OverriddenHooks<DerivedFromOnlyFrame>(),
              bit(DispatchedHook::Frame) | bit(DispatchedHook::AfterFrame));
    EXPECT_EQ(OverriddenHooks<PrivateFrame>(), bit(DispatchedHook::Frame));
    EXPECT_EQ(OverriddenHooks<AllNotifications>(), bit(DispatchedHook::FocusChanged) |
                                                       bit(DispatchedHook::PauseChanged) |
                                                       bit(DispatchedHook::LowMemory));
    // The recording behaviour overrides each dispatched hook. If a hook is added to the engine and
    // not to the recorder, this check fails.
    EXPECT_EQ(OverriddenHooks<RecordingBehaviour>(), platform::kAllDispatchedHooks);
}

TEST_F(Lifecycles, OverridesAreCalledWhereverTheyAreDeclared) {
    auto& object = engine.CreateObject("a");
    auto& derived = object.AddBehaviour<DerivedFromOnlyFrame>();
    auto& hidden = object.AddBehaviour<PrivateFrame>();
    // Finding the hook is not enough: an inherited and a private override must both really be
    // called, once in each of the three frames.
    Frames(3);
    EXPECT_EQ(derived.frames, 3);
    EXPECT_EQ(hidden.frames, 3);
}

}  // namespace
