/*
 * Clicks objects directly, without a point, and checks the three things a click leaves behind: the
 * returned result, the trace record and the calls to handlers. The first test walks through the
 * reasons for which a click can be refused and which of them wins when two apply. The others fix
 * the order in which handlers run, the place of the trace record before their effects, the
 * handling of an action that cannot run, and the behaviour of a toggle.
 */
#include "platform/ui/click.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace {

using platform::ClickOutcome;
using platform::SceneObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Leaves two marks for each call, a log record and an entry in `seen`, so tests can check the
// order of handlers as well as their place among the trace records.
class Recorder : public platform::Behaviour {
  public:
    // Scene actions find the operation through this text, so it has to match the name passed to
    // AddSceneAction.
    Recorder() { RegisterOperation("Record", &Recorder::Record); }
    void Record(std::string what) {
        // Logging comes first because the next line moves the text away.
        LogInfo("recorded " + what);
        seen.push_back(std::move(what));
    }
    std::vector<std::string> seen;
};

using Click = ui_testing::UiFixture;

TEST_F(Click, ButtonHonoursActivityInteractabilityAndDestruction) {
    struct Case {
        // Also becomes the name of the group object, and so part of the expected path in
        // `message`.
        std::string name;
        // Builds the case under its own group object and returns the object to click.
        std::function<SceneObject&(SceneObject& group)> build;
        ClickOutcome outcome;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"clickable",
         [this](SceneObject& g) -> SceneObject& { return MakeButton("Button", g).Object(); },
         ClickOutcome::Clicked, "clicked Canvas/clickable/Button"},
        {"inactive",
         [this](SceneObject& g) -> SceneObject& {
             auto& o = MakeButton("Button", g).Object();
             // Switches off the button's own object; the cases below switch off an ancestor, which
             // gives a different outcome.
             o.SetActive(false);
             return o;
         },
         ClickOutcome::Inactive, "Canvas/inactive/Button is inactive"},
        {"under-inactive-parent",
         [this](SceneObject& g) -> SceneObject& {
             // Middle is active itself, so the search for the cause has to go on upwards; the
             // message must name the group that was switched off, not the direct parent.
             auto& middle = engine.CreateObject("Middle", &g);
             g.SetActive(false);
             return MakeButton("Button", middle).Object();
         },
         ClickOutcome::InactiveParent, "under an inactive parent (Canvas/under-inactive-parent)"},
        {"inactive-self-and-parent",
         [this](SceneObject& g) -> SceneObject& {
             auto& o = MakeButton("Button", g).Object();
             // With both the object and its parent inactive, the object's own state is the reason
             // given.
             o.SetActive(false);
             g.SetActive(false);
             return o;
         },
         ClickOutcome::Inactive, "is inactive"},
        {"not-interactable",
         [this](SceneObject& g) -> SceneObject& {
             auto& b = MakeButton("Button", g);
             b.interactable = false;
             return b.Object();
         },
         ClickOutcome::NotInteractable, "Canvas/not-interactable/Button is not interactable"},
        {"not-interactable-under-inactive-parent",
         [this](SceneObject& g) -> SceneObject& {
             auto& b = MakeButton("Button", g);
             // Two obstacles again: the inactive parent is reported before the locked button.
             b.interactable = false;
             g.SetActive(false);
             return b.Object();
         },
         ClickOutcome::InactiveParent, "under an inactive parent"},
        {"button-disabled",
         [this](SceneObject& g) -> SceneObject& {
             auto& b = MakeButton("Button", g);
             // Disables the button behaviour while its object stays active, so the outcome is
             // Disabled and not Inactive.
             b.SetEnabled(false);
             return b.Object();
         },
         ClickOutcome::Disabled, "has its control disabled"},
        {"being-destroyed",
         [this](SceneObject& g) -> SceneObject& {
             auto& o = MakeButton("Button", g).Object();
             // Destroying the group marks the button below it too. The returned reference is still
             // used for the click, so this relies on the object staying alive until the engine
             // completes the destruction.
             engine.Destroy(g);
             return o;
         },
         ClickOutcome::Destroyed, "is being destroyed"},
        {"label-only",
         [this](SceneObject& g) -> SceneObject& {
             auto& o = MakeBox("Label", g, {0, 0}, {10, 10});
             o.AddBehaviour<platform::Text>().text = "Pause";
             return o;
         },
         ClickOutcome::NoControl, "has no button or toggle"},
        {"slider-without-a-point",
         [this](SceneObject& g) -> SceneObject& {
             auto& o = MakeBox("Volume", g, {0, 0}, {10, 10});
             // A slider needs a position to derive its value from, and Click() has none to give,
             // so it counts as no control here.
             o.AddBehaviour<platform::Slider>();
             return o;
         },
         ClickOutcome::NoControl, "takes a tap at a point"},
    };

    auto& canvas = MakeCanvas("Canvas");
    // Filled in step with the clicks and compared after the loop, which also proves that each
    // click, refused or not, leaves exactly one record.
    std::vector<nlohmann::json> expectedTrace;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& group = engine.CreateObject(c.name, &canvas);
        SceneObject& target = c.build(group);
        int clicks = 0;
        platform::Connection counting;
        // The label and slider cases have no button; nothing is connected then and the count stays
        // at 0, as expected for a refused click.
        if (auto* button = target.GetBehaviour<platform::Button>())
            counting = button->onClick.AddListener([&] { ++clicks; });

        const auto result = platform::Click(engine, target);

        EXPECT_EQ(result.outcome, c.outcome);
        // The reason text must come from the same table as the trace, so that the two cannot drift
        // apart.
        EXPECT_EQ(result.Reason(), platform::ReasonName(c.outcome));
        EXPECT_EQ(result.object, target.Path());
        EXPECT_THAT(result.message, HasSubstr(c.message));
        EXPECT_EQ(clicks, c.outcome == ClickOutcome::Clicked ? 1 : 0);
        nlohmann::json record{{"object", target.Path()}};
        if (c.outcome == ClickOutcome::Clicked) {
            record["action"] = "click";
        } else {
            record["action"] = "click-ignored";
            record["reason"] = std::string(platform::ReasonName(c.outcome));
        }
        expectedTrace.push_back(record);
    }

    auto records = Records("ui");
    // Stops here on a mismatch, because the loop indexes both lists with the same number.
    ASSERT_EQ(records.size(), expectedTrace.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Compares just the fields the test names; a record may carry more.
        for (const auto& [key, value] : expectedTrace[i].items())
            EXPECT_EQ(records[i][key], value) << "record " << i << " field " << key;
        // The loop above walks the expected fields and would not notice a surplus one, so this
        // makes sure that a successful click carries no reason.
        EXPECT_EQ(records[i].contains("reason"), expectedTrace[i].contains("reason"));
    }
}

