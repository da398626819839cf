#pragma once
// The process-wide ad switches and shared state every ad behaviour reads. One copy per process;
// the initial values hold at process start and nothing in the game resets them.

#include <string>
#include <string_view>

namespace platform {
class Engine;
}

namespace ads {

class AdConstants {
  public:
    enum class States : int {
        OnGameOver = 0,
        OnPlaying = 1,
        OnBecomeActive = 2,
        OnPause = 3,
        OnMainMenu = 4,
        OnMoreGames = 5,
        OnHalfSummaryMenu = 6,
        Default = 7,
        OnRewarded = 8,
        OnRewardedInterstitial = 9,
    };
    enum class RewardedAdsShowState : int { None = 0, Rewarded = 1, RewardedInterstitial = 2 };

    static inline States currentState = States::OnGameOver;
    static inline RewardedAdsShowState previousRewardedAdShown = RewardedAdsShowState::None;
    static inline bool isInternetAvaialble = false;
    static inline bool isInternetBeingChecked = false;
    static inline bool shouldShowRateMenu = false;
    static inline bool isLowEndDevice = false;
    static inline bool limitAds = false;
    static inline bool showBannerAd = true;
    static inline bool showAdaptiveBannerAd = true;
    static inline bool showNativeBannerAd = true;
    static inline bool showStaticAd = true;
    static inline bool showInterstitialAd = true;
    static inline bool showRewardedAd = true;
    static inline bool showRewardedInterstitialAd = true;
    static inline bool showAppOpenAd = true;
    static inline bool sawRewarded = false;
    static inline bool isRewardedAdClosed = false;
    static inline bool IsAdWasShowing = false;

    // False while the last connectivity check failed; otherwise whether the network is reachable.
    static bool GetInternetStatus(platform::Engine& engine);
    // Reachable through a carrier data network or a local area network.
    static bool isInternetReachable(platform::Engine& engine);
    // The stored integer "RATE_KEY" (default 1) equals 1.
    static bool shouldDisplayRateMenu(platform::Engine& engine);
    // Stores 0 under "RATE_KEY" and saves; then destroys the standard banner when the ad
    // controller exists.
    static void userHasRatedApp(platform::Engine& engine);
    // True when an installed package has exactly this name.
    static bool IsCurrentPackageAvailable(platform::Engine& engine, std::string_view packageName);
    static std::string Colorize(std::string_view text, std::string_view color, bool bold);
    static void EnableGC(platform::Engine& engine);

    // Puts every field back to its process-start value. For tests and for a second game run in one
    // process; the game itself never calls it.
    static void RestoreInitialValues();
};

}  // namespace ads
