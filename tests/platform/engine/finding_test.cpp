// Finding scene objects and behaviours by name, path, tag and type.

#include <functional>

#include <gmock/gmock.h>

#include "tests/support/engine_fixture.hpp"

namespace {

using platform::Behaviour;
using platform::SceneObject;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class Door : public Behaviour {};
// Derived from Door so that a search for Door has to find it too, while a search for SlidingDoor
// must leave plain doors out.
class SlidingDoor : public Door {};
class Lamp : public Behaviour {};

// Members are initialised in the order they are declared, whatever the order of the initialiser
// list, and children take the address of their parent. Each parent must therefore be declared
// above its children. The same order fixes the order of the roots that WithinTheHierarchy expects.
class Finding : public testing_support::EngineFixture {
  protected:
    // Canvas/Pause, Canvas/Menu/Pause, Canvas/Menu (inactive)/Hidden; two "Twin/Pause"; a Booth
    // tagged "Checkpoint" with a door; an inactive "Shed" tagged "Checkpoint" with a sliding door.
    Finding()
        : canvas(engine.CreateObject("Canvas")),
          pause(engine.CreateObject("Pause", &canvas)),
          menu(engine.CreateObject("Menu", &canvas)),
          menuPause(engine.CreateObject("Pause", &menu)),
          hidden(engine.CreateObject("Hidden", &menu)),
          twinA(engine.CreateObject("Twin")),
          twinB(engine.CreateObject("Twin")),
          twinPauseA(engine.CreateObject("Pause", &twinA)),
          twinPauseB(engine.CreateObject("Pause", &twinB)),
          booth(engine.CreateObject("Booth")),
          shed(engine.CreateObject("Shed")) {
        booth.SetTag("Checkpoint");
        shed.SetTag("Checkpoint");
        boothDoor = &booth.AddBehaviour<Door>();
        shedDoor = &shed.AddBehaviour<SlidingDoor>();
        // The lamp sits on an object whose own flag is on but whose parent is switched off below,
        // so it is inactive only through the hierarchy.
        lamp = &hidden.AddBehaviour<Lamp>();
        // Switching off the menu leaves the flags of its children alone, which is why Hidden
        // becomes active again once it is moved elsewhere.
        menu.SetActive(false);
        shed.SetActive(false);
    }
    SceneObject& canvas;
    SceneObject& pause;
    SceneObject& menu;
    SceneObject& menuPause;
    SceneObject& hidden;
    SceneObject& twinA;
    SceneObject& twinB;
    SceneObject& twinPauseA;
    SceneObject& twinPauseB;
    SceneObject& booth;
    SceneObject& shed;
    Door* boothDoor = nullptr;
    SlidingDoor* shedDoor = nullptr;
    Lamp* lamp = nullptr;
};

// FindAllByPath returns every match, and FindByPath an object only when there is exactly one.
// "Twin/Pause" has two matches and so gives null, just like a path with none, and only the count
// tells the two apart.
TEST_F(Finding, ByPathUniqueAmbiguousOrNone) {
    struct Case {
        const char* path;
        std::size_t matches;
        SceneObject* unique;
    };
    const Case cases[] = {
        {"Canvas/Pause", 1, &pause},
        {"Canvas/Menu/Pause", 1, &menuPause},  // inactive objects count
        {"Canvas/Menu/Hidden", 1, &hidden},
        {"Canvas", 1, &canvas},
        {"Twin/Pause", 2, nullptr},  // ambiguous
        {"Twin", 2, nullptr},
        {"Pause", 0, nullptr},  // paths start at the root
        {"Canvas/Nothing", 0, nullptr},
        {"Canvas/", 0, nullptr},
        {"", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(engine.FindAllByPath(c.path).size(), c.matches);
        EXPECT_EQ(engine.FindByPath(c.path), c.unique);
    }
}

TEST_F(Finding, ByNameSkipsInactiveUnlessAsked) {
    EXPECT_EQ(engine.FindByName("Canvas"), &canvas);
    // Hidden is found only on request because its parent is inactive; its own flag is still on.
    EXPECT_EQ(engine.FindByName("Hidden"), nullptr);
    EXPECT_EQ(engine.FindByName("Hidden", true), &hidden);
    EXPECT_EQ(engine.FindByName("Nobody", true), nullptr);
}

TEST_F(Finding, ByTagFindsActiveObjectsOnly) {
    EXPECT_EQ(engine.FindWithTag("Checkpoint"), &booth);
    EXPECT_THAT(engine.FindAllWithTag("Checkpoint"), ElementsAre(&booth));
    shed.SetActive(true);
    // Unordered, so the test does not depend on where a newly activated object lands in the
    // result.
    EXPECT_THAT(engine.FindAllWithTag("Checkpoint"), UnorderedElementsAre(&booth, &shed));
    EXPECT_EQ(engine.FindWithTag("Nothing"), nullptr);
    // An object whose tag was never set compares equal to "Untagged".
    EXPECT_TRUE(canvas.CompareTag("Untagged"));
}

TEST_F(Finding, ByTypeIncludingDerivedTypes) {
    EXPECT_THAT(engine.FindBehaviours<Door>(), ElementsAre(boothDoor));
    EXPECT_THAT(engine.FindBehaviours<Door>(true), UnorderedElementsAre(boothDoor, shedDoor));
    // The one sliding door is on the inactive shed, so by default there is nothing to find,
    // although an active plain Door exists.
    EXPECT_EQ(engine.FindBehaviour<SlidingDoor>(), nullptr);
    EXPECT_EQ(engine.FindBehaviour<SlidingDoor>(true), shedDoor);
    EXPECT_EQ(engine.FindBehaviour<Lamp>(true), lamp);
    EXPECT_THAT(engine.FindBehaviours<Lamp>(), IsEmpty());
}

// Destroy() takes effect for searches at once, while the object itself goes at the end of the
// frame. The checks before Frames(1) cover that gap.
TEST_F(Finding, ObjectsBeingDestroyedAreNotFound) {
    booth.Destroy();
    EXPECT_EQ(engine.FindByName("Booth"), nullptr);
    EXPECT_EQ(engine.FindByPath("Booth"), nullptr);
    // The shed carries the same tag but is inactive, so it does not step in for the booth.
    EXPECT_EQ(engine.FindWithTag("Checkpoint"), nullptr);
    EXPECT_EQ(engine.FindBehaviour<Door>(), nullptr);
    pause.Destroy();
    EXPECT_EQ(engine.FindByPath("Canvas/Pause"), nullptr);
    Frames(1);
    // The fixture makes 11 objects. The booth and the pause under the canvas are gone, and neither
    // had children, which leaves 9.
    EXPECT_EQ(engine.ObjectCount(), 9u);
}

TEST_F(Finding, WithinTheHierarchy) {
    // Paths here start below the transform that is asked, so "Menu/Hidden" leaves out "Canvas",
    // and inactive objects count as they do in FindByPath.
    EXPECT_EQ(canvas.GetTransform().Find("Menu/Hidden"), &hidden.GetTransform());
    EXPECT_EQ(canvas.GetTransform().Find("Menu/Nothing"), nullptr);
    EXPECT_EQ(canvas.GetBehaviourInChildren<Lamp>(), nullptr);  // under an inactive object
    EXPECT_EQ(canvas.GetBehaviourInChildren<Lamp>(true), lamp);
    EXPECT_THAT(canvas.GetBehavioursInChildren<Lamp>(true), ElementsAre(lamp));
    // The search upwards begins with the object itself, and finds the lamp even though the object
    // is inactive.
    EXPECT_EQ(hidden.GetBehaviourInParent<Lamp>(), lamp);
    // Only the line of parents is searched, here Menu and then Canvas. The lamp is on a sibling
    // and is not seen.
    EXPECT_EQ(menuPause.GetBehaviourInParent<Lamp>(), nullptr);
    EXPECT_EQ(hidden.Path(), "Canvas/Menu/Hidden");
    EXPECT_EQ(hidden.Parent(), &menu);
    EXPECT_THAT(engine.Roots(), ElementsAre(&canvas, &twinA, &twinB, &booth, &shed));
}

TEST_F(Finding, ReparentingUpdatesPathsAndRefusesCycles) {
    EXPECT_TRUE(hidden.GetTransform().SetParent(&booth.GetTransform()));
    EXPECT_EQ(engine.FindByPath("Booth/Hidden"), &hidden);
    EXPECT_TRUE(hidden.ActiveInHierarchy());  // out from under the inactive menu
    // The canvas is the grandparent of menuPause, so this would close a loop. The call returns
    // false and leaves the canvas a root.
    EXPECT_FALSE(canvas.GetTransform().SetParent(&menuPause.GetTransform()));
    EXPECT_EQ(canvas.Parent(), nullptr);
}

}  // namespace

// Systems keep what they found in a walk of the hierarchy until the structure version moves; a
// change it misses would leave them drawing or colliding with a stale scene.
TEST_F(Finding, StructureVersionMovesWithEveryChangeAWalkCouldSee) {
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // The rows run in order on one scene, and some need the row before them: "activated" changes
    // something only because the booth was just switched off, and each "destroyed at the end of
    // the frame" row completes the request above it. A destroy thus has to move the version twice,
    // when asked for and when done.
    const Case cases[] = {
        {"object made", [&] { engine.CreateObject("New"); }},
        {"behaviour added", [&] { booth.AddBehaviour<Lamp>(); }},
        {"deactivated", [&] { booth.SetActive(false); }},
        {"activated", [&] { booth.SetActive(true); }},
        {"own flag of an object under an inactive one", [&] { hidden.SetActive(false); }},
        {"behaviour disabled", [&] { boothDoor->SetEnabled(false); }},
        {"behaviour enabled", [&] { boothDoor->SetEnabled(true); }},
        {"re-parented", [&] { pause.GetTransform().SetParent(&booth.GetTransform()); }},
        {"renamed", [&] { pause.SetName("Paused"); }},
        {"re-tagged", [&] { pause.SetTag("Player"); }},
        {"object asked to be destroyed", [&] { twinA.Destroy(); }},
        {"object destroyed at the end of the frame", [&] { Frames(1); }},
        {"behaviour asked to be destroyed", [&] { engine.Destroy(*boothDoor); }},
        {"behaviour destroyed at the end of the frame", [&] { Frames(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const auto before = engine.StructureVersion();
        c.apply();
        // Only a difference is asked for, since one change may move the version by more than one.
        EXPECT_NE(engine.StructureVersion(), before);
    }

    // And it holds still while nothing of the kind happens, or caches would never be used.
    const auto settled = engine.StructureVersion();
    // Moving an object is not a change of structure; transforms have versions of their own for
    // that.
    booth.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    booth.SetActive(true);  // already active
    Frames(3);
    EXPECT_EQ(engine.StructureVersion(), settled);
}

// Searches keep what they found for the structure version; asking before and after each change
// shows an answer kept past the change it should have followed.
TEST_F(Finding, AnswersAskedAgainFollowEachChange) {
    // Null until the second step runs. The lambdas below capture it by reference, so they see the
    // door once it has been made.
    Door* added = nullptr;
    struct Step {
        const char* change;
        std::function<void()> apply;
        // A function and not a plain list, because the table is built before any step has run,
        // when the added door has no address yet.
        std::function<std::vector<Door*>()> doors;
        SceneObject* atPath;  // what "Booth/Pause" finds
    };
    const Step steps[] = {
        {"nothing", [] {}, [&] { return std::vector<Door*>{boothDoor}; }, nullptr},
        {"door added", [&] { added = &pause.AddBehaviour<Door>(); },
         [&] {
             // The lists are compared in order: doors come as their objects were made, pause
             // before booth before shed, although the door on pause was added last.
             return std::vector<Door*>{added, boothDoor};
         },
         nullptr},
        {"re-parented", [&] { pause.GetTransform().SetParent(&booth.GetTransform()); },
         [&] {
             // Moving pause under the booth does not put its door after the booth's, so the order
             // does not follow the hierarchy.
             return std::vector<Door*>{added, boothDoor};
         },
         &pause},
        {"deactivated", [&] { booth.SetActive(false); }, [] { return std::vector<Door*>{}; },
         &pause},
        {"activated", [&] { booth.SetActive(true); },
         [&] {
             return std::vector<Door*>{added, boothDoor};
         },
         &pause},
        {"shed activated", [&] { shed.SetActive(true); },
         [&] {
             return std::vector<Door*>{added, boothDoor, shedDoor};
         },
         &pause},
        {"renamed", [&] { pause.SetName("Paused"); },
         [&] {
             return std::vector<Door*>{added, boothDoor, shedDoor};
         },
         nullptr},
        {"renamed back", [&] { pause.SetName("Pause"); },
         [&] {
             return std::vector<Door*>{added, boothDoor, shedDoor};
         },
         &pause},
        // A behaviour is found until it is destroyed; an object not from the moment it is asked.
        {"door asked to be destroyed", [&] { engine.Destroy(*boothDoor); },
         [&] {
             return std::vector<Door*>{added, boothDoor, shedDoor};
         },
         &pause},
        {"object asked to be destroyed", [&] { pause.Destroy(); },
         [&] {
             // The door on pause disappears together with its object, while the booth's door,
             // asked to go one step earlier, is still listed until the frame ends.
             return std::vector<Door*>{boothDoor, shedDoor};
         },
         nullptr},
        {"destroys done", [&] { Frames(1); }, [&] { return std::vector<Door*>{shedDoor}; },
         nullptr},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        // Must come after apply(), which may be what sets the added door.
        const auto doors = step.doors();
        EXPECT_EQ(engine.FindBehaviours<Door>(), doors);
        // The single search has to agree with the first of the full list, or give null when that
        // list is empty.
        EXPECT_EQ(engine.FindBehaviour<Door>(), doors.empty() ? nullptr : doors.front());
        // The path still finds pause while the booth is inactive, since lookups by path ignore the
        // active flag.
        EXPECT_EQ(engine.FindByPath("Booth/Pause"), step.atPath);
    }
}

// Answers kept from one question to the next must see what is made after them.
TEST_F(Finding, KeptAnswersSeeObjectsAndSystemsMadeAfterThem) {
    // Asked before the window exists so that there is a kept answer of "nothing" which could go
    // stale. The second window then turns a kept unique match into an ambiguous one.
    EXPECT_EQ(engine.FindByPath("Booth/Window"), nullptr);
    auto& window = engine.CreateObject("Window", &booth);
    EXPECT_EQ(engine.FindByPath("Booth/Window"), &window);
    engine.CreateObject("Window", &booth);
    EXPECT_EQ(engine.FindByPath("Booth/Window"), nullptr);
    EXPECT_EQ(engine.FindAllByPath("Booth/Window").size(), 2u);

    struct Clock : platform::EngineSystem {};
    struct AlarmClock : Clock {};
    // The same for systems: a miss comes first, and the system added next must replace it.
    EXPECT_EQ(engine.GetSystem<Clock>(), nullptr);
    auto& alarm = engine.AddSystem<AlarmClock>();
    EXPECT_EQ(engine.GetSystem<Clock>(), &alarm);
    engine.AddSystem<Clock>();
    // AlarmClock derives from Clock and was added earlier, so it still answers for Clock although
    // an exact Clock now exists.
    EXPECT_EQ(engine.GetSystem<Clock>(), &alarm);  // still the first that is one
    EXPECT_EQ(engine.GetSystem<AlarmClock>(), &alarm);
}