TEST_F(Click, RunsSceneActionsInOrderThenListenersInOrder) {
    auto& canvas = MakeCanvas("Canvas");
    auto& button = MakeButton("Button", canvas);
    auto& recorder = engine.CreateObject("Recorder").AddBehaviour<Recorder>();
    // The listeners push into the recorder's own list, so both kinds of handler end up in one
    // sequence.
    std::vector<std::string>& seen = recorder.seen;

    // Listeners and scene actions are registered alternately on purpose: running them in plain
    // order of registration would give "listener 1" first and fail.
    auto first = button.onClick.AddListener([&] { seen.push_back("listener 1"); });
    // This action is bound by operation name with text arguments, the second one as a plain
    // function; both belong to the scene group.
    button.onClick.AddSceneAction(recorder, "Record", {"scene 1"});
    auto second = button.onClick.AddListener([&] { seen.push_back("listener 2"); });
    button.onClick.AddSceneAction([&] { seen.push_back("scene 2"); });

    ASSERT_TRUE(platform::Click(engine, button.Object()).Clicked());
    EXPECT_THAT(seen, ElementsAre("scene 1", "scene 2", "listener 1", "listener 2"));

    seen.clear();
    // Disconnecting one listener must leave the other one and both scene actions in place.
    first.Disconnect();
    platform::Click(engine, button.Object());
    EXPECT_THAT(seen, ElementsAre("scene 1", "scene 2", "listener 2"));

    // "Remove every handler and bind mine": the scene's own actions stay.
    seen.clear();
    button.onClick.RemoveAllListeners();
    platform::Click(engine, button.Object());
    EXPECT_THAT(seen, ElementsAre("scene 1", "scene 2"));
}

TEST_F(Click, TraceRecordComesBeforeWhatTheHandlersDo) {
    auto& button = MakeButton("Button", MakeCanvas("Canvas"));
    auto& recorder = engine.CreateObject("Recorder").AddBehaviour<Recorder>();
    button.onClick.AddSceneAction(recorder, "Record", {"pressed"});

    platform::Click(engine, button.Object());

    std::vector<std::string> kinds;
    // "ui" is the trace record of the click and "log" comes from Recorder::Record. The exact list
    // also rules out further records.
    for (const auto& r : AllRecords())
        kinds.push_back(r["kind"]);
    EXPECT_THAT(kinds, ElementsAre("ui", "log"));
}

TEST_F(Click, FailingHandlerIsLoggedAndTheTapStillCounts) {
    auto& button = MakeButton("Button", MakeCanvas("Canvas"));
    auto& recorder = engine.CreateObject("Recorder").AddBehaviour<Recorder>();
    // The mismatch is found when the action runs, not when it is bound, so the click itself still
    // reports success.
    button.onClick.AddSceneAction(recorder, "Record");  // no argument: the operation refuses

    const auto result = platform::Click(engine, button.Object());

    EXPECT_TRUE(result.Clicked());
    // The bound event reports the action it could not run and goes on with the rest.
    EXPECT_TRUE(log->ContainsSubstring("bad arguments for Recorder.Record"));
    // The refusal comes before the call: Record() was not entered with some made-up argument.
    EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(Click, ToggleFlipsAndTellsTheNewState) {
    auto& object = MakeBox("Sound", MakeCanvas("Canvas"), {0, 0}, {50, 50});
    object.AddBehaviour<platform::Image>();
    auto& toggle = object.AddBehaviour<platform::Toggle>();
    std::vector<bool> told;
    auto listening = toggle.onValueChanged.AddListener([&](bool on) { told.push_back(on); });

    // The message gives the state after the flip, so the toggle started as off.
    EXPECT_EQ(platform::Click(engine, object).message, "clicked Canvas/Sound: on");
    EXPECT_TRUE(toggle.isOn);
    platform::Click(engine, object);
    EXPECT_FALSE(toggle.isOn);
    // The toggle is already off after the second click. Setting it again must neither call the
    // listener nor leave a trace, which the two entries and three records below confirm.
    toggle.SetIsOn(false);  // no change, nobody told
    toggle.interactable = false;
    EXPECT_EQ(platform::Click(engine, object).outcome, ClickOutcome::NotInteractable);

    EXPECT_THAT(told, ElementsAre(true, false));
    auto records = Records("ui");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["value"], true);
    EXPECT_EQ(records[1]["value"], false);
    // The refused click is traced with its reason, but the listener heard nothing of it.
    EXPECT_EQ(records[2]["reason"], "not-interactable");
}

}  // namespace
