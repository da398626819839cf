#pragma once
// What the ad controller writes and reports for each non-rewarded full-screen format: the lines
// every format has, and those of its show. Plain data; the lines are used exactly as written,
// typos included, since log readers search for them.

#include <string_view>

#include "ads/format_texts.hpp"

namespace ads {

struct FullScreenTexts : FormatTexts {
    std::string_view notReady;     // optional
    std::string_view showingName;  // the value of adtypeToShow while its counter runs
};

inline constexpr FullScreenTexts kStaticTexts{
    "------ REQUESTING STATIC AD -------",
    "Loading static ad.",
    "Static ad failed to load an ad with error : ",
    "Static ad loaded with response : ",
    "Unexpected error: Static load event fired with null ad and null error.",
    "------ STATIC AD LOADED -------",
    "(------  LOAD FAILED STATIC AD ------",
    "Static ad paid {0} {1}.",
    "(------ PAID EVENT STATIC AD ------",
    "STATIC",
    "Static ad recorded an impression.",
    "Static ad was clicked.",
    "Static ad full screen content opened.",
    "(------ SHOWING STATIC AD ------",
    "Static ad full screen content closed.",
    "(------ CLOSED STATIC AD ------",
    "Static ad failed to open full screen content with error : ",
    "(------ SHOWING FAILED STATIC AD ------",
    "------ STATIC AD IS NOT READY YET -------",
    "Static",
};

inline constexpr FullScreenTexts kInterstitialTexts{
    "------ REQUESTING INTERSITIAL AD -------",
    "Loading interstitial ad.",
    "Interstitial ad failed to load an ad with error : ",
    "Interstitial ad loaded with response : ",
    "Unexpected error: Interstitial load event fired with null ad and null error.",
    "(------ INTERSTITIAL AD LOADED ------",
    "(------ LOAD FAILED INTERSTITIAL AD ------",
    "Interstitial ad paid {0} {1}.",
    "(------ PAID EVENT INTERSTITIAL AD ------",
    "INTERSTITIAL",
    "Interstitial ad recorded an impression.",
    "Interstitial ad was clicked.",
    "Interstitial ad full screen content opened.",
    "(------ SHOWING INTERSTITIAL AD ------",
    "Interstitial ad full screen content closed.",
    "(------ CLOSED INTERSTITIAL AD ------",
    "Interstitial ad failed to open full screen content with error : ",
    "(------ SHOWING FAILED INTERSTITIAL AD ------",
    "------ INTERSTITIAL AD IS NOT READY YET -------",
    "Interstial",
};

}  // namespace ads
