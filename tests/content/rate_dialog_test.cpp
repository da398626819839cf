// The rate prompt as the authored scenes show it: the menu asks for it after the second completed
// day, the star dialog stops time until it is answered, and rating high asks for the in-app
// review and marks the game as rated.

#include <gtest/gtest.h>

#include "ads/ad_constants.hpp"
#include "ads/ad_controller.hpp"
#include "ads/inapp_review_manager.hpp"
#include "ads/ios_rate_menu_support_manager.hpp"
#include "ads/native_android_rate_dialog_listener.hpp"
#include "content/rate_dialog.hpp"
#include "content/scenes.hpp"
#include "platform/device/device.hpp"
#include "platform/device/device_platform.hpp"
#include "platform/input/input.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/engine_analytics.hpp"
#include "platform/services/remote_config_service.hpp"
#include "platform/services/review_service.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/click.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

// Plays the rate prompt from the splash to the menu and taps its controls by scene path. A test
// stores its settings first, because the menu decides about the prompt as it comes up. The results
// show in three places: the time scale, the number of reviews shown, and RATE_KEY, where 0 means
// rated and 1 means the prompt is still due. The last test builds the iOS support panel by hand on
// a bare engine, without scenes or services.
class RateDialog : public testing_support::EngineFixture {
  protected:
    RateDialog() : device(platform::DevicePlatform::Install(engine)) {
        // The ad constants are static and outlive the engine, so they are reset here and again in
        // the destructor. Otherwise a value changed in one test would reach the next.
        ads::AdConstants::RestoreInitialValues();
        engine.AddSystem<platform::AnalyticsService>(engine);
        engine.AddSystem<platform::EngineAnalytics>(engine);
        engine.AddSystem<platform::RemoteConfigService>(engine);
        engine.AddSystem<platform::Input>(engine);
        engine.AddSystem<platform::UiSystem>(engine);
        reviews = &engine.AddSystem<platform::ReviewService>(engine);
        // Registered after the services, so that these are in place when ToMenu loads the first
        // scene.
        content::RegisterScenes(engine);
    }
    ~RateDialog() override { ads::AdConstants::RestoreInitialValues(); }

    void ToMenu() {
        ASSERT_TRUE(engine.LoadSceneNow(content::FirstScene()));
        // The menu is up 20 s after the first scene starts; the extra tenth of a second carries
        // the run past that moment.
        Run(20.1);
        ASSERT_EQ(engine.CurrentScene(), "MainMenu");
    }
    // A missing object is reported with its path and gives false, so the caller's ASSERT_TRUE ends
    // the test instead of clicking through null.
    bool Tap(const std::string& path) {
        auto* object = engine.FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return object && platform::Click(engine, *object).Clicked();
    }
    // Looked up afresh on each call, so null means that no dialog exists at that moment. Tests use
    // this to see that it has closed.
    ads::NativeAndroidRateDialogListener* Dialog() {
        return engine.FindBehaviour<ads::NativeAndroidRateDialogListener>();
    }

    platform::DevicePlatform device;
    platform::ReviewService* reviews = nullptr;
};

// Pins the lower side of the limit: a stored 1 brings no dialog and leaves time running, while the
// next test stores 2 and gets one.
TEST_F(RateDialog, TheMenuAsksOnlyAfterTheSecondCompletedDay) {
    engine.Settings().SetInt("CurrentLevel", 1);
    ToMenu();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(engine.TimeScale(), 1.0);
}

