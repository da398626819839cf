// The autoplayer's watch on itself: a game that stops making progress ends the play with a clear
// message naming what the autoplayer was waiting for, and a step it cannot take is said and
// counted, never guessed.

#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ad_controller.hpp"
#include "app/app.hpp"
#include "app/app_config.hpp"
#include "app/autoplay/autoplayer.hpp"
#include "content/gameplay_scene.hpp"
#include "content/main_menu_scene.hpp"
#include "content/passports.hpp"
#include "platform/engine/engine.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

TEST(Autoplayer, AMenuWithoutItsPlayControlLeavesItStuckNamingTheWait) {
    testing_support::TempFolder folder;
    app::AppOptions options;
    options.dataDir = folder.Path();
    options.quiet = true;
    std::ostringstream out;
    app::App app(options, app::AppConfig(), out);
    auto& engine = app.GetEngine();
    engine.RegisterScene("MainMenu", [](platform::Engine& e) { e.CreateObject("EmptyMenu"); });

    auto& player = app::Autoplayer::Attach(app, {});
    engine.LoadSceneNow("MainMenu");
    EXPECT_TRUE(app.RunUntilQuit(app::Autoplayer::kStuckSeconds + 10.0));

    EXPECT_TRUE(player.Result().stuck);
    EXPECT_FALSE(player.Result().finished);
    EXPECT_EQ(player.Result().waitingFor, "the gameplay scene");
    EXPECT_EQ(engine.GetLog().Count(platform::LogLevel::Error), 1u);
}

// Papers that cannot be opened are never decided at random: the autoplayer says what stopped it,
// counts the stuck steps and gives up on that vehicle's papers, naming them.
TEST(Autoplayer, PapersThatDoNotShowAreStuckStepsNotACoinToss) {
    testing_support::TempFolder folder;
    app::AppOptions options;
    options.dataDir = folder.Path();
    options.quiet = false;  // the narrative is what is read
    std::ostringstream out;
    app::App app(options, app::AppConfig(), out);
    auto& engine = app.GetEngine();
    engine.RegisterScene(std::string(content::kGameplayScene), [](platform::Engine& e) {
        content::BuildGameplayScene(e);
        e.FindByPath(std::string(content::kPassportObject))->SetActive(false);
    });

    auto& player = app::Autoplayer::Attach(app, {});
    app.Start();
    EXPECT_TRUE(app.RunUntilQuit(600.0));

    EXPECT_TRUE(player.Result().stuck);
    EXPECT_EQ(player.Result().stuckSteps, 3);
    EXPECT_EQ(player.Result().accepted + player.Result().rejected, 0);
    EXPECT_EQ(player.Result().waitingFor, "the papers of vehicle 1 of day 1 to open");
    EXPECT_THAT(out.str(),
                ::testing::HasSubstr("Stuck: no papers show on the counter for vehicle 1"));
}

}  // namespace

// A rewarded promotion the game puts up in place of a missing rewarded ad: the autoplayer waits
// for its count-down, as a player must, and then closes it with its cross.
class AsksForARewardedPromotion : public platform::Behaviour {
  public:
    void OnStart() override {
        if (auto* controller = ads::LiveAdController())
            controller->ShowCrossPromo(true);
    }
};

TEST(Autoplayer, WaitsOutARewardedPromotionsCountDownBeforeClosingIt) {
    testing_support::TempFolder folder;
    app::AppOptions options;
    options.dataDir = folder.Path();
    options.quiet = false;  // the narrative is what is read
    std::ostringstream out;
    app::App app(options, app::AppConfig(), out);
    auto& engine = app.GetEngine();
    engine.RegisterScene("MainMenu", [](platform::Engine& e) {
        content::BuildMainMenuScene(e);
        e.CreateObject("RewardedOffer").AddBehaviour<AsksForARewardedPromotion>();
    });

    auto& player = app::Autoplayer::Attach(app, {});
    app.Start();
    app.RunUntilQuit(32.0);

    const std::string narrative = out.str();
    const auto waits = narrative.find("Waits for the reward count-down (\"REWARD IN 5s\")");
    const auto closes =
        narrative.find("The count-down is over: closes the promotion for the reward");
    ASSERT_NE(waits, std::string::npos) << narrative;
    ASSERT_NE(closes, std::string::npos) << narrative;
    EXPECT_LT(waits, closes);
    EXPECT_LT(closes, narrative.find("Opens the exit panel"));
    EXPECT_EQ(player.Result().promotionsClosed, 1);
    EXPECT_EQ(player.Result().countDownsWaited, 1);
}
