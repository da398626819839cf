/*
 * Raises the ads' counter panel and loading overlay through the ad controller and checks when each
 * hands over to the ad. The fixture registers the scenes and lets one frame pass, so start-up
 * lines are already written when a test begins. A test then raises a panel, steps time with Run
 * and reads both the panel's state and the info lines in the log. The timed tests set the time
 * scale to zero first, so a countdown that still ends shows it does not depend on game time.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ad_counter_panel.hpp"
#include "ads/ads_loading_ui.hpp"
#include "content/ad_panels.hpp"
#include "content/scenes.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/ad_fixture.hpp"

namespace {

using ads::AdController;
using Lines = std::vector<std::string>;

class AdPanelsTest : public testing_support::AdFixture {
  protected:
    AdPanelsTest() {
        content::RegisterScenes(engine);
        // The controller's start-up writes its no-internet path in its first frame; the panels'
        // lines come after.
        Frames(1);
    }
    // adtypeToShow is static and outlives a test, so the value set by the counter test is put back
    // here, in the spelling the code uses.
    ~AdPanelsTest() override { AdController::adtypeToShow = "Interstial"; }

    platform::Text* Caption(platform::SceneObject& panel) {
        auto* caption = engine.FindByPath(panel.Path() + "/Caption");
        return caption ? caption->GetBehaviour<platform::Text>() : nullptr;
    }
};

TEST_F(AdPanelsTest, TheCounterPanelWaitsUnderTheControllerUntilARequestRaisesIt) {
    auto& panel = content::AddAdsCounterPanel(controller);
    EXPECT_EQ(controller.AdsCounterPanel.Get(), &panel);
    EXPECT_EQ(panel.Parent(), &controllerObject);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_NE(panel.GetBehaviour<platform::Canvas>(), nullptr);

    // Kept across scenes with the controller.
    engine.RegisterScene("Next", [](platform::Engine&) {});
    // The new scene builds nothing, so a panel still held afterwards is the one made before the
    // load.
    engine.LoadSceneNow("Next");
    EXPECT_EQ(controller.AdsCounterPanel.Get(), &panel);
}

TEST_F(AdPanelsTest, TheCounterPanelRunsOutWhileThePauseHoldsAndCallsTheController) {
    auto& panel = content::AddAdsCounterPanel(controller);
    AdController::adtypeToShow = "Rewarded";  // its hand-over still writes a line of its own
    controller.EnableCounterBeforeAd();
    engine.SetTimeScale(0.0);
    ASSERT_NE(Caption(panel), nullptr);
    EXPECT_EQ(Caption(panel)->text, "Ad in 3");

    // The lines are compared as a whole list below, so what was logged while raising the panel has
    // to go first.
    log->Clear();
    // The caption starts at 3, so after 2.9 seconds the panel must still be up and silent; the
    // next 0.1 completes the three seconds.
    Run(2.9);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_TRUE(log->Texts(platform::LogLevel::Info).empty());
    Run(0.1);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(log->Texts(platform::LogLevel::Info), Lines{"Showing rewarded ad."});
    EXPECT_EQ(engine.TimeScale(), 0.0);
}

TEST_F(AdPanelsTest, TheLoadingOverlayRemovesItselfAndHandsOverToTheAd) {
    ASSERT_TRUE(engine.GetResources().HasTemplate("AdsLoadingUI"));
    controller.cur_AdType = ads::AdType::STATIC;
    engine.SetTimeScale(0.0);
    controller.ShowAdsLoadingUI();
    // The Ref turns empty once its object is destroyed, so it can be tested after the overlay has
    // removed itself, where a plain pointer would dangle.
    platform::Ref<platform::SceneObject> overlay(engine.FindByPath("AdController/AdsLoadingUI"));
    ASSERT_TRUE(overlay);
    EXPECT_NE(overlay->GetBehaviour<ads::AdsLoadingUI>(), nullptr);

    log->Clear();
    Run(0.9);
    EXPECT_TRUE(overlay);
    EXPECT_TRUE(log->Texts(platform::LogLevel::Info).empty());
    Run(0.1);
    EXPECT_FALSE(overlay);
    EXPECT_EQ(log->Texts(platform::LogLevel::Info),
              (Lines{"------ Loading Complete For STATIC AD -------",
                     "------ STATIC AD IS NOT READY YET -------"}));
    EXPECT_EQ(engine.TimeScale(), 0.0);
}

}  // namespace
