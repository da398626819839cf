/*
 * Fills and places a promotion's dialog, then sees it through to a single close. SetCrossPromotion
 * comes first: it copies what later steps need from the card, picks the position from the screen
 * orientation and the native banner's place, and either opens the cross at once or starts the
 * count-down that opens it later. A press on the cross reaches CloseAd, which removes the dialog
 * and then tells the live ad controller, by a reward or a close event. OnDisable ends the
 * subscription that keeps the native banner hidden.
 */
#include "ads/cross_promotion_dialog.hpp"

#include <utility>

#include "ads/ad_constants.hpp"
#include "ads/ad_controller.hpp"
#include "ads/cross_promo_manager.hpp"
#include "ads/shown_parts.hpp"
#include "platform/device/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget.hpp"

namespace ads {

namespace {

// The SDK's anchors of the native banner that leave room for the dialog beside them.
constexpr int kBottomLeft = 4;
constexpr int kBottomRight = 5;
constexpr float kSideInset = 60.0f;

// A reference that yields nothing is skipped, here and in the helpers below, so one absent part
// does not stop the rest of the dialog from being filled.
void SetPressable(const platform::Ref<platform::Button>& ref, bool pressable) {
    if (auto* button = ref.Get())
        button->interactable = pressable;
}

void SetAlpha(const platform::Ref<platform::Image>& ref, float alpha) {
    if (auto* image = ref.Get())
        image->color = image->color.WithAlpha(alpha);
}

void Show(const platform::Ref<platform::Image>& ref, const std::string& sprite) {
    if (auto* image = ref.Get())
        image->sprite = sprite;
}

void Say(const platform::Ref<platform::Text>& ref, std::string text) {
    if (auto* label = ref.Get())
        label->SetText(std::move(text));
}

platform::ScreenOrientation OrientationOf(const platform::Engine& engine) {
    // The device's orientation comes first; the screen's is used when the engine has no device
    // system.
    if (const auto* device = engine.GetSystem<platform::Device>())
        return device->Orientation();
    return platform::Widget::CurrentScreen(engine).orientation;
}

}  // namespace

CrossPromotionDialog::CrossPromotionDialog() {
    RegisterField("crossPromoObj", &CrossPromotionDialog::crossPromoObj);
    RegisterField("btn_Get", &CrossPromotionDialog::btn_Get);
    RegisterField("btn_Cross", &CrossPromotionDialog::btn_Cross);
    RegisterField("btn_cross_Menu", &CrossPromotionDialog::btn_cross_Menu);
    RegisterField("giftIcon", &CrossPromotionDialog::giftIcon);
    RegisterField("storePagePrefix", &CrossPromotionDialog::storePagePrefix);
    RegisterOperation("StartRewarded", &CrossPromotionDialog::StartRewarded);
    RegisterOperation("GetGame", &CrossPromotionDialog::GetGame);
    RegisterOperation("CloseAd", &CrossPromotionDialog::CloseAd);
    RegisterOperation("HideNativeBanner", &CrossPromotionDialog::HideNativeBanner);
}

std::string CrossPromotionDialog::CountDownText(int secondsLeft) {
    return "REWARD IN " + std::to_string(secondsLeft) + "s";
}

void CrossPromotionDialog::SetCrossPromotion(const CrossPromoCreater& card) {
    // Placement: beside a native banner at the bottom corner of a landscape-left screen, else
    // centred with the native banner kept hidden while it is open.
    AdController* controller = LiveAdController();
    const bool landscapeLeft =
        OrientationOf(GetEngine()) == platform::ScreenOrientation::LandscapeLeft;
    // -1 matches neither corner, so without a controller the dialog is centred.
    const int bannerAt = controller ? controller->nativebannerPosition : -1;
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 position{0.0f, 0.0f};
    // The dialog takes the side opposite the banner: a banner at the bottom left gives anchor x 1
    // and offset -60, which moves the dialog inwards from the right edge.
    if (landscapeLeft && bannerAt == kBottomLeft) {
        anchor = {1.0f, 0.5f};
        position = {-kSideInset, 0.0f};
    } else if (landscapeLeft && bannerAt == kBottomRight) {
        anchor = {0.0f, 0.5f};
        position = {kSideInset, 0.0f};
    } else {
        // Hiding it once is not enough, as the banner may be shown again while the dialog is open;
        // the subscription repeats the hiding each time that event is raised.
        HideNativeBanner();
        if (controller)
            AdController::nativeBannerShowMethod.Subscribe(this, "HideNativeBanner",
                                                           [this] { HideNativeBanner(); });
    }
    if (auto* panel = crossPromoObj.Get()) {
        panel->anchorMin = anchor;
        panel->anchorMax = anchor;
        panel->pivot = anchor;
        panel->anchoredPosition = position;
        panel->Object().SetActive(true);
    }
    AdConstants::IsAdWasShowing = true;

    // A card without a background picture uses its promotion picture in both places.
    Show(crossPromoBG, card.sprite_BG.empty() ? card.sprite_Promo : card.sprite_BG);
    Show(img_Icon, card.sprite_Icon);
    Show(img_BG, card.sprite_Promo);
    Say(txt_Title, card.game_Title);
    Say(txt_Discription, card.game_Discription);
    bundleId = card.bundle_Id;
    appID = card.ios_GameID;
    isRewarded = card.isRewarded;

    if (auto* get = btn_Get.Get()) {
        // Clearing first keeps one press to one call, whatever listeners the button had before.
        get->onClick.RemoveAllListeners();
        getPressed_ = get->onClick.AddListener([this] { GetGame(); });
    }
    if (auto* cross = btn_Cross.Get()) {
        cross->onClick.RemoveAllListeners();
        crossPressed_ = cross->onClick.AddListener([this] { CloseAd(); });
    }

    // The count-down sets these same parts itself, so the plain set-up below must not run as well:
    // it would make the cross pressable before the time is up.
    if (isRewarded) {
        StartRewarded();
        return;
    }
    SetShown(rewardedTimer, false);
    SetPressable(btn_cross_Menu, true);
    SetShown(giftIcon, false);
    SetPressable(btn_Cross, true);
    SetShown(btn_Cross, true);
    SetShown(closeText, true);
}

void CrossPromotionDialog::StartRewarded() {
    StartRoutine(CountDown());
}

platform::Routine CrossPromotionDialog::CountDown() {
    SetShown(rewardedTimer, true);
    SetShown(closeText, false);
    SetShown(giftIcon, true);
    SetPressable(btn_cross_Menu, false);
    SetPressable(btn_Cross, false);
    SetAlpha(crossImage, 0.5f);
    // Zero is shown for a second too, so the texts from 5 to 0 take six seconds in all before the
    // cross opens.
    for (int left = kCountDownFrom; left >= 0; --left) {
        Say(rewardedTimer, CountDownText(left));
        co_await platform::WaitRealSeconds(1.0);
    }
    SetShown(rewardedTimer, false);
    SetShown(closeText, true);
    SetShown(btn_Cross, true);
    SetShown(giftIcon, false);
    SetPressable(btn_Cross, true);
    SetAlpha(crossImage, 1.0f);
    SetPressable(btn_cross_Menu, true);
}

void CrossPromotionDialog::GetGame() {
    OpenStorePage(*this, storePagePrefix, bundleId, "the promotion's dialog");
}

void CrossPromotionDialog::CloseAd() {
    // Destruction waits for the end of the frame, so a second press can still arrive here; without
    // the flag it would grant the reward twice.
    if (closed_)
        return;
    closed_ = true;
    CrossPromoManager* manager = CrossPromoManager::instance.Get();
    // The manager is asked only when it holds this very dialog, so that it forgets it too; if it
    // holds another one, that one must stay open.
    if (manager && manager->CPObbject == &Object())
        manager->DestroyCrossPromotion();
    else
        GetEngine().Destroy(Object());
    AdController* controller = LiveAdController();
    if (!controller)
        return;
    // A rewarded promotion ends here whatever cur_AdType says, so no close event follows the
    // reward.
    if (isRewarded) {
        controller->GaveReward();
        return;
    }
    // The type current at the moment of closing decides which close is raised; for the other types
    // the dialog just goes.
    switch (controller->cur_AdType) {
        case AdType::STATIC:
            controller->StaticAdClosed();
            return;
        case AdType::INTERSTITIAL:
            controller->VideoAdClosed();
            return;
        default:
            return;
    }
}

void CrossPromotionDialog::HideNativeBanner() {
    AdController* controller = LiveAdController();
    if (controller && controller->IsNativeBannerAdAvailable())
        controller->HideBannerAd(BannerAdTypes::NATIVE);
}

void CrossPromotionDialog::OnDisable() {
    // The event is static and outlives the dialog, while its callback holds a bare pointer to it,
    // so the callback must be gone before the dialog is.
    AdController::nativeBannerShowMethod.Unsubscribe(this, "HideNativeBanner");
}

}  // namespace ads