TEST_F(RateDialog, FiveStarsAskForTheReviewMarkTheGameRatedAndLetTimeGoOn) {
    engine.Settings().SetInt("CurrentLevel", 2);
    ToMenu();
    auto* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    Frames(1);
    EXPECT_EQ(engine.TimeScale(), 0.0);
    // Before a star is picked the rate button is locked, so the dialog cannot be answered without
    // a choice.
    EXPECT_FALSE(dialog->rateButton->interactable);
    EXPECT_TRUE(dialog->title->text.starts_with("Enjoying "));

    // The stars are named from zero: "Stars/4" is the fifth star and gives index 4, which lights
    // stars 0 to 4.
    ASSERT_TRUE(Tap("RateDialog/Stars/4"));
    EXPECT_EQ(dialog->index, 4);
    for (const auto& star : dialog->stars)
        EXPECT_EQ(star->sprite, dialog->activeStar);
    EXPECT_TRUE(dialog->finalPanel->ActiveSelf());
    ASSERT_TRUE(Tap("RateDialog/Rate"));
    // The fallback of 1 makes this strict: a 0 can only come from a stored value, not from a
    // missing key.
    EXPECT_EQ(engine.Settings().GetInt("RATE_KEY", 1), 0);
    // Time is released within the tap itself, before another frame runs. The closing of the dialog
    // and the review are checked only after a further second.
    EXPECT_EQ(engine.TimeScale(), 1.0);
    Run(1.0);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(reviews->ReviewsShown(), 1);
}

// Index 1 is a low rating, while the tests with index 3 and 4 count as high. Index 2 is used in no
// test here.
TEST_F(RateDialog, LowStarsOnlyCloseAndTheNextMenuAsksAgain) {
    engine.Settings().SetInt("CurrentLevel", 3);
    ToMenu();
    ASSERT_TRUE(Tap("RateDialog/Stars/1"));
    auto* dialog = Dialog();
    // Stars up to the tapped index are lit and later ones are not: after a tap on star 1, star 1
    // is active and star 2 passive.
    EXPECT_EQ(dialog->stars[1]->sprite, dialog->activeStar);
    EXPECT_EQ(dialog->stars[2]->sprite, dialog->passiveStar);
    EXPECT_FALSE(dialog->finalPanel->ActiveSelf());
    ASSERT_TRUE(Tap("RateDialog/Rate"));
    Run(1.0);
    EXPECT_EQ(Dialog(), nullptr);
    // A missing key and a stored 1 read the same here, and both leave the prompt due.
    EXPECT_EQ(engine.Settings().GetInt("RATE_KEY", 1), 1);
    EXPECT_EQ(reviews->ReviewsShown(), 0);
}

TEST_F(RateDialog, AStarNotNamedByANumberIsIgnored) {
    engine.Settings().SetInt("CurrentLevel", 2);
    ToMenu();
    auto* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    engine.FindByPath("RateDialog/Stars/2")->SetName("two");
    // The handler is called directly with the renamed star. The index comes from the object's
    // name, so "two" leaves it at -1, its value before any choice, and the rate button stays
    // locked.
    dialog->starsClicked(*engine.FindByPath("RateDialog/Stars/two"));
    EXPECT_EQ(dialog->index, -1);
    EXPECT_FALSE(dialog->rateButton->interactable);
}

TEST_F(RateDialog, WithoutAReviewManagerRatingStillMarksRatedAndCloses) {
    engine.Settings().SetInt("CurrentLevel", 2);
    ToMenu();
    // Taken away once the menu is up and before the rating, so the dialog opens as usual and only
    // the review request has nothing to go to.
    if (auto* controller = ads::LiveAdController())
        controller->iapInstance = nullptr;
    ASSERT_TRUE(Tap("RateDialog/Stars/3"));
    ASSERT_TRUE(Tap("RateDialog/Rate"));
    Run(1.0);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(engine.Settings().GetInt("RATE_KEY", 1), 0);
    EXPECT_EQ(reviews->ReviewsShown(), 0);
    EXPECT_EQ(engine.TimeScale(), 1.0);
}

