// The notebook's two interactions: the key-and-ray inspection, by tag and distance, with and
// without a notebook; and the usable item that feeds and heals a hungry player.

#include "game/inspection/object_interaction_script.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/inspection/notebook_script.hpp"
#include "game/inspection/object_interactions_ray.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/use_action.hpp"
#include "platform/ui/text.hpp"
#include "tests/platform/packages/packages_fixture.hpp"

namespace inspection_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// Both the eyes and the things they look at are placed at this height, so a level ray along +Z
// meets them at their centre.
constexpr float kEye = 1.6f;

// Each test calls Build first, then puts things ahead of the eyes with Thing and inspects them
// with PressE.
class Inspecting : public packages_test::PackagesFixture {
  protected:
    // Eyes at the origin's eye height looking along +Z, and (unless not wanted) a notebook.
    void Build(bool withNotebook) {
        // The notebook and the eyes are made in one batch, as in a loaded scene. Without a
        // notebook, both its pointer and the page's stay null.
        auto batch = engine.BeginBatch();
        if (withNotebook) {
            auto& object = engine.CreateObject("Notebook");
            page = &engine.CreateObject("Page", &object).AddBehaviour<platform::Text>();
            notebook = &object.AddBehaviour<game::NotebookScript>();
        }
        eyes = &Make("Eyes", {0, kEye, 0}).AddBehaviour<game::ObjectInteractionScript>();
    }
    platform::SceneObject& Thing(const std::string& name, const std::string& tag, float ahead) {
        auto& o = Make(name, {0, kEye, ahead});
        o.SetTag(tag);
        o.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(0.2f)});
        return o;
    }
    // The key goes down and up before the frame runs, and the script still has to see the key-down
    // in that frame.
    void PressE() {
        input.Press(platform::Key::E);
        input.Release(platform::Key::E);
        Frames(1);
    }

    game::ObjectInteractionScript* eyes = nullptr;
    game::NotebookScript* notebook = nullptr;
    platform::Text* page = nullptr;
};

TEST_F(Inspecting, RecordsAndPutsAwayWhatItLooksAtByTagWithinReach) {
    Build(true);
    Frames(1);
    struct Case {
        const char* tag;
        float ahead;  // the near face is 0.1 closer
        bool inspected;
    };
    // The 0.2 box puts its near face at 1.95 for the second case and 2.1 for the third, so the
    // reach ends between the two. The last two cases are close enough but fail on the tag, whose
    // comparison is case-sensitive.
    const Case cases[] = {
        {"InteractiveObject", 1.0f, true},  {"InteractiveObject", 2.05f, true},
        {"InteractiveObject", 2.2f, false}, {"Usable", 1.0f, false},
        {"interactiveobject", 1.0f, false},
    };
    int recorded = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.ahead));
        log->Clear();
        auto& thing = Thing("Bag", c.tag, c.ahead);
        Frames(1);
        PressE();
        // Putting away means switching the object off, not destroying it, so it can still be read
        // here.
        EXPECT_EQ(thing.ActiveSelf(), !c.inspected);
        recorded += c.inspected ? 1 : 0;
        if (c.inspected) {
            EXPECT_EQ(log->Texts(platform::LogLevel::Info),
                      (std::vector<std::string>{"Interaction Triggered", "Object Hit: Bag",
                                                "Object has the correct tag: InteractiveObject"}));
        } else {
            // A miss or a wrong tag leaves no trace: even "Interaction Triggered" is logged only
            // when the inspection succeeds.
            EXPECT_THAT(log->Texts(platform::LogLevel::Info), IsEmpty());
        }
        // Removed even when it was not inspected, or it would stand in the way of the next case's
        // ray.
        engine.Destroy(thing);
        Frames(1);
    }
    EXPECT_THAT(notebook->Items(), ElementsAre(Pair("InteractiveObject", recorded)));
    EXPECT_EQ(page->text, "Notebook:\nInteractiveObject: 2\n");
}

