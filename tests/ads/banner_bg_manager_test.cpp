// Banner backgrounds: the position table, sizes from views and defaults, the textures drawn in
// the interface pass, and what happens without a safe-area provider.

#include <gtest/gtest.h>

#include "ads/banner_bg_manager.hpp"
#include "platform/packages/safe_area_helper.hpp"
#include "platform/services/remote_config_service.hpp"
#include "platform/ui/texture.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/support/ad_fixture.hpp"

namespace {

using ads::AdConstants;
using ads::BannerAdTypes;
using ads::BannerBgManager;
using ads::BannerPositionValues;
using platform::LogLevel;

class BannerBackgroundTest : public testing_support::AdFixture {
  protected:
    BannerBackgroundTest()
        : ui(engine.AddSystem<platform::UiSystem>(engine)),
          remote(engine.AddSystem<platform::RemoteConfigService>(engine)),
          safeArea(controllerObject.AddBehaviour<platform::SafeAreaHelper>()),
          background(controllerObject.AddBehaviour<BannerBgManager>()) {
        platform::Screen screen;
        screen.width = 1080;
        screen.height = 1920;
        screen.dpi = 440.0f;  // the SDK's 2.75 pixels a dp
        screen.safeArea = {0.0f, 66.0f, 1080.0f, 1788.0f};
        ui.SetScreen(screen);
        background.ScreenSafeArea = &safeArea;
        controller.showBannerBackground = true;
        controller.bannerBGScript = &background;
        controller.ANDROID_Banner = "banner-unit";
        controller.ANDROID_NativeBanner = "native-unit";
        remote.SetValue("BigBanner_Ad_Active", true);
        Frames(1);
        AdConstants::isInternetAvaialble = true;
    }

    std::vector<platform::DrawItem> Drawn(platform::DrawKind kind) {
        std::vector<platform::DrawItem> out;
        for (const auto& item : ui.LastDrawList())
            if (item.kind == kind)
                out.push_back(item);
        return out;
    }

    platform::UiSystem& ui;
    platform::RemoteConfigService& remote;
    platform::SafeAreaHelper& safeArea;
    BannerBgManager& background;
};

TEST_F(BannerBackgroundTest, PositionsFollowTheScreenAndTheSafeArea) {
    const platform::Texture texture(350, 70);  // a 320 x 50 banner's frame
    struct Case {
        int pos;
        BannerAdTypes type;
        bool smart;
        BannerPositionValues expected;
    };
    const Case cases[] = {
        {0, BannerAdTypes::BANNER, false, {365, 0, 695, 55}},
        {1, BannerAdTypes::BANNER, false, {365, 1850, 695, 1853}},
        {2, BannerAdTypes::BANNER, false, {0, 0, 330, 55}},
        {3, BannerAdTypes::BANNER, false, {730, 0, 733, 55}},
        // Above the gesture bar kept out of the safe area.
        {4, BannerAdTypes::BANNER, false, {0, 1784, 330, 1787}},
        {5, BannerAdTypes::BANNER, false, {730, 1850, 733, 1853}},
        {6, BannerAdTypes::BANNER, false, {365, 925, 695, 980}},
        {9, BannerAdTypes::BANNER, false, {0, 0, 0, 0}},
        {-1, BannerAdTypes::NATIVE, false, {0, 0, 0, 0}},
        {1, BannerAdTypes::BANNER, true, {365, 1850, 680, 1853}},
        {0, BannerAdTypes::BANNER, true, {365, 0, 680, 55}},
        {3, BannerAdTypes::BANNER, true, {730, 0, 733, 55}},
        {3, BannerAdTypes::ADAPTIVE, false, {0, 0, 733, 55}},
        {6, BannerAdTypes::NATIVE, false, {365, 925, 695, 980}},
    };
    for (const auto& c : cases) {
        controller.HasSmartbanner = c.smart;
        const auto got = background.GetBannerPosition(c.pos, texture, false, c.type);
        EXPECT_EQ(got, c.expected)
            << "pos " << c.pos << " type " << static_cast<int>(c.type) << " smart " << c.smart
            << ": " << got.posX << "," << got.posY << " " << got.labelX << "," << got.labelY;
    }
}

TEST_F(BannerBackgroundTest, ALoadedBannerIsFramedAndLabelledAtItsPosition) {
    controller.banner_Position = 1;
    controller.ShowBannerAd();
    Run(2.0);
    const auto textures = Drawn(platform::DrawKind::Texture);
    ASSERT_EQ(textures.size(), 1u);
    // 320 x 50 dp at 2.75 pixels a dp, grown by the frame.
    ASSERT_TRUE(textures[0].texture);
    EXPECT_EQ(textures[0].texture->Width(), 880 + 30);
    EXPECT_EQ(textures[0].texture->Height(), 137 + 20);
    const auto gui = ui.GetScreen().ToGui(textures[0].rect);
    EXPECT_FLOAT_EQ(gui.x, 540 - 455);
    EXPECT_FLOAT_EQ(gui.y, 1920 - 157);
    EXPECT_EQ(textures[0].texture->GetPixel(0, 0), background.bannerBorderColor);
    EXPECT_EQ(textures[0].texture->GetPixel(455, 78), background.BannerColor);
    const auto labels = Drawn(platform::DrawKind::Text);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "AD");
    EXPECT_TRUE(labels[0].bold);

