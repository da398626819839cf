// The console's `tap`: a finger on the screen, at the centre of a named control or at a point of
// the device screen, through the hit test. Every vehicle of every day can be decided with it, and
// a tap on a control that something covers reaches what is on top.

#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/exit_status.hpp"
#include "game/session/day_manager.hpp"
#include "platform/engine/engine.hpp"
#include "tests/support/script_run.hpp"

namespace {

using ::testing::HasSubstr;

int UiClicks(const testing_support::ScriptRun& run, const std::string& object) {
    int clicks = 0;
    for (const auto& r : run.TraceRecords())
        if (r["kind"] == "ui" && r.value("object", "") == object && r["action"] == "click")
            ++clicks;
    return clicks;
}

TEST(TapCommand, DecidesEveryVehicleOfEveryDay) {
    testing_support::ScriptRun run;
    run.Engine().SetFrameTime(1.0 / 30.0);
    std::ostringstream script;
    // No ads asked for: a house promotion standing in for a missing one would cover the controls.
    for (const char* name : {"Accepted_Car_Ad_Active", "Reject_Car_Ad_Active", "Ad_60_Sec_Ad",
                             "Ad_80_Sec_Ad", "Ad_120_Sec_Ad", "Timed_Interstital_Ad_Active"})
        script << "switch " << name << " off\n";
    script << "scene \"GameplayFinal 1\"\nframes 2\n";
    for (int day = 1; day <= 5; ++day) {
        for (int vehicle = 1; vehicle <= 6; ++vehicle) {
            // Turn back the second of each day, accept the rest.
            const char* decision = vehicle == 2 ? "Reject" : "Accept";
            script << "press F\nrelease F\nwait 10\n"
                   << "tap Days/Day" << day << "/CheckpointControls/" << decision << "\n"
                   << (vehicle == 2 ? "wait 10.5\n" : "wait 2.5\n");
        }
        script << "call Officer Teleport -12 0 -8\nwait 11.5\n";
    }
    ASSERT_EQ(run.Run(script.str()), app::kExitOk) << run.Errors();
    EXPECT_EQ(run.Output(), "");  // every tap reached the control it named
    EXPECT_TRUE(game::DayManager::instance->Completed());
    for (int day = 1; day <= 5; ++day) {
        SCOPED_TRACE(day);
        const std::string controls = "Days/Day" + std::to_string(day) + "/CheckpointControls/";
        EXPECT_EQ(UiClicks(run, controls + "Accept"), 5);
        EXPECT_EQ(UiClicks(run, controls + "Reject"), 1);
    }
}

TEST(TapCommand, ACoveredControlGivesItsTapToWhatIsOnTopAndPointsAreDevicePixels) {
    testing_support::ScriptRun run;
    run.Open("GameplayFinal 1");
    // The pause button's centre, in device pixels from the top left of the 1920 by 1080 screen.
    ASSERT_EQ(run.Run("frames 2\ntap 270 145\nframes 1\n"), app::kExitOk) << run.Errors();
    EXPECT_EQ(UiClicks(run, "HUD/PauseButton"), 1);
    EXPECT_TRUE(run.Engine().FindByPath("HUD/PausePanel")->ActiveSelf());

    // The pause panel now covers the action buttons: the tap lands on it and presses nothing.
    ASSERT_EQ(run.Run("tap HUD/Actions/Arrest\n"), app::kExitOk) << run.Errors();
    EXPECT_THAT(run.Output(), HasSubstr("HUD/PausePanel takes the tap"));
    EXPECT_EQ(UiClicks(run, "HUD/Actions/Arrest"), 0);
    ASSERT_EQ(run.Run("tap HUD/PausePanel/Resume\n"), app::kExitOk) << run.Errors();
    EXPECT_EQ(UiClicks(run, "HUD/PausePanel/Resume"), 1);

    // A control that is not shown has no centre to tap; bad coordinates are a bad line.
    ASSERT_EQ(run.Run("tap HUD/PausePanel/Resume\n"), app::kExitOk) << run.Errors();
    EXPECT_THAT(run.Output(), HasSubstr("HUD/PausePanel/Resume is not on screen"));
    EXPECT_NE(run.Run("tap 10 north\n"), app::kExitOk);
    EXPECT_THAT(run.Errors(), HasSubstr("expected a screen position in pixels, got 'north'"));
}

}  // namespace
