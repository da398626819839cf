// The house promotions as the game ships them: the cards, the dialog's template with every
// control bound, the manager beside the splash's ad controller, and the menu's widgets, which a
// finger reaches.

#include <gtest/gtest.h>

#include "ads/ad_constants.hpp"
#include "ads/ad_controller.hpp"
#include "ads/ad_widget.hpp"
#include "ads/cross_promo_manager.hpp"
#include "ads/cross_promotion_dialog.hpp"
#include "ads/video_ad_widget.hpp"
#include "content/scenes.hpp"
#include "platform/device/device_platform.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/input/input.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/engine_analytics.hpp"
#include "platform/services/remote_config_service.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/click.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widget.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

// Sets up the engine the way the promotions need it: the device first, then the services, input
// and a screen of known size, and the scenes last. Tests load the first scene themselves, so they
// can rely on all of this being in place.
class CrossPromotionsContent : public testing_support::EngineFixture {
  protected:
    CrossPromotionsContent() : device(platform::DevicePlatform::Install(engine)) {
        // These values are static and shared by all tests in the process. Without the reset, the
        // card or widget shown first would depend on which tests ran before.
        ads::AdConstants::RestoreInitialValues();
        ads::CrossPromoManager::seq_CrossPromo = 0;
        ads::AdWidget::customWidetSequence = 0;
        ads::VideoAdWidget::customWidetSequence = 0;
        engine.AddSystem<platform::AnalyticsService>(engine);
        engine.AddSystem<platform::EngineAnalytics>(engine);
        engine.AddSystem<platform::RemoteConfigService>(engine);
        engine.AddSystem<platform::Input>(engine);
        // The phone held landscape, as the game is played.
        platform::Screen screen;
        // The interface is laid out for this size, and the tap in the menu test is aimed by that
        // layout.
        screen.width = 1920;
        screen.height = 1080;
        screen.orientation = platform::ScreenOrientation::LandscapeLeft;
        engine.AddSystem<platform::UiSystem>(engine).SetScreen(screen);
        content::RegisterScenes(engine);
    }
    ~CrossPromotionsContent() override {
        ads::AdConstants::RestoreInitialValues();
        ads::CrossPromoManager::seq_CrossPromo = 0;
    }

    // Kept as a member so that a test can ask which addresses the game opened.
    platform::DevicePlatform device;
};

TEST_F(CrossPromotionsContent, TheControllerHoldsTheManagerWithTheShippedCards) {
    ASSERT_TRUE(engine.LoadSceneNow(content::FirstScene()));
    Frames(1);
    auto* controller = ads::LiveAdController();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->showCrossPromotions);
    ASSERT_TRUE(controller->crossPromoManager);
    // The manager must sit on the controller's own object, and the static instance must be that
    // same manager, so that both ways of reaching it lead to one set of cards.
    EXPECT_EQ(&controller->crossPromoManager->Object(), &controller->Object());
    EXPECT_EQ(ads::CrossPromoManager::instance.Get(), controller->crossPromoManager.Get());
    const auto& cards = controller->crossPromoManager->GetCrossPromotions();
    ASSERT_EQ(cards.size(), 3u);
    for (const auto& card : cards) {
        ASSERT_TRUE(card);
        EXPECT_FALSE(card->game_Title.empty());
        EXPECT_FALSE(card->sprite_Promo.empty());
        // The store page is the prefix followed by the card's bundle id. No value from Check means
        // it has no objection to the address, so a card with a malformed id fails here and not
        // when a player taps it.
        EXPECT_EQ(
            platform::UrlOpener::Check(std::string(ads::kDefaultStorePagePrefix) + card->bundle_Id),
            std::nullopt);
    }
}

// Spawns the template alone, without a scene, so each reference has to be bound within the
// template itself.
TEST_F(CrossPromotionsContent, TheTemplateBindsEveryPartOfTheDialog) {
    auto* object = engine.Spawn(ads::kCrossPromoTemplate);
    ASSERT_NE(object, nullptr);
    const auto* dialog = object->GetBehaviour<ads::CrossPromotionDialog>();
    ASSERT_NE(dialog, nullptr);
    // One unbound reference makes the whole expression false. The failure does not tell which one
    // it is, so a new control of the dialog has to be added to this chain to be covered.
    EXPECT_TRUE(dialog->crossPromoObj && dialog->crossPromoBG && dialog->img_BG &&
                dialog->img_Icon && dialog->txt_Title && dialog->txt_Discription &&
                dialog->btn_Get && dialog->btn_Cross && dialog->btn_cross_Menu &&
                dialog->crossImage && dialog->closeText && dialog->giftIcon &&
                dialog->rewardedTimer);
    EXPECT_FALSE(dialog->crossPromoObj->Object().ActiveSelf());  // shown by SetCrossPromotion
}

// Starts at the first scene and lets the game reach the menu by itself, so the widgets are seen in
// the state a player finds them in.
TEST_F(CrossPromotionsContent, TheMenusWidgetsRotateAndAFingerReachesThePicture) {
    ASSERT_TRUE(engine.LoadSceneNow(content::FirstScene()));
    // Long enough for the first scene to give way to the menu; the assertion after it stops the
    // test if a longer start-up makes these 22 seconds too short.
    Run(22.0);
    ASSERT_EQ(engine.CurrentScene(), "MainMenu");
    auto* picture = engine.FindByPath("MenuCanvas/Promotion/Picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->ActiveSelf());
    auto* screen = engine.FindByPath("MenuCanvas/VideoPromotion/VideoArea/Screen");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->ActiveInHierarchy());
    auto* tap = engine.FindByPath("MenuCanvas/Promotion/Tap");
    ASSERT_NE(tap, nullptr);
    // The tap is aimed at the centre of the control on the screen. Comparing the object that
    // answered with the one aimed at shows that nothing else lies over it.
    const auto result = platform::TapCentre(engine, *tap);
    EXPECT_TRUE(result.Clicked()) << result.message;
    EXPECT_EQ(result.object, tap->Path());
    // Exactly one address must have been opened: none would mean the tap had no effect, and two
    // that it was handled twice.
    EXPECT_EQ(device.urls.Opened().size(), 1u);
}

}  // namespace
