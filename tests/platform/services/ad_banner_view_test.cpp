// Banner views: sizes, loads, impressions when visible, hiding, clicks, superseded loads and
// destruction.

#include <gtest/gtest.h>

#include "tests/platform/services/ad_sdk_fixture.hpp"

namespace {

using namespace platform;
using ad_sdk_testing::AdSdkFixture;
using ad_sdk_testing::PredictableConfig;
using ad_sdk_testing::With;

using BannerViewTest = AdSdkFixture;

// The full width is 2400 / 2.75 = 872.7, cut to 872 whole dp. Converting back gives 872 * 2.75 =
// 2398 pixels, not 2400. Pixel sizes are not rounded: a height of 50 dp is 137.5 pixels. The two
// anchored sizes of width 400 differ in height by orientation alone.
TEST_F(BannerViewTest, SizesResolveToTheScreenAndConvertToPixels) {
    MakeSdk();  // the default screen: 2400 x 1080 pixels at 2.75 pixels a dp, 872 dp wide
    struct Case {
        AdSize size;
        int width;
        int height;
    };
    const Case cases[] = {
        {AdSize::Banner(), 320, 50},
        {AdSize::MediumRectangle(), 300, 250},
        {AdSize::LandscapeAnchoredAdaptive(AdSize::kFullWidth), 872, 58},
        {AdSize::LandscapeAnchoredAdaptive(400), 400, 32},
        {AdSize::PortraitAnchoredAdaptive(400), 400, 63},
    };
    for (const auto& c : cases) {
        auto view = sdk->CreateBannerView("b", c.size, AdPosition::Bottom);
        EXPECT_EQ(view->GetSize().width, c.width) << c.size.ToString();
        EXPECT_EQ(view->GetSize().height, c.height) << c.size.ToString();
        EXPECT_FLOAT_EQ(view->GetWidthInPixels(), c.width * 2.75f);
        EXPECT_FLOAT_EQ(view->GetHeightInPixels(), c.height * 2.75f);
        view->Destroy();
        // A destroyed view takes up no room, so its height is 0 instead of the last one it had.
        EXPECT_EQ(view->GetHeightInPixels(), 0.0f);
    }
}

TEST_F(BannerViewTest, AVisibleViewLoadsThenRecordsOneImpressionAndEarns) {
    MakeSdk();
    auto view = sdk->CreateBannerView("b", AdSize::Banner(), AdPosition::Top);
    Listen(*view);
    EXPECT_TRUE(view->IsVisible());
    EXPECT_FALSE(view->IsLoaded());
    view->LoadAd({});
    Run(1.0);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"loaded", "impression", "paid"}));
    EXPECT_TRUE(view->IsLoaded());
    ASSERT_TRUE(view->GetResponseInfo());
    // Hiding and showing changes visibility but not the ad. An impression belongs to the ad, so
    // the three events stay three.
    view->Hide();
    view->Show();
    Run(1.0);
    EXPECT_EQ(recorder.Size(), 3u);  // the same ad: no second impression
}

TEST_F(BannerViewTest, AHiddenViewRecordsItsImpressionWhenShown) {
    MakeSdk();
    auto view = sdk->CreateBannerView("b", AdSize::Banner(), AdPosition::Top);
    Listen(*view);
    // Hidden before the load, so the ad arrives unseen: the load is reported at once, while the
    // impression and the payment that goes with it wait for Show.
    view->Hide();
    view->LoadAd({});
    Run(1.0);
    EXPECT_EQ(recorder.Events(), std::vector<std::string>{"loaded"});
    view->Show();
    Run(1.0);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"loaded", "impression", "paid"}));
}

TEST_F(BannerViewTest, NoFillIsAFailedLoad) {
    MakeSdk();
    // Fill is switched off for the banner format before loading, so the request is answered with
    // an error. The view reports that through its failure event and stays unloaded.
    sdk->SetFill(AdFormat::Banner, false);
    auto view = sdk->CreateBannerView("b", AdSize::Banner(), AdPosition::Top);
    Listen(*view);
    view->LoadAd({});
    Run(1.0);
    EXPECT_EQ(recorder.Events(), std::vector<std::string>{"load failed: No ad to show."});
    EXPECT_FALSE(view->IsLoaded());
}

TEST_F(BannerViewTest, ASecondLoadSupersedesOneUnderWay) {
    MakeSdk();
    auto view = sdk->CreateBannerView("b", AdSize::Banner(), AdPosition::Top);
    // Listens for loads alone, so the list counts finished loads without impressions or payments
    // among them.
    view->SetOnLoaded(recorder.Note("loaded"));
    view->LoadAd({});
    // Short enough that the first load is still under way when the second begins. The first is
    // then dropped without an event: two requests are counted but one fill.
    Run(0.25);
    view->LoadAd({});
    Run(2.0);
    EXPECT_EQ(recorder.Events(), std::vector<std::string>{"loaded"});
    EXPECT_EQ(sdk->Counts(AdFormat::Banner).requests, 2);
    EXPECT_EQ(sdk->Counts(AdFormat::Banner).fills, 1);
}

