/*
 * Polls the ad SDK once a frame and makes a page that covers the game match what it reports. Place
 * builds the page hidden and hands the screen references to its parts. From then on OnAfterFrame
 * is what shows, fills and hides them, working afresh from the SDK's state each time. A tap on the
 * close button only passes the wish to the SDK; the page goes once a poll finds no ad on screen.
 */
#include "app/ad_screen.hpp"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "content/ui_parts.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/services/ad_sdk.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget.hpp"

namespace app {

namespace {

std::string LabelOf(platform::AdFormat format) {
    switch (format) {
        case platform::AdFormat::Interstitial:
            return "Test ad: interstitial";
        case platform::AdFormat::Rewarded:
            return "Test ad: rewarded video";
        case platform::AdFormat::RewardedInterstitial:
            return "Test ad: rewarded interstitial";
        case platform::AdFormat::AppOpen:
            return "Test ad: app open";
        case platform::AdFormat::Banner:
            break;
    }
    return "Test ad";
}

}  // namespace

AdScreen& AdScreen::Place(platform::Engine& engine) {
    auto& root = engine.CreateObject("AdScreen");
    engine.KeepAcrossScenes(root);
    auto& ad = engine.CreateObject("Ad", &root);
    // Hidden until a poll finds an ad. The polling behaviour sits on the root instead, so hiding
    // the page leaves its object active.
    ad.SetActive(false);
    auto& canvas = ad.AddBehaviour<platform::Canvas>();
    canvas.sortOrder = kSortOrder;
    canvas.referenceResolution = {1920.0f, 1080.0f};
    canvas.matchWidthOrHeight = 0.5f;
    auto& page = ad.AddBehaviour<platform::Panel>();
    page.color = platform::Color{0.09f, 0.09f, 0.13f, 1.0f};
    page.sprite.clear();
    auto& label = content::MakeLabel(engine, ad, "Label", "Test ad", {0.5f, 0.5f}, {0.0f, 0.0f},
                                     {1200.0f, 160.0f}, 72);
    auto& reward = content::MakeLabel(engine, ad, "Reward", "", {0.5f, 0.5f}, {0.0f, -160.0f},
                                      {1200.0f, 100.0f}, 48);
    reward.SetActive(false);
    auto& close = content::MakeButton(engine, ad, "Close", "Close X", {1.0f, 1.0f},
                                      {-150.0f, -90.0f}, {220.0f, 100.0f});
    close.Object().SetActive(false);

    auto& screen = root.AddBehaviour<AdScreen>();
    screen.ad_ = &ad;
    screen.close_ = &close.Object();
    screen.label_ = label.GetBehaviour<platform::Text>();
    screen.reward_ = reward.GetBehaviour<platform::Text>();
    // The listener refers to the screen, so the screen itself owns the connection.
    screen.onClose_ = close.onClick.AddListener([&screen] { screen.CloseTapped(); });
    return screen;
}

void AdScreen::OnAfterFrame() {
    if (!sdk_)
        sdk_ = GetEngine().GetSystem<platform::AdSdk>();
    const auto* sdk = sdk_;
    // Empty both without an SDK and without an open ad, so either case hides the page below.
    const auto onScreen = sdk ? sdk->FullScreenAdOnScreen() : std::nullopt;
    auto* ad = ad_.Get();
    auto* close = close_.Get();
    if (!ad || !close)
        return;
    if (onScreen) {
        if (auto* label = label_.Get())
            if (label->text != LabelOf(onScreen->format))
                label->SetText(LabelOf(onScreen->format));
    }
    if (auto* reward = reward_.Get()) {
        // Also empty for an open ad that reports no time to a reward, which keeps the line hidden.
        const auto left = onScreen ? onScreen->secondsToReward : std::nullopt;
        if (reward->Object().ActiveSelf() != left.has_value())
            reward->Object().SetActive(left.has_value());
        if (left) {
            // Rounded up, so 11.2 reads 12 and 0.3 reads 1: the count never shows 0 while time is
            // left.
            const std::string text =
                *left > 0.0 ? fmt::format("Reward in {} s", static_cast<int>(std::ceil(*left)))
                            : std::string(kRewardEarned);
            if (reward->text != text)
                reward->SetText(text);
        }
    }
    // Switched after the texts are set, so the page never comes up with the previous ad's label.
    if (ad->ActiveSelf() != onScreen.has_value())
        ad->SetActive(onScreen.has_value());
    const bool closable = onScreen && onScreen->closable;
    if (close->ActiveSelf() != closable)
        close->SetActive(closable);
}

void AdScreen::CloseTapped() {
    if (auto* sdk = GetEngine().GetSystem<platform::AdSdk>())
        sdk->CloseFullScreenAd();
}

}  // namespace app
