/*
 * Runs a promotion picture in a timed loop and opens the promoted game's store page on a tap.
 * OnStart takes the cards, binds the button and starts the loop only if there is something to
 * rotate. Each turn of Cycle has CreateNewAdWidget pick an entry, which leaves its result in
 * showable_ and appId; Cycle reads the first to decide whether the picture appears, and the tap
 * handler reads the second.
 */
#include "ads/ad_widget.hpp"

#include <optional>

#include "ads/ad_constants.hpp"
#include "ads/cross_promo_manager.hpp"
#include "ads/cross_promo_rotation.hpp"
#include "ads/shown_parts.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"

namespace ads {

AdWidget::AdWidget() {
    RegisterField("isCustomWidget", &AdWidget::isCustomWidget);
    RegisterField("clickableButton", &AdWidget::clickableButton);
    RegisterField("storePagePrefix", &AdWidget::storePagePrefix);
    RegisterOperation("CreateNewAdWidget", &AdWidget::CreateNewAdWidget);
    RegisterOperation("EnableDisbaleBanner", &AdWidget::EnableDisbaleBanner);
    RegisterOperation("DownloadButtonClicked", &AdWidget::DownloadButtonClicked);
}

void AdWidget::OnStart() {
    if (auto* manager = CrossPromoManager::instance.Get()) {
        crossPromos = manager->GetCrossPromotions();
        managerFound_ = true;
    }
    if (auto* button = clickableButton.Get()) {
        // Listeners bound to the button earlier are dropped first, so that a tap runs this
        // widget's handler alone.
        button->onClick.RemoveAllListeners();
        pressed_ = button->onClick.AddListener([this] { DownloadButtonClicked(); });
    }
    if (isCustomWidget ? customAds.empty() : (!managerFound_ || crossPromos.empty())) {
        LogInfo("AdWidget of '" + Object().Path() + "': nothing to rotate; the widget stays idle");
        EnableDisbaleBanner(false);
        return;
    }
    StartRoutine(Cycle());
}

platform::Routine AdWidget::Cycle() {
    for (;;) {
        CreateNewAdWidget();
        // The pick may just have destroyed this object because every game is installed; the loop
        // must end here and not go on to show parts of it.
        if (Object().IsBeingDestroyed())
            co_return;
        co_await platform::WaitRealSeconds(kButtonAfter);
        SetShown(clickableButton, true);
        co_await platform::WaitRealSeconds(kPictureAfter);
        // Passes showable_ and not true, so a turn that found no entry stays hidden for its full
        // minute and the rotation keeps its pace.
        EnableDisbaleBanner(showable_);
        co_await platform::WaitRealSeconds(kShownFor);
        EnableDisbaleBanner(false);
    }
}

void AdWidget::CreateNewAdWidget() {
    // A slot without a card goes in as nullopt instead of being left out, which keeps pick.index
    // valid for crossPromos as well as for this list.
    std::vector<std::optional<std::string>> packages;
    if (isCustomWidget) {
        for (const auto& entry : customAds)
            packages.emplace_back(entry.bundleId);
    } else {
        for (const auto& card : crossPromos)
            packages.push_back(card ? std::optional<std::string>(card->bundle_Id) : std::nullopt);
    }
    auto installed = [this](std::string_view package) {
        return AdConstants::IsCurrentPackageAvailable(GetEngine(), package);
    };
    std::int32_t& sequence =
        isCustomWidget ? customWidetSequence : CrossPromoManager::seq_CrossPromo;
    const WidgetPick pick = PickWidgetEntry(packages, sequence, installed);
    // Set before the switch, since every outcome but Show returns early.
    showable_ = pick.outcome == WidgetPick::Outcome::Show;
    switch (pick.outcome) {
        case WidgetPick::Outcome::AllInstalled:
            LogInfo("AdWidget of '" + Object().Path() +
                    "': every promoted game is installed; the widget removes itself");
            GetEngine().Destroy(Object());
            return;
        case WidgetPick::Outcome::Nothing:
        case WidgetPick::Outcome::EmptySlot:
            // Clears the previous turn's package name, so a tap during an empty turn does not
            // carry it to the store.
            appId.clear();
            return;
        case WidgetPick::Outcome::Show:
            break;
    }
    std::string picture;
    if (isCustomWidget) {
        picture = customAds[pick.index].adRender;
        appId = customAds[pick.index].bundleId;
    } else {
        picture = crossPromos[pick.index]->sprite_Promo;
        appId = crossPromos[pick.index]->bundle_Id;
    }
    if (auto* image = renderImage.Get())
        image->sprite = picture;
}

void AdWidget::EnableDisbaleBanner(bool on) {
    SetShown(renderImage, on);
    SetShown(adLogo, on);
    SetShown(downloadButton, on);
}

void AdWidget::DownloadButtonClicked() {
    if (auto* reporter = CrossPromoReporter())
        reporter->AdAnalysis("CP_WIDGET");
    OpenStorePage(*this, storePagePrefix, appId, "the menu's picture widget");
}

}  // namespace ads