TEST_F(BannerViewTest, AnAdLoadedOverAnotherRecordsItsOwnImpression) {
    // With no latency the first ad is filled within a single frame, which leaves a gap before its
    // impression in which to load again.
    MakeSdk(With(PredictableConfig(), {{"ads", {{"banner", {{"latency", 0.0}}}}}}));
    auto view = sdk->CreateBannerView("b", AdSize::Banner(), AdPosition::Top);
    Listen(*view);
    view->LoadAd({});
    Frames(1);  // filled; its impression is still to come
    view->LoadAd({});
    Run(1.0);
    // Both loads completed, so both are reported. The first ad was replaced before its impression
    // was recorded, so the single impression and payment belong to the second.
    EXPECT_EQ(recorder.Events(),
              (std::vector<std::string>{"loaded", "loaded", "impression", "paid"}));
}

TEST_F(BannerViewTest, AClickOpensTheLandingPageAndComesBack) {
    // Overrides one setting on top of the predictable ones, so that a click is certain to follow
    // the impression. The long run leaves time for the landing page to open and close again.
    MakeSdk(With(PredictableConfig(), {{"ads", {{"banner", {{"click", 1.0}}}}}}));
    auto view = sdk->CreateBannerView("b", AdSize::Banner(), AdPosition::Top);
    Listen(*view);
    view->LoadAd({});
    Run(10.0);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"loaded", "impression", "paid",
                                                           "clicked", "opened", "closed"}));
}

TEST_F(BannerViewTest, ADestroyedViewHearsNothing) {
    MakeSdk();
    auto view = sdk->CreateBannerView("b", AdSize::Banner(), AdPosition::Top);
    Listen(*view);
    view->LoadAd({});
    // The load is still under way when the view is destroyed, and its result must not reach the
    // listeners afterwards.
    Run(0.25);
    view->Destroy();
    Run(2.0);
    EXPECT_EQ(recorder.Size(), 0u);
    EXPECT_TRUE(view->IsDestroyed());
    EXPECT_FALSE(view->IsVisible());
    view->LoadAd({});  // harmless
    view->Show();
    Run(1.0);
    EXPECT_EQ(recorder.Size(), 0u);
}

TEST_F(BannerViewTest, PositionsAreKept) {
    MakeSdk();
    auto view = sdk->CreateBannerView("b", AdSize::Banner(), AdPosition::BottomLeft);
    EXPECT_EQ(view->GetPosition(), AdPosition::BottomLeft);
    view->SetPosition(AdPosition::Center);
    EXPECT_EQ(view->GetPosition(), AdPosition::Center);
    // Giving coordinates replaces the named anchor, and the view then reports its position as
    // Custom.
    view->SetPosition(10, 20);
    EXPECT_EQ(view->GetPosition(), AdPosition::Custom);
}

TEST_F(BannerViewTest, TheScreenRectangleIsAnchoredInsideTheSafeArea) {
    platform::AdSdkDefinition definition;
    definition.config = platform::AdSdkConfig::FromJson(ad_sdk_testing::PredictableConfig());
    // The screen is 1080 x 1920 pixels at 2 pixels a dp, with 60 pixels kept free at the top and
    // 40 at the bottom. It is set here because the default screen would give other numbers.
    definition.screen = {1080, 1920, 2.0, 0.0, 60.0, 0.0, 40.0};
    sdk = std::make_unique<platform::AdSdk>(engine, definition);
    struct Case {
        AdPosition position;
        platform::BannerScreenRect expected;
    };
    // A banner of 320 x 50 dp is 640 x 100 pixels. Centred, x = (1080 - 640) / 2 = 220; at the
    // right, 1080 - 640 = 440. At the bottom, y = 1920 - 40 - 100 = 1780. Center uses the whole
    // height, (1920 - 100) / 2 = 910, and not the part between the insets, which would give 920.
    const Case cases[] = {
        {AdPosition::Top, {220, 60, 640, 100}},
        {AdPosition::Bottom, {220, 1780, 640, 100}},
        {AdPosition::TopLeft, {0, 60, 640, 100}},
        {AdPosition::TopRight, {440, 60, 640, 100}},
        {AdPosition::BottomLeft, {0, 1780, 640, 100}},
        {AdPosition::BottomRight, {440, 1780, 640, 100}},
        {AdPosition::Center, {220, 910, 640, 100}},
    };
    for (const auto& c : cases) {
        auto view = sdk->CreateBannerView("b", AdSize::Banner(), c.position);
        EXPECT_EQ(view->ScreenRect(), c.expected) << static_cast<int>(c.position);
    }
    auto custom = sdk->CreateBannerView("b", AdSize::MediumRectangle(), AdPosition::Top);
    // The coordinates are in dp from the corner of the screen: 10 and 20 become 20 and 40 pixels.
    // The top inset of 60 is not added and does not push the view down.
    custom->SetPosition(10, 20);
    EXPECT_EQ(custom->ScreenRect(), (platform::BannerScreenRect{20, 40, 600, 500}));
    custom->Destroy();
    EXPECT_EQ(custom->ScreenRect(), std::nullopt);
}

}  // namespace
