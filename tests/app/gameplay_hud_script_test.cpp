// A console script that presses every button of the gameplay HUD by its object path, with every
// remote switch of the HUD on, read back from the run's trace: the ad requests and the events of
// each tap, the pause, and home back to the menu. Also the `switch` command that turns them on.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app.hpp"
#include "app/console/console.hpp"
#include "app/console/standard_commands.hpp"
#include "app/exit_status.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/remote_config_service.hpp"
#include "tests/support/script_run.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class HudScript : public ::testing::Test {
  protected:
    int Run(const std::string& script) { return run.Run(script); }
    std::vector<nlohmann::json> Trace() const { return run.TraceRecords(); }

    testing_support::ScriptRun run;
};

constexpr const char* kScript = R"(scene "GameplayFinal 1"
# every switch the HUD reads
switch Native_Banner_Ad_Active on
switch Banner_Ad_Active on
switch Pause_Interstital_Ad_Active on
switch Paused_Btn_Ad_Active on
switch Resume_Interstital_Ad_Active on
switch Home_Interstital_Ad_Active on
switch Show_Documents_Ad_Active on
switch Arrest_Btn_Ad_Active on
switch Transfer_Van_Btn_Ad_Active on
switch Transfer_Prisoner_Btn_Ad_Active on
switch Buy_Weapon_Btn_Ad_Active on
switch Transfer_Contraband_Btn_Ad_Active on
wait 1
click HUD/Actions/ShowDocuments
click HUD/Actions/Arrest
click HUD/Actions/TransferVan
click HUD/Actions/TransferPrisoners
click HUD/Actions/BuyWeapon
click HUD/Actions/TransferContraband
click HUD/PauseButton
wait 1
state
click HUD/PausePanel/Settings
click HUD/SettingsPanel/Back
click HUD/PausePanel/Resume
wait 1
click HUD/PauseButton
click HUD/PausePanel/Home
click HUD/PausePanel/Home
wait 8.5
state
)";

TEST_F(HudScript, EveryButtonClickedByItsPathAsksForItsAdsAndReportsItsEvents) {
    ASSERT_EQ(Run(kScript), app::kExitOk) << run.Errors();

    // What followed each tap, up to the next tap or scene load: "ad" for each interstitial asked
    // for and the events reported. Taps in order, as "path #n" from the second tap of a path on.
    std::vector<std::pair<std::string, std::vector<std::string>>> taps;
    std::map<std::string, int> seen;
    bool open = false;
    double homeAt = -1.0;
    double menuAt = -1.0;
    for (const auto& r : Trace()) {
        const std::string kind = r["kind"];
        if (kind == "ui") {
            ASSERT_EQ(r["action"], "click") << r.dump();
            std::string path = r["object"];
            if (path == "HUD/PausePanel/Home" && homeAt < 0)
                homeAt = r["t"];
            const int n = ++seen[path];
            taps.push_back({n == 1 ? path : path + " #" + std::to_string(n), {}});
            open = true;
        } else if (kind == "scene") {
            if (r["name"] == "MainMenu")
                menuAt = r["t"];
            open = false;
        } else if (open && kind == "narrative" && r["text"] == "Ad asked for: INTERSTITIAL") {
            taps.back().second.push_back("ad");
        } else if (open && kind == "analytics" && r["channel"] == "service" &&
                   r["name"] != "Ads_Analysis" && r["name"] != "Game_Version" &&
                   r["name"] != "Cutscene_Ended_Level1_Start") {
            // Banners that finish loading report themselves whenever they do, not for a tap; so
            // does the opening cut scene when its car arrives.
            taps.back().second.push_back(r["name"]);
        }
    }

    using Steps = std::vector<std::string>;
    const Steps pause = {"ad", "Pause_Button_Clicked", "ad", "Paused_Button_Clicked"};
    EXPECT_THAT(
        taps,
        ElementsAre(
            std::pair{"HUD/Actions/ShowDocuments", Steps{"ad", "Show_Documents_Btn_Pressed"}},
            std::pair{"HUD/Actions/Arrest", Steps{"ad"}},
            std::pair{"HUD/Actions/TransferVan", Steps{"ad", "Transfer_to_Van_Btn_Pressed"}},
            std::pair{"HUD/Actions/TransferPrisoners", Steps{"ad"}},
            std::pair{"HUD/Actions/BuyWeapon", Steps{"ad", "Bought_Weapon_Vlad_Shop_Day_03"}},
            std::pair{"HUD/Actions/TransferContraband",
                      Steps{"ad", "Transfer_Contraband_Btn_Pressed"}},
            std::pair{"HUD/PauseButton", pause}, std::pair{"HUD/PausePanel/Settings", Steps{}},
            std::pair{"HUD/SettingsPanel/Back", Steps{}},
            std::pair{"HUD/PausePanel/Resume", Steps{"ad", "Resume_Button_Clicked"}},
            std::pair{"HUD/PauseButton #2", pause},
            std::pair{"HUD/PausePanel/Home", Steps{"Home_Button_Clicked", "ad"}},
            // Pressed again while the menu loads: nothing more.
            std::pair{"HUD/PausePanel/Home #2", Steps{}}));

    // Paused after the first pause (scaled time stood still through the wait), running at the end.
    const std::string printed = run.Output();
    EXPECT_THAT(printed, HasSubstr("time: 1.000 s scaled, 2.000 s real\ntime scale: 0\n"));
    EXPECT_THAT(printed, HasSubstr("scene: MainMenu\n"));
    EXPECT_EQ(run.Engine().TimeScale(), 1.0);
    ASSERT_GE(homeAt, 0.0);
    EXPECT_NEAR(menuAt - homeAt, 8.0, 1.0 / 60.0);
}

struct SwitchCase {
    std::string word;
    nlohmann::ordered_json value;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.word;
}

class SwitchCommand : public HudScript, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchCommand, SetsTheRemoteValueForTheRestOfTheRun) {
    ASSERT_EQ(Run("switch Some_Switch " + GetParam().word + "\n"), app::kExitOk) << run.Errors();
    const auto* remote = run.Engine().GetSystem<platform::RemoteConfigService>();
    EXPECT_EQ(remote->GetValue("Some_Switch").Json(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Values, SwitchCommand,
                         ::testing::Values(SwitchCase{"on", true}, SwitchCase{"true", true},
                                           SwitchCase{"off", false}, SwitchCase{"false", false},
                                           SwitchCase{"3", 3}, SwitchCase{"0.25", 0.25},
                                           // Not a number the service would read: kept as text.
                                           SwitchCase{"nan", "nan"}, SwitchCase{"+1", "+1"},
                                           SwitchCase{"\"a b\"", "a b"}));

TEST_F(HudScript, SwitchNeedsANameAndAValue) {
    EXPECT_EQ(Run("switch Some_Switch\n"), app::kExitUsage);
    EXPECT_EQ(Run("switch \"\" on\n"), app::kExitUsage);
    EXPECT_THAT(run.Errors(), HasSubstr("line 1: a remote switch needs a name"));
}

}  // namespace