TEST_F(RateDialog, OnIosTheSupportPanelHoldsTheGameWhileTheSystemSheetIsAskedFor) {
    // The settings are copied, changed in one field and applied as a whole before the menu loads,
    // since the platform decides which prompt is opened.
    platform::DeviceSettings ios = device.device.Settings();
    ios.platform = platform::RuntimePlatform::IOS;
    device.device.Apply(ios);
    engine.Settings().SetInt("CurrentLevel", 2);
    ToMenu();
    EXPECT_EQ(Dialog(), nullptr);  // no star dialog on iOS
    auto* support = engine.FindBehaviour<ads::IOSRateMenuSupportManager>();
    ASSERT_NE(support, nullptr);
    // The manager sits on the root of the panel, so removing that object removes the panel and its
    // behaviour together.
    EXPECT_EQ(&support->Object(), engine.FindByPath("RateSupportPanel"));
    EXPECT_EQ(engine.TimeScale(), 0.0);
    EXPECT_TRUE(engine.FindByPath("RateSupportPanel/Loading")->ActiveSelf());
    EXPECT_FALSE(engine.FindByPath("RateSupportPanel/Ok")->ActiveSelf());
    // A second raise while the panel is up opens nothing more.
    ads::LiveAdController()->PromptRateMenu(false);
    Frames(1);
    EXPECT_EQ(engine.FindBehaviours<ads::IOSRateMenuSupportManager>().size(), 1u);

    Run(1.0);
    EXPECT_EQ(reviews->ReviewsShown(), 1);
    EXPECT_FALSE(engine.FindByPath("RateSupportPanel/Loading")->ActiveSelf());
    ASSERT_TRUE(Tap("RateSupportPanel/Ok"));
    EXPECT_EQ(engine.TimeScale(), 1.0);
    Frames(1);
    EXPECT_EQ(engine.FindByPath("RateSupportPanel"), nullptr);
    EXPECT_EQ(engine.TimeScale(), 1.0);  // the panel's last frame does not stop time again
    // The sheet never says whether the player rated: the prompt stays due.
    EXPECT_EQ(engine.Settings().GetInt("RATE_KEY", 1), 1);
}

// CurrentLevel is not set here, so the menu raises no dialog of its own and what Dialog() finds
// comes from the two calls. With RATE_KEY at 0 even the argument "true" opens nothing; with 1 a
// call without arguments does.
TEST_F(RateDialog, TheConsoleCallHonoursRateKey) {
    ToMenu();
    engine.Settings().SetInt("RATE_KEY", 0);
    const std::vector<std::string> args = {"true"};
    ads::LiveAdController()->Invoke("PromptRateMenu", args);
    EXPECT_EQ(Dialog(), nullptr);
    engine.Settings().SetInt("RATE_KEY", 1);
    ads::LiveAdController()->Invoke("PromptRateMenu");
    EXPECT_NE(Dialog(), nullptr);
}

}  // namespace

namespace {

using IosRateSupport = testing_support::EngineFixture;

TEST_F(IosRateSupport, HoldsTimeShowsLoadingThenOkAndLetsTimeGoOnWhenOkIsTapped) {
    auto& panel = engine.CreateObject("Support");
    auto& loading = engine.CreateObject("Loading", &panel);
    auto& ok = engine.CreateObject("Ok", &panel);
    auto& support = panel.AddBehaviour<ads::IOSRateMenuSupportManager>();
    // The scene normally fills these two references. Here they must be set before the first frame,
    // which already shows one text and hides the other.
    support.txt_Loading = &loading;
    support.txt_Ok = &ok;
    Frames(1);
    EXPECT_EQ(engine.TimeScale(), 0.0);
    EXPECT_TRUE(loading.ActiveSelf());
    EXPECT_FALSE(ok.ActiveSelf());
    // The texts change places between half a second and one second. This wait goes on although the
    // time scale is 0.
    Run(0.5);
    EXPECT_TRUE(loading.ActiveSelf());
    Run(0.5);
    EXPECT_FALSE(loading.ActiveSelf());
    EXPECT_TRUE(ok.ActiveSelf());
    // Time is released from outside to show that the panel sets the scale back to 0 in its frames,
    // not just once at the start.
    engine.SetTimeScale(1.0);
    Frames(1);
    EXPECT_EQ(engine.TimeScale(), 0.0);  // held while the panel is up
    support.okButtonCLicked();
    EXPECT_EQ(engine.TimeScale(), 1.0);
    Frames(1);
    EXPECT_EQ(engine.FindByPath("Support"), nullptr);
    EXPECT_EQ(engine.TimeScale(), 1.0);
}

}  // namespace
