// The autoplayer and the full-screen ads: it waits out an ad's count-down, closes the ad with its
// close control once that shows, as a player does, and now and then leaves the app and comes
// back. It sees the ads only as what covers the screen.

#include <string>

#include "app/autoplay/autoplayer.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/text.hpp"

namespace app {

namespace {

// What an ad puts over the game: the count-down before it, the ad's own page, and the black
// backdrop behind an app-open ad.
constexpr const char* kAdCountDown = "AdController/AdsCounterPanel";
constexpr const char* kRewardedCountDown = "AdController/RewardAdsCounter";
// A rewarded ad says how long until its reward, and then that it is earned.
constexpr const char* kAdReward = "AdScreen/Ad/Reward";
constexpr const char* kRewardEarned = "Reward earned";
// The dialogues of a coin request that finds no video, as the screen shows them.
constexpr const char* kDialogueTexts[] = {"InternetNotAvailable/Box/Message",
                                          "RewardedAdNotAvailable/Box/Message"};
constexpr const char* kAdPage = "AdScreen/Ad";
constexpr const char* kAdLabel = "AdScreen/Ad/Label";
constexpr const char* kAdClose = "AdScreen/Ad/Close";
constexpr const char* kAdBackdrop = "AdController/BlackScreen";
// A count-down gives way to its ad within a frame or two; the screen counts as clear only once
// nothing covered it for this long (real seconds).
constexpr double kAdGapSeconds = 0.3;
// How long it stays away from the app, and how long it plays between the two returns.
constexpr double kAwaySeconds = 2.0;
constexpr double kBetweenReturnsSeconds = 3.0;

}  // namespace

bool Autoplayer::FullScreenAdShown() const {
    return Shown(kAdCountDown) || Shown(kRewardedCountDown) || Shown(kAdPage) || Shown(kAdBackdrop);
}

bool Autoplayer::AdsClear() const {
    if (FullScreenAdShown() || PromotionShown())
        return false;
    return GetEngine().GetTime().realTime - adSeenAt_ >= kAdGapSeconds;
}

void Autoplayer::WatchAds() {
    WatchDialogues();
    const bool page = Shown(kAdPage) != nullptr;
    if (page || Shown(kAdCountDown) || Shown(kRewardedCountDown) || Shown(kAdBackdrop)) {
        adSeenAt_ = GetEngine().GetTime().realTime;
        ReleaseMovement();
    }
    if (!page) {
        closeTapped_ = false;
        rewardedPageSeen_ = false;
        return;
    }
    const bool rewarded = Shown(kAdReward) != nullptr;
    if (rewarded && !rewardedPageSeen_) {
        // A video for a reward: most of the time it is watched to its end, now and then left.
        rewardedPageSeen_ = true;
        leavesEarly_ = GetEngine().GetRandom().Chance(kLeaveVideoChance);
    }
    const bool earned = rewarded && TextOf(kAdReward) == kRewardEarned;
    if (closeTapped_ || !Shown(kAdClose) || (rewarded && !earned && !leavesEarly_))
        return;
    const std::string label = TextOf(kAdLabel);
    const std::string named = label.empty() ? std::string() : " (" + label + ")";
    if (Tap(kAdClose)) {
        closeTapped_ = true;
        if (!rewarded)
            Narrate("Closes the ad" + named);
        else if (earned)
            Narrate("Watches the video to its end and closes it" + named);
        else
            Narrate("Closes the video before its end, giving up the reward" + named);
    }
}

void Autoplayer::WatchDialogues() {
    for (std::size_t i = 0; i < std::size(kDialogueTexts); ++i) {
        const bool shown = Shown(kDialogueTexts[i]) != nullptr;
        if (shown && !dialogueShown_[i])
            Narrate("Reads: \"" + TextOf(kDialogueTexts[i]) + "\"");
        dialogueShown_[i] = shown;
    }
}

platform::Routine Autoplayer::WaitOutAds() {
    if (AdsClear())
        co_return;
    const std::string was = waitingFor_;
    Expect("the ad on screen to close");
    co_await platform::WaitUntil([this] { return AdsClear(); });
    Expect(was);
}

platform::Routine Autoplayer::LeaveAndComeBack() {
    auto& engine = GetEngine();
    for (int visit = 0; visit < 2; ++visit) {
        {
            platform::Routine clear = WaitOutAds();
            co_await clear;
        }
        Narrate("Leaves the game for a moment");
        ReleaseMovement();
        engine.SetFocus(false);
        co_await platform::WaitRealSeconds(kAwaySeconds);
        Narrate("Comes back to the game");
        engine.SetFocus(true);
        co_await platform::NextFrame();
        {
            platform::Routine clear = WaitOutAds();
            co_await clear;
        }
        if (visit == 0)
            co_await platform::WaitRealSeconds(kBetweenReturnsSeconds);
    }
}

}  // namespace app