TEST_F(Inspecting, OnlyTheKeyGoingDownCastsAndTheNearestThingIsSeen) {
    Build(true);
    // Both things are within reach, with near faces at 0.7 and 1.4. The ray stops at the first
    // thing it meets, whatever its tag, and does not search on for a tagged one behind it.
    auto& box = Thing("Crate", "Untagged", 0.8f);
    auto& bag = Thing("Bag", "InteractiveObject", 1.5f);
    Frames(2);
    PressE();
    EXPECT_TRUE(bag.ActiveSelf()) << "the crate stands in the way";
    engine.Destroy(box);
    Frames(1);
    input.Press(platform::Key::E);
    Frames(3);  // held: one key-down only
    EXPECT_FALSE(bag.ActiveSelf());
    EXPECT_THAT(notebook->Items(), ElementsAre(Pair("InteractiveObject", 1)));
}

TEST_F(Inspecting, WithoutANotebookItSaysSoAndStillPutsTheThingAway) {
    Build(false);
    auto& bag = Thing("Bag", "InteractiveObject", 1.0f);
    Frames(1);
    // Reported once the script has started, before any key is pressed.
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "NotebookScript not found in the scene!"));
    PressE();
    // Recording and putting away are separate steps, so losing the first does not stop the second.
    EXPECT_FALSE(bag.ActiveSelf());
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "no notebook; 'Bag' is not recorded"));
}

// The usable item: fed and healed by what the rule allows, or only recorded when full.
class Eating : public packages_test::PackagesFixture {
  protected:
    // The base fixture is complete before members are initialised, so its Rig can be called here.
    Eating() : rig(Rig()) {}

    game::ObjectInteractionsRay& Sandwich() {
        auto& o = Make("Sandwich", {0, kEye, 1.2f});
        o.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(0.3f)});
        auto& item = o.AddBehaviour<game::ObjectInteractionsRay>();
        // Two different clips, so the sound that was played tells which way the use went.
        item.pickupSound = "munch";
        item.fullSound = "burp";
        return item;
    }

    platform::PlayerRig rig;
};

TEST_F(Eating, FeedsAndHealsWithinTheLimitsOrOnlyRecordsAFullPlayer) {
    struct Case {
        float hunger, hitPoints;
        float hungerAfter, hitPointsAfter;
        bool eaten;
        const char* sound;
    };
    // The last case shows the full effect: hunger falls by 15 and hit points rise by 5. In the
    // second, hunger 10 stops at 0 and hit points 98 stop at 100.
    const Case cases[] = {
        {0.0f, 100.0f, 0.0f, 100.0f, false, "burp"},  // full: recorded, and it stays
        {10.0f, 98.0f, 0.0f, 100.0f, true, "munch"},  // no more than he has, up to the maximum
        {40.0f, 50.0f, 25.0f, 55.0f, true, "munch"},
    };
    auto& player = *rig.controller;
    int uses = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hunger);
        // UpdateHunger takes a change, not a value, so the difference is passed: after a case that
        // ended at 0, reaching 40 passes 40. SetHitPoints takes the value itself.
        player.UpdateHunger(c.hunger - player.HungerPoints());
        player.SetHitPoints(c.hitPoints);
        audio.ClearHistory();
        // Held through a Ref because a sandwich that is eaten is destroyed; the Ref then tests
        // false, where a plain reference would dangle.
        const platform::Ref<game::ObjectInteractionsRay> item(Sandwich());
        Frames(1);
        ASSERT_TRUE(rig.use->Use().Used());
        ++uses;
        Frames(1);
        EXPECT_FLOAT_EQ(player.HungerPoints(), c.hungerAfter);
        EXPECT_FLOAT_EQ(player.HitPoints(), c.hitPointsAfter);
        EXPECT_EQ(!item, c.eaten);
        const auto sounds = audio.HistoryOf("PositionalSound");
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].clip, c.sound);
        // The count runs on across the cases, 1, 2, 3, so the refused sandwich is recorded just
        // like the eaten ones.
        EXPECT_THAT(game::NotebookScript::Instance(engine).Items(),
                    ElementsAre(Pair("Usable", uses)));
        // Only the full player leaves the sandwich behind; it is removed so that the next one,
        // made at the same spot, is the one used.
        if (auto* left = item.Get())
            engine.Destroy(left->Object());
        Frames(1);
    }
    // No test code placed a notebook, so this is the shared one made on demand.
    EXPECT_EQ(game::NotebookScript::Instance(engine).Object().Path(), "Notebook");
}

}  // namespace
}  // namespace inspection_test
