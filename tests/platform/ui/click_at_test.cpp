/*
 * Builds one crowded screen and taps it at chosen points to check which object receives the tap
 * and what comes of it. Canvases are ranked by sort order, and within a canvas the later widget
 * lies on top. The topmost target decides the outcome even if it is locked or has no control to
 * operate. Listeners count the clicks that arrive, so the tests compare the reported result with
 * what the buttons experienced.
 */
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/ui/click.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace {

using platform::ClickOutcome;
using platform::SceneObject;

// One screen with every way a tap can be routed; points are in layout space (y up).
class ClickAt : public ui_testing::UiFixture {
  protected:
    ClickAt() {
        // Made first but sorted above the HUD.
        auto& dialog = MakeCanvas("Dialog", 10);
        // Lies exactly over UnderDialog on the HUD, so only the canvas order decides between the
        // two.
        Count(MakeButton("Close", dialog, {300, 1000}, {200, 200}));

        auto& hud = MakeCanvas("Hud", 0);
        auto& pause = Count(MakeButton("Pause", hud, {0, 0}, {200, 200}));
        // The label is a child of the button; a tap that meets the text has to be passed up to
        // Pause.
        engine.CreateObject("Label", &pause.Object()).AddBehaviour<platform::Text>().text = "II";
        auto& overlay = MakeBox("Overlay", hud, {0, 0}, {200, 200});
        // Drawn over Pause, but not a target, so taps go through it.
        overlay.AddBehaviour<platform::Image>().raycastTarget = false;

        // Left covers x 300 to 500 and Right 400 to 600. A tap at 450 meets both, one at 350 only
        // Left.
        Count(MakeButton("Left", hud, {300, 0}, {200, 200}));
        Count(MakeButton("Right", hud, {400, 0}, {200, 200}));  // later sibling: on top

        Count(MakeButton("Below", hud, {700, 0}, {200, 200}));
        // Shares its rectangle with Below. Being locked does not let the tap through to the button
        // beneath.
        Count(MakeButton("Locked", hud, {700, 0}, {200, 200})).interactable = false;

        Count(MakeButton("UnderDialog", hud, {300, 1000}, {200, 200}));

        // Sheet and Covered fill only the corner up to (100, 1400) of the larger Backdrop, so (50,
        // 1350) meets all three and (200, 1500) meets Backdrop alone.
        MakeBox("Backdrop", hud, {0, 1300}, {250, 250}).AddBehaviour<platform::Panel>();
        Count(MakeButton("Covered", hud, {0, 1300}, {100, 100}));
        // A panel made after the button it covers blocks it.
        MakeBox("Sheet", hud, {0, 1300}, {100, 100}).AddBehaviour<platform::Panel>();

        auto& volume = MakeBox("Volume", hud, {0, 600}, {1000, 100});
        volume.AddBehaviour<platform::Image>();
        slider = &volume.AddBehaviour<platform::Slider>();
        slider->maxValue = 10.0f;

        Count(MakeButton("Hidden", hud, {0, 1600}, {200, 200})).Object().SetActive(false);

        // 400 x 20 turned a quarter turn about its bottom-left corner: it stands upright to the
        // left of x = 600.
        auto& turned = Count(MakeButton("Turned", hud, {600, 1600}, {400, 20}));
        // Upright, the button covers x 580 to 600 and y 1600 to 2000. The point (590, 1800) is
        // therefore inside, and (800, 1610), which the unturned shape would cover, is outside.
        turned.Object().GetBehaviour<platform::Widget>()->rotationDegrees = 90.0f;

        // A nested canvas brings its own sort order: above a later sibling of its parent canvas.
        auto& popup = engine.CreateObject("Popup", &hud);
        popup.AddBehaviour<platform::Canvas>().sortOrder = 5;
        Count(MakeButton("Inner", popup, {800, 1000}, {200, 200}));
        // Made later than Inner in the same place, and still beneath it, because the popup's order
        // 5 beats the HUD's 0.
        Count(MakeButton("Outer", hud, {800, 1000}, {200, 200}));

        // A disabled canvas covering everything takes nothing.
        auto& off = MakeCanvas("Off", 20);
        // With order 20 this canvas would win over all others, so if disabling it had no effect
        // every tap in these tests would end here.
        off.GetBehaviour<platform::Canvas>()->SetEnabled(false);
        engine.CreateObject("Ghost", &off).AddBehaviour<platform::Image>();
        off.AddBehaviour<platform::Button>();
    }

    // Counts clicks by object name, so counted buttons need distinct names. The button is returned
    // so that calls can be chained while the scene is built.
    platform::Button& Count(platform::Button& button) {
        connections.push_back(
            button.onClick.AddListener([this, name = button.Object().Name()] { ++clicks[name]; }));
        return button;
    }

    std::map<std::string, int> clicks;
    std::vector<platform::Connection> connections;
    platform::Slider* slider = nullptr;
};

TEST_F(ClickAt, RoutesTheTapToTheTopmostTargetUnderThePoint) {
    struct Case {
        const char* what;
        glm::vec2 point;
        ClickOutcome outcome;
        std::string object;
    };
    const std::vector<Case> cases = {
        {"label inside a button presses the button, through a non-target image",
         {150, 150},
         ClickOutcome::Clicked,
         "Hud/Pause"},
        {"later sibling is on top", {450, 100}, ClickOutcome::Clicked, "Hud/Right"},
        {"earlier sibling where it is alone", {350, 100}, ClickOutcome::Clicked, "Hud/Left"},
        {"a locked button on top blocks the one below",
         {750, 100},
         ClickOutcome::NotInteractable,
         "Hud/Locked"},
        {"higher sort order wins over creation order",
         {350, 1050},
         ClickOutcome::Clicked,
         "Dialog/Close"},
        {"a panel takes the tap and operates nothing",
         {200, 1500},
         ClickOutcome::NoControl,
         "Hud/Backdrop"},
        {"a panel made later covers a button", {50, 1350}, ClickOutcome::NoControl, "Hud/Sheet"},
        {"an inactive button is not there", {100, 1700}, ClickOutcome::NothingHit, ""},
        {"a turned widget takes taps where it is drawn",
         {590, 1800},
         ClickOutcome::Clicked,
         "Hud/Turned"},
        {"and not where it would lie unturned", {800, 1610}, ClickOutcome::NothingHit, ""},
        {"a nested canvas sorts by its own order",
         {850, 1050},
         ClickOutcome::Clicked,
         "Hud/Popup/Inner"},
        {"empty screen", {1000, 2300}, ClickOutcome::NothingHit, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        const auto result = platform::ClickAt(engine, c.point);
        EXPECT_EQ(result.outcome, c.outcome) << result.message;
        EXPECT_EQ(result.object, c.object);
        int total = 0;
        for (const auto& [name, n] : clicks)
            total += n;
        // The sum covers all counted buttons, so a tap that also reached a second button, or one
        // behind a blocker, is caught.
        EXPECT_EQ(total, c.outcome == ClickOutcome::Clicked ? 1 : 0);
        if (result.Clicked()) {
            // Counts are kept by name while the result gives a path: "Hud/Popup/Inner" is looked
            // up as "Inner".
            EXPECT_EQ(clicks[engine.FindByPath(c.object)->Name()], 1);
        }
    }
}

TEST_F(ClickAt, MissIsTracedWithThePoint) {
    platform::ClickAt(engine, {1000, 2300});
    auto records = Records("ui");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["action"], "click-ignored");
    EXPECT_EQ(records[0]["reason"], "nothing-hit");
    EXPECT_EQ(records[0]["x"], 1000.0);
    EXPECT_EQ(records[0]["y"], 2300.0);
}

TEST_F(ClickAt, SliderTakesTheValueAtTheTappedPoint) {
    std::vector<float> told;
    auto listening = slider->onValueChanged.AddListener([&](float v) { told.push_back(v); });

    // The slider is 1000 wide, starts at x = 0 and ends at 10, so a tap at 250 gives a quarter of
    // the range, 2.5.
    EXPECT_TRUE(platform::ClickAt(engine, {250, 650}).Clicked());
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    platform::ClickAt(engine, {250, 650});  // same value: nobody told again
    slider->wholeNumbers = true;
    // The point stands for 9.6, which rounds to 10 once whole numbers are asked for. Switching
    // that on told the listener nothing by itself.
    platform::ClickAt(engine, {960, 650});

    EXPECT_THAT(told, ::testing::ElementsAre(2.5f, 10.0f));
    EXPECT_EQ(Records("ui").back()["value"], 10.0);
}

TEST_F(ClickAt, FollowsTheScreenTheSystemHolds) {
    auto& corner = MakeButton("Corner", *engine.FindByPath("Hud"));
    // Anchored to the top right corner, so the button's place depends on the screen size and moves
    // when the screen turns.
    corner.Object().GetBehaviour<platform::Widget>()->Place({1, 1}, {0, 0}, {100, 100});
    EXPECT_EQ(platform::ClickAt(engine, {1030, 2300}).object, "Hud/Corner");

    platform::Screen landscape;
    landscape.width = 2340;
    landscape.height = 1080;
    // The safe area equals the full screen, so no inset shifts the corner.
    landscape.safeArea = {0, 0, 2340, 1080};
    ASSERT_TRUE(ui.SetScreen(landscape));

    // The old point lies above a screen that is only 1080 high, so nothing may answer there any
    // more.
    EXPECT_EQ(platform::ClickAt(engine, {1030, 2300}).outcome, ClickOutcome::NothingHit);
    EXPECT_EQ(platform::ClickAt(engine, {2300, 1030}).object, "Hud/Corner");
}

// Taps made one after the other, with no frame in between, each land on the interface as it stands
// at that moment: after a change of the scene and after a change of a widget's fields alike.
TEST_F(ClickAt, EachTapLandsOnTheInterfaceAsItStandsThen) {
    auto& hud = *engine.FindByPath("Hud");
    auto& left = *engine.FindByPath("Hud/Left");
    // Set by the second step and used by the third, so the steps must run in the order they are
    // listed.
    SceneObject* cover = nullptr;
    struct Step {
        const char* change;
        std::function<void()> apply;
        glm::vec2 point;
        const char* landsOn;
    };
    const Step steps[] = {
        {"as made", [] {}, {350, 100}, "Hud/Left"},
        {"covered by a new panel",
         [&] {
             cover = &MakeBox("Cover", hud, {300, 0}, {100, 200});
             cover->AddBehaviour<platform::Panel>();
         },
         {350, 100},
         "Hud/Cover"},
        {"cover hidden", [&] { cover->SetActive(false); }, {350, 100}, "Hud/Left"},
        {"moved",
         [&] {
             // Writes the field directly, without a call that could announce the change, and the
             // next tap must still find the button in its new place.
             left.GetBehaviour<platform::Widget>()->anchoredPosition = {300, 300};
         },
         {350, 350},
         "Hud/Left"},
        {"no longer a tap target",
         [&] { left.GetBehaviour<platform::Image>()->raycastTarget = false; },
         {350, 350},
         ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        // No frame runs between the change and the tap. An empty path in the last step means that
        // nothing was hit.
        EXPECT_EQ(platform::ClickAt(engine, step.point).object, step.landsOn);
    }
}

}  // namespace
