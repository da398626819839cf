/*
 * Looks up shown objects and their texts by path, again and again on one Sightings object, while
 * the scene changes between the calls. The answers may be kept from call to call, so each test
 * reuses the same object: a fresh one would have nothing outdated to return. One test changes the
 * scene under a fixed path, the other changes the path under a fixed scene.
 */
#include "app/autoplay/sightings.hpp"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/scene_object.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using Sightings = testing_support::EngineFixture;

// What is kept for one state of the scene must give way as soon as the scene changes, within the
// frame, whatever the change.
TEST_F(Sightings, FollowEveryChangeOfTheSceneAtOnce) {
    app::Sightings sightings;
    auto& hud = engine.CreateObject("HUD");
    auto& label = engine.CreateObject("Label", &hud);
    platform::SceneObject* other = nullptr;
    EXPECT_EQ(sightings.Shown(engine, "HUD/Label"), &label);
    EXPECT_EQ(sightings.TextShown(engine, "HUD/Label"), nullptr);

    struct Step {
        const char* change;
        std::function<void()> apply;
        const char* path;
        // A function and not a pointer, so that the expected object is worked out after the change
        // was applied.
        std::function<const platform::SceneObject*()> shown;
        bool text;
    };
    // The steps build on each other and cannot be reordered: each starts from the scene the one
    // before left behind. Two objects at one path make the answer null, as neither can be told
    // from the other, and destroying the second brings the first back.
    const Step steps[] = {
        {"text added below",
         [&] { engine.CreateObject("Value", &label).AddBehaviour<platform::Text>(); }, "HUD/Label",
         [&] { return &label; }, true},
        {"parent hidden", [&] { hud.SetActive(false); }, "HUD/Label", [] { return nullptr; },
         false},
        {"parent shown", [&] { hud.SetActive(true); }, "HUD/Label", [&] { return &label; }, true},
        {"renamed", [&] { label.SetName("Coins"); }, "HUD/Label", [] { return nullptr; }, false},
        {"found by its new name", [] {}, "HUD/Coins", [&] { return &label; }, true},
        {"a second object at the path", [&] { other = &engine.CreateObject("Coins", &hud); },
         "HUD/Coins", [] { return nullptr; }, false},
        {"the second one destroyed", [&] { other->Destroy(); }, "HUD/Coins", [&] { return &label; },
         true},
        {"its text destroyed",
         [&] {
             label.GetBehaviourInChildren<platform::Text>()->Object().Destroy();
             // Lets a frame pass after the text's object is destroyed, before the lookup.
             Frames(1);
         },
         "HUD/Coins", [&] { return &label; }, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        // Asked before TextShown, both without a frame in between.
        EXPECT_EQ(sightings.Shown(engine, step.path), step.shown());
        EXPECT_EQ(sightings.TextShown(engine, step.path) != nullptr, step.text);
    }
}

// Paths made on the way may come in the same memory one after the other; each is answered for
// what it says.
TEST_F(Sightings, APathInTheMemoryOfAnotherIsLookedUpForItself) {
    app::Sightings sightings;
    auto& day = engine.CreateObject("Days");
    auto& one = engine.CreateObject("Day1", &day);
    auto& two = engine.CreateObject("Day2", &day);
    std::string path = "Days/Day1";
    EXPECT_EQ(sightings.Shown(engine, path), &one);
    // Overwrites one character in place, so address and length stay the same and only the contents
    // tell the two paths apart.
    path.back() = '2';
    EXPECT_EQ(sightings.Shown(engine, path), &two);
    path.back() = '1';
    EXPECT_EQ(sightings.Shown(engine, path), &one);
    EXPECT_EQ(sightings.Shown(engine, "Days/Day3"), nullptr);
}

}  // namespace
