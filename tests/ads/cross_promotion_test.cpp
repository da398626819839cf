// The house cross-promotion: the manager's rotation shared with the widgets, the dialog's
// modes and its single close, a scene load under an open dialog, and the fallback from missing
// full-screen ads.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ad_types.hpp"
#include "tests/ads/cross_promotion_fixture.hpp"

namespace {

using ads::AdType;
using testing::ElementsAre;
using Strings = std::vector<std::string>;

class CrossPromotionTest : public testing_support::CrossPromotionFixture {
  protected:
    // A picture widget in list mode, started (it takes its first turn as it starts).
    ads::AdWidget& StartWidget() {
        // Only renderImage is set; the logo, the download button and the tap area are left out, so
        // the widget also has to work without them.
        auto& object = engine.CreateObject("Widget");
        auto& widget = object.AddBehaviour<ads::AdWidget>();
        widget.renderImage =
            &engine.CreateObject("Picture", &object).AddBehaviour<platform::Image>();
        Frames(1);
        return widget;
    }
    std::string WidgetPicture(const ads::AdWidget& widget) const {
        return widget.renderImage ? widget.renderImage->sprite : "";
    }
    // Closes through CloseAd itself and so passes by the buttons. The frame lets the removal take
    // effect before the caller looks again. A failed assertion here leaves only this helper, and
    // the test goes on.
    void Close() {
        ASSERT_TRUE(Dialog());
        Dialog()->CloseAd();
        Frames(1);
    }
};

TEST_F(CrossPromotionTest, TheDialogAndTheWidgetsTakeTurnsFromOneIndex) {
    // The dialog reads the index and then moves it on; a widget moves it on and then reads, so
    // each moves the other's next card on by one.
    enum class Step { Dialog, DialogWhileOpen, Widget };
    struct Row {
        Step step;
        std::string shows;
    };
    // With three cards the index runs as follows: the dialogs read 0, 1, 2 and 0, which leaves 1.
    // The widget moves it to 2 and shows Charlie, the dialog reads the same 2 and leaves 0, and
    // the widget then goes to 1 and 2. The last dialog reads 2 once more. The request made while a
    // dialog is open moves nothing.
    const Row rows[] = {
        {Step::Dialog, "Alpha"},   {Step::DialogWhileOpen, "Alpha"}, {Step::Dialog, "Bravo"},
        {Step::Dialog, "Charlie"}, {Step::Dialog, "Alpha"},          {Step::Widget, "CharliePromo"},
        {Step::Dialog, "Charlie"}, {Step::Widget, "BravoPromo"},     {Step::Widget, "CharliePromo"},
        {Step::Dialog, "Charlie"},
    };
    ads::AdWidget* widget = nullptr;
    for (const Row& row : rows) {
        switch (row.step) {
            case Step::Dialog:
                // An open dialog has to go first; otherwise the request would be treated like the
                // DialogWhileOpen step and show no new card.
                if (Dialog())
                    Close();
                controller.ShowCrossPromo(false);
                EXPECT_EQ(ShownTitle(), row.shows);
                break;
            case Step::DialogWhileOpen:
                // Asks for a rewarded promotion on purpose: the plain dialog that is already open
                // must keep both its card and its mode.
                controller.ShowCrossPromo(true);
                EXPECT_EQ(ShownTitle(), row.shows);
                EXPECT_FALSE(Dialog()->IsRewarded());
                break;
            case Step::Widget:
                if (!widget) {
                    // Starting takes the first turn, from the dialog's last card.
                    widget = &StartWidget();
                } else {
                    widget->CreateNewAdWidget();
                }
                EXPECT_EQ(WidgetPicture(*widget), row.shows);
                break;
        }
    }
    // One report per dialog opened; the request made while one was open reported nothing.
    EXPECT_EQ(Reports().size(), 6u);
}

// The index falls back to 0 and is not reduced by the size of the list: 7 modulo 3 would be 1 and
// show Bravo. After Alpha is read the index is 1.
TEST_F(CrossPromotionTest, AnIndexPastTheEndOfTheListReadsTheFirstCard) {
    ads::CrossPromoManager::seq_CrossPromo = 7;
    controller.ShowCrossPromo(false);
    EXPECT_EQ(ShownTitle(), "Alpha");
    EXPECT_EQ(ads::CrossPromoManager::seq_CrossPromo, 1);
}

// The controller's cur_AdType tells which close event the promotion stands in for. STATIC raises
// the static one and INTERSTITIAL the video one, while OPEN_AD raises neither, and no row grants a
// reward.
TEST_F(CrossPromotionTest, APlainPromotionRaisesTheCloseOfTheAdItStandsFor) {
    struct Row {
        AdType replaced;
        int staticClosed;
        int videoClosed;
    };
    for (const Row row :
         {Row{AdType::STATIC, 1, 0}, Row{AdType::INTERSTITIAL, 0, 1}, Row{AdType::OPEN_AD, 0, 0}}) {
        SCOPED_TRACE(ads::Name(row.replaced));
        // The counters add up over the rows, so they start again at zero for each.
        staticClosed = videoClosed = 0;
        controller.cur_AdType = row.replaced;
        controller.ShowCrossPromo(false);
        EXPECT_TRUE(ads::AdConstants::IsAdWasShowing);
        EXPECT_FALSE(Control("RewardTimer").ActiveSelf());
        EXPECT_TRUE(Press("Cross"));
        Frames(1);
        EXPECT_FALSE(Dialog());
        EXPECT_EQ(staticClosed, row.staticClosed);
        EXPECT_EQ(videoClosed, row.videoClosed);
        EXPECT_EQ(rewards, 0);
    }
}

// The count shows 5 down to 0, a second for each, and "0s" is held for its full second as well, so
// closing becomes possible after six seconds and not five. Until then both crosses refuse the tap,
// the Cross image is at half alpha and its label is hidden.
TEST_F(CrossPromotionTest, ARewardedPromotionCountsDownInRealTimeBeforeItCanBeClosed) {
    engine.SetTimeScale(0.0);  // a paused game does not hold the count-down up
    controller.ShowCrossPromo(true);
    EXPECT_THAT(Reports(), ElementsAre("CP_REWARD"));
    auto& timer = *Control("RewardTimer").GetBehaviour<platform::Text>();
    Strings texts;
    for (int second = 0; second < 6; ++second) {
        EXPECT_TRUE(timer.Object().ActiveSelf());
        EXPECT_TRUE(Control("Gift").ActiveSelf());
        EXPECT_FALSE(Control("Cross/Label").ActiveSelf());
        EXPECT_FLOAT_EQ(Control("Cross").GetBehaviour<platform::Image>()->color.a, 0.5f);
        texts.push_back(timer.text);
        EXPECT_FALSE(Press("Cross"));
        EXPECT_FALSE(Press("MenuCross"));
        Run(1.0);
    }
    EXPECT_THAT(texts, ElementsAre("REWARD IN 5s", "REWARD IN 4s", "REWARD IN 3s", "REWARD IN 2s",
                                   "REWARD IN 1s", "REWARD IN 0s"));
    EXPECT_FALSE(timer.Object().ActiveSelf());
    EXPECT_FALSE(Control("Gift").ActiveSelf());
    EXPECT_TRUE(Control("Cross/Label").ActiveSelf());
    EXPECT_FLOAT_EQ(Control("Cross").GetBehaviour<platform::Image>()->color.a, 1.0f);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(Press("Cross"));
    Frames(1);
    EXPECT_EQ(rewards, 1);
    // A rewarded promotion raises the reward event in place of the two close events, so code
    // waiting for an ad to close hears nothing from those.
    EXPECT_EQ(videoClosed + staticClosed, 0);
    EXPECT_FALSE(Dialog());
}

// Three closes arrive in one frame: Cross, MenuCross and a direct call. The reward must be granted
// on the first alone, including when no manager instance exists to take the dialog down.
TEST_F(CrossPromotionTest, ARewardedPromotionGrantsOnceWhateverClosesIt) {
    struct Row {
        const char* name;
        bool managerGone;
    };
    for (const Row row :
         {Row{"both crosses in one frame", false}, Row{"both crosses, no manager", true}}) {
        SCOPED_TRACE(row.name);
        rewards = 0;
        ads::CrossPromoManager::instance = &manager;
        controller.ShowCrossPromo(true);
        auto* dialog = Dialog();
        ASSERT_TRUE(dialog);
        // Just past the six seconds of the count-down, so the crosses are open to taps.
        Run(6.1);
        if (row.managerGone)
            ads::CrossPromoManager::instance = nullptr;
        EXPECT_TRUE(Press("Cross"));
        // The second cross no longer answers a tap on a dialog on its way out; a call by name
        // still reaches the dialog within the frame.
        Press("MenuCross");
        // The pointer was taken before the closing and is valid only until the next frame carries
        // out the removal, so this call has to stay ahead of Frames.
        dialog->CloseAd();
        Frames(1);
        EXPECT_EQ(rewards, 1);
        // The dialog went with or without a manager to remove it.
        EXPECT_FALSE(engine.FindByPath("Promotion"));
        // Leaves the handle empty for the next row, since in the row without a manager instance
        // the dialog goes without the manager's help.
        manager.CPObbject = nullptr;
    }
}

// The scene load destroys the dialog without a call to CloseAd. The manager's handle must read as
// empty afterwards, or the next request would be taken for one made while a dialog is open. The
// first card has used its turn, so Bravo follows.
TEST_F(CrossPromotionTest, ADialogTakenByASceneLoadCountsAsClosed) {
    engine.RegisterScene("Elsewhere", [](platform::Engine&) {});
    controller.ShowCrossPromo(true);
    ASSERT_TRUE(Dialog());
    ASSERT_TRUE(engine.LoadSceneNow("Elsewhere"));
    EXPECT_FALSE(manager.CPObbject);
    EXPECT_FALSE(engine.FindByPath("Promotion"));
    // The count-down went with it: nothing was granted.
    Run(7.0);
    EXPECT_EQ(rewards, 0);
    controller.ShowCrossPromo(false);
    EXPECT_EQ(ShownTitle(), "Bravo");
    EXPECT_THAT(Reports(), ElementsAre("CP_REWARD", "CP_INTERSTITIAL"));
}

// The interstitial has nothing loaded, so ShowAd opens a plain promotion in its place, and closing
// that one raises the video close event exactly once.
TEST_F(CrossPromotionTest, MissingAdsFallBackToAPromotionOnlyOnline) {
    controller.canShowAds = true;
    controller.ShowAd(AdType::INTERSTITIAL);  // nothing loaded
    ASSERT_TRUE(Dialog());
    EXPECT_FALSE(Dialog()->IsRewarded());
    Close();
    EXPECT_EQ(videoClosed, 1);
    // A missing rewarded ad: the rewarded flow asks the controller for a rewarded promotion.
    controller.ShowCrossPromo(true);
    ASSERT_TRUE(Dialog());
    EXPECT_TRUE(Dialog()->IsRewarded());
    // Card 0 went to the plain promotion, so the rewarded one got card 1; its mode is also found
    // on the card in the manager's list.
    EXPECT_TRUE(manager.crossPromos[1]->isRewarded);
    Run(6.1);
    Close();
    EXPECT_EQ(rewards, 1);
    EXPECT_THAT(Reports(), ElementsAre("CP_INTERSTITIAL", "CP_REWARD"));

    // Offline, both requests stop before anything is opened or reported, which is why the count of
    // reports stays at two.
    device.device.SetOnline(false);
    controller.ShowAd(AdType::INTERSTITIAL);
    controller.ShowCrossPromo(true);
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(Reports().size(), 2u);
}

// The empty slot at index 0 and then the missing template for card 1 each use up a turn, taking
// the index to 1 and then to 2. One bad card therefore cannot hold up those behind it.
TEST_F(CrossPromotionTest, WhatCannotBeShownIsLoggedAndTheRotationMovesOn) {
    // An empty slot is reported and shows nothing; a missing template shows nothing either.
    manager.crossPromos[0] = nullptr;
    controller.ShowCrossPromo(false);
    EXPECT_FALSE(manager.CPObbject);
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "promotion 0 has no card"));
    EXPECT_EQ(ads::CrossPromoManager::seq_CrossPromo, 1);

    // Replaces the whole resource store with an empty one and so drops the dialog template
    // registered by the fixture.
    engine.GetResources() = platform::Resources{};
    controller.ShowCrossPromo(false);
    EXPECT_FALSE(manager.CPObbject);
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "no template named"));
    EXPECT_EQ(engine.FaultCount(), 0u);
    EXPECT_EQ(ads::CrossPromoManager::seq_CrossPromo, 2);
    // Both failed attempts are in the list, so a report stands for a promotion asked for from a
    // list with entries, not for one seen by the player.
    EXPECT_THAT(Reports(), ElementsAre("CP_INTERSTITIAL", "CP_INTERSTITIAL"));

    // With no entries at all the request ends earlier still, and no third report is made.
    manager.crossPromos.clear();
    controller.ShowCrossPromo(false);
    EXPECT_EQ(Reports().size(), 2u);
}

