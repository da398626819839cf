// The reward side of the rewarded formats: the two-call offer's first call, the decision that
// grants or withholds a reward, the delivery of a granted reward in the gameplay scene, and what
// the player sees when no rewarded ad can be offered.

#include <string>

#include "ads/ad_constants.hpp"
#include "ads/ad_controller.hpp"
#include "ads/cross_promo_manager.hpp"
#include "ads/full_screen_paid.hpp"
#include "ads/main_thread_dispatcher_behaviour.hpp"
#include "ads/reward_receivers.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"

namespace ads {

namespace {

constexpr const char* kGameplayScene = "GameplayFinal 1";
// Scaled seconds a dialogue stays on screen.
constexpr double kDialogueSeconds = 10.0;

}  // namespace

void AdController::ShowRewardedAdWithOrWithoutConfirmatation(bool state) {
    if (state) {
        if (auto* panel = RewardConfirmationPanel.Get())
            panel->SetActive(false);
        return;
    }
    if (canShowAds && AdConstants::GetInternetStatus(GetEngine()) &&
        AdConstants::showRewardedInterstitialAd)
        ShowRewardedInterstitialAd();
    else if (!AdConstants::showRewardedInterstitialAd && AdConstants::showRewardedAd)
        ShowAd(AdType::REWARDED);
    else
        showNoRewardedAdDialog();
}

// --- F. Decision ---------------------------------------------------------------------------------

void AdController::DecideNow() {
    if (AdConstants::sawRewarded)
        GaveReward();
    else
        CancelRewardedAd();
    AdConstants::sawRewarded = false;
    AdConstants::isRewardedAdClosed = false;
}

platform::Routine AdController::DecideForReward() {
    co_await platform::WaitRealSeconds(delayForGaveReward);
    DecideNow();
}

platform::Routine AdController::DecideForRewardOf(platform::Ref<AdController> controller) {
    const double delay = controller ? controller->delayForGaveReward : 0.25;
    co_await platform::WaitRealSeconds(delay);
    // The controller may have gone with its scene meanwhile: then nobody is left to reward.
    if (auto* live = controller.Get())
        live->DecideNow();
}

void AdController::HandDecisionToDispatcher() {
    if (auto* dispatcher = MainThreadDispatcherBehaviour::Live()) {
        const platform::Ref<AdController> self(this);
        dispatcher->EnqueueRoutine([self] { return DecideForRewardOf(self); });
        return;
    }
    // Before start-up made the dispatcher (or in a run without one): the controller decides.
    StartRoutine(DecideForReward());
}

void AdController::OnFrame() {
    if (isRegistered_ && rewardMethod == RewardsMethod::PerFrame && AdConstants::isRewardedAdClosed)
        DecideNow();
}

// --- G. Delivery ---------------------------------------------------------------------------------

void AdController::RewardUser() {
    auto& engine = GetEngine();
    if (engine.CurrentScene() != kGameplayScene)
        return;
    for (auto* receiver : engine.FindBehaviours<RewardedSkipReceiver>())
        if (receiver->IsRegisteredSkipReceiver()) {
            receiver->Skip();
            break;
        }
    auto* coins = engine.FindBehaviour<RewardedCoinsReceiver>();
    dayhandler = coins ? dynamic_cast<platform::Behaviour*>(coins) : nullptr;
    if (coins)
        coins->GiveRewardOnVideoAds(1);
}

void AdController::DontRewardUser() {
    // The reward is simply not given.
}

void AdController::RewardedAdNotAvailable() {
    if (AdConstants::isInternetReachable(GetEngine())) {
        LogInfo("Ad Not Available");
        ShowDialogue(rewardedAdNotAvailable);
    } else {
        LogInfo("Internet Not Available");
        ShowDialogue(internetNotAvailable);
    }
}

// --- H. No rewarded ad ---------------------------------------------------------------------------

void AdController::showNoRewardedAdDialog() {
    // Both calls of one offer may end here: the player gets one answer.
    if (noRewardRoutine_)
        StopRoutine(noRewardRoutine_);
    noRewardRoutine_ = StartRoutine(NoRewardedAdLater());
}

platform::Routine AdController::NoRewardedAdLater() {
    co_await platform::WaitRealSeconds(delayForNoReward);
    noRewardRoutine_ = {};
    NoRewardedAdAvailable();
}

void AdController::NoRewardedAdAvailable() {
    if (CanShowCrossPromotions()) {
        ShowCrossPromo(true);
        // The promotion's dialog grants when it is closed; without one the offer goes on below.
        if (auto* manager = crossPromoManager.Get(); manager && manager->DialogOpen())
            return;
        LogInfo("AdController: no rewarded promotion opened; the offer goes on without one");
    }
    if (auto* reporter = FullScreenReporter(*this))
        reporter->AdAnalysis("NO_REWARD");
    OptionalLog("------ NO REWARDED AD AVAILABLE -------");
    NoReward();
}

void AdController::ShowDialogue(const std::string& dialogueTemplate) {
    if (dialogueTemplate.empty()) {
        LogWarning("AdController: no dialogue template is set; nothing is shown");
        return;
    }
    StartRoutine(DialogueFor(dialogueTemplate));
}

platform::Routine AdController::DialogueFor(std::string name) {
    const platform::Ref<platform::SceneObject> dialogue = GetEngine().Spawn(name);
    if (!dialogue)
        co_return;
    co_await platform::WaitSeconds(kDialogueSeconds);
    if (auto* shown = dialogue.Get())
        GetEngine().Destroy(*shown);
}

}  // namespace ads