    controller.HideBannerAd();
    Frames(1);
    EXPECT_TRUE(Drawn(platform::DrawKind::Texture).empty());
}

TEST_F(BannerBackgroundTest, TheAdaptiveFrameSpansTheScreenAndTheNativeOneItsRectangle) {
    controller.ShowAdaptiveBannerAd();
    controller.showNativeBannerAd();
    Run(2.0);
    const auto textures = Drawn(platform::DrawKind::Texture);
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_EQ(textures[0].texture->Width(), 1080);
    EXPECT_FLOAT_EQ(textures[0].rect.width, 1080.0f);
    EXPECT_EQ(textures[0].texture->GetPixel(1, 10), background.adaptiveColor);
    EXPECT_EQ(textures[0].texture->GetPixel(0, 10), background.adaptiveBorderColor);
    EXPECT_EQ(textures[1].texture->Width(), 825 + 30);
    EXPECT_EQ(textures[1].texture->Height(), 687 + 20);
}

TEST_F(BannerBackgroundTest, AViewWithoutASizeTakesTheDefaultSize) {
    controller.ShowBannerAd();
    auto view = controller.bannerView;
    view->Destroy();  // a destroyed view reports 0 x 0
    background.SetBannerSize(*view);
    EXPECT_FLOAT_EQ(background.bannerWidht, 290.0f * 2.75f);
    EXPECT_FLOAT_EQ(background.bannerHeight, 30.0f * 2.75f);
    background.SetNativeSize(*view);
    EXPECT_FLOAT_EQ(background.nativeWidht, 270.0f * 2.75f);
    EXPECT_FLOAT_EQ(background.nativeHeight, 230.0f * 2.75f);
}

TEST_F(BannerBackgroundTest, WithoutInternetButReachableOnlyTheDefaultFrameShows) {
    AdConstants::isInternetAvaialble = false;
    controller.ShowBannerAd();
    EXPECT_FALSE(controller.bannerView);
    Frames(1);
    ASSERT_EQ(Drawn(platform::DrawKind::Texture).size(), 1u);
    controller.DestroyBannerAd(BannerAdTypes::BANNER);  // no view: the frame still goes
    Frames(1);
    EXPECT_TRUE(Drawn(platform::DrawKind::Texture).empty());
}

TEST_F(BannerBackgroundTest, TexturesStayFewOverAHundredPausesAndResumes) {
    controller.ShowBannerAd();
    Run(2.0);
    std::size_t afterFirst = 0;
    for (int cycle = 0; cycle < 100; ++cycle) {
        // Pause: the native banner up, the standard one down; resume: the other way round.
        controller.showNativeBannerAd();
        controller.HideBannerAd();
        Frames(1);
        controller.ShowBannerAd();
        controller.hideNativeBannerAd();
        Frames(1);
        if (cycle == 0)
            afterFirst = ui.LiveTextures();
    }
    EXPECT_LE(ui.LiveTextures(), afterFirst);
    EXPECT_LE(ui.LiveTextures(), 3u);
}

TEST_F(BannerBackgroundTest, WithoutASafeAreaProviderThePassIsSkippedAndSaysSoOnce) {
    background.ScreenSafeArea = nullptr;
    controller.ShowBannerAd();
    Run(2.0);
    EXPECT_TRUE(Drawn(platform::DrawKind::Texture).empty());
    std::size_t lines = 0;
    for (const auto& line : log->Texts(LogLevel::Warning))
        lines += line.find("safe-area provider") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1u);
}

TEST_F(BannerBackgroundTest, BackgroundsOffDrawNothing) {
    controller.showBannerBackground = false;
    controller.ShowBannerAd();
    Run(2.0);
    EXPECT_TRUE(Drawn(platform::DrawKind::Texture).empty());
}

}  // namespace