// A card without a background sprite shows its promotion sprite there. The package name is encoded
// before it joins the address: the space becomes %20, & becomes %26 and = becomes %3D, so the
// whole text stays inside the id parameter and does not start another one.
TEST_F(CrossPromotionTest, TheDialogShowsTheCardAndOpensItsStorePage) {
    manager.crossPromos[0]->sprite_BG.clear();
    manager.crossPromos[0]->bundle_Id = "com.example.alpha game&x=1";
    controller.ShowCrossPromo(false);
    EXPECT_EQ(Control("Background").GetBehaviour<platform::Image>()->sprite, "AlphaPromo");
    EXPECT_EQ(Control("Picture").GetBehaviour<platform::Image>()->sprite, "AlphaPromo");
    EXPECT_EQ(Control("Icon").GetBehaviour<platform::Image>()->sprite, "AlphaIcon");
    EXPECT_TRUE(Press("Get"));
    EXPECT_THAT(Opened(), ElementsAre("https://play.google.com/store/apps/details?id=com.example."
                                      "alpha%20game%26x%3D1"));
    // The dialog stays, and the store page grants and reports nothing.
    EXPECT_TRUE(Dialog());
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(CrossPromotionTest, TheDialogSitsBesideANativeBannerInACornerOfALandscapeLeftScreen) {
    struct Row {
        platform::ScreenOrientation orientation;
        int bannerAt;
        glm::vec2 anchor;
        glm::vec2 position;
        bool hidesTheBanner;
    };
    // In LandscapeLeft a banner at 4 puts the panel against the right edge, 60 units inwards, and
    // a banner at 5 does the same at the left edge. With any other row's pairing the panel is
    // centred, and the dialog also subscribes a handler that hides the banner. Portrait with 4
    // shows that the banner's place alone does not decide.
    const Row rows[] = {
        {platform::ScreenOrientation::LandscapeLeft, 4, {1.0f, 0.5f}, {-60.0f, 0.0f}, false},
        {platform::ScreenOrientation::LandscapeLeft, 5, {0.0f, 0.5f}, {60.0f, 0.0f}, false},
        {platform::ScreenOrientation::LandscapeLeft, 0, {0.5f, 0.5f}, {0.0f, 0.0f}, true},
        {platform::ScreenOrientation::Portrait, 4, {0.5f, 0.5f}, {0.0f, 0.0f}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bannerAt);
        auto settings = device.device.Settings();
        settings.orientation = row.orientation;
        device.device.Apply(settings);
        controller.nativebannerPosition = row.bannerAt;
        controller.ShowCrossPromo(false);
        const auto& panel = *Dialog()->crossPromoObj.Get();
        EXPECT_EQ(panel.anchorMin, row.anchor);
        EXPECT_EQ(panel.pivot, row.anchor);
        EXPECT_EQ(panel.anchoredPosition, row.position);
        EXPECT_TRUE(panel.Object().ActiveSelf());
        EXPECT_EQ(ads::AdController::nativeBannerShowMethod.Contains(Dialog(), "HideNativeBanner"),
                  row.hidesTheBanner);
        // Kept from before the closing, when Dialog() can still supply it. Afterwards it serves as
        // the owner to look up: a subscription left behind would refer to a dialog that is gone.
        auto* dialog = Dialog();
        Close();
        EXPECT_FALSE(
            ads::AdController::nativeBannerShowMethod.Contains(dialog, "HideNativeBanner"));
    }
}

}  // namespace
