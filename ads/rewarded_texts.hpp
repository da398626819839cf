#pragma once
// What the ad controller writes and reports for each rewarded format: the lines every format has,
// and those of its reward. Plain data; the lines are used exactly as written, since log readers
// search for them.

#include <string_view>

#include "ads/format_texts.hpp"

namespace ads {

struct RewardedTexts : FormatTexts {
    std::string_view watched;     // optional
    std::string_view preference;  // the value of RewardedAdTypeToShow that asks for this format
};

inline constexpr RewardedTexts kRewardedTexts{
    "------ REQUESTING REWARDED AD -------",
    "Loading rewarded ad.",
    "Rewarded ad failed to load an ad with error : ",
    "Rewarded ad loaded with response : ",
    "Unexpected error: Rewarded load event fired with null ad and null error.",
    "(------ REWARDED AD LOADED ------",
    "(------ LOAD FAILED REWARDED AD ------",
    "Rewarded ad paid {0} {1}.",
    "(------ PAID EVENT REWARDED AD ------",
    "REWARDED",
    "Rewarded ad recorded an impression.",
    "Rewarded ad was clicked.",
    "Rewarded ad full screen content opened.",
    "(------ SHOWING REWARDED AD ------",
    "Rewarded ad full screen content closed.",
    "(------ CLOSED REWARDED AD ------",
    "Rewarded ad failed to open full screen content with error : ",
    "(------ SHOWING FAILED REWARDED AD ------",
    "------ WATCHED REWARDED AD ------",
    "Rewarded",
};

inline constexpr RewardedTexts kRewardedInterstitialTexts{
    "------ REQUESTING REWARDED INTERSTITIAL AD -------",
    "Loading rewarded interstitial ad.",
    "Rewarded interstitial ad failed to load an ad with error : ",
    "Rewarded interstitial ad loaded with response : ",
    "Unexpected error: Rewarded interstitial load event fired with null ad and null error.",
    "(------ REWARDED INTERSTITIAL AD LOADED ------",
    "(------ LOAD FAILED REWARDED INTERSTITIAL AD ------",
    "Rewarded interstitial ad paid {0} {1}.",
    "(------ PAID EVENT REWARDED INTERSTITIAL AD ------",
    "REWARDED_INTERSTITIAL",
    "Rewarded interstitial ad recorded an impression.",
    "Rewarded interstitial ad was clicked.",
    "Rewarded interstitial ad full screen content opened.",
    "(------ SHOWING REWARDED INTERSTITIAL AD ------",
    "Rewarded interstitial ad full screen content closed.",
    "(------ CLOSED REWARDED INTERSTITIAL AD ------",
    "Rewarded interstitial ad failed to open full screen content with error : ",
    "(------ SHOWING FAILED REWARDED INTERSTITIAL AD ------",
    "------ WATCHED REWARDED INTERSTITIAL AD ------",
    "RewardedInterstitial",
};

}  // namespace ads
