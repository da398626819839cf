#pragma once
// What the ad controller writes and reports for each non-rewarded full-screen format: the log
// lines of its loads, its notifications and its show, and its name in analytics. Plain data; the
// lines are used exactly as written, typos included, since log readers search for them.

#include <string_view>

namespace ads {

struct FullScreenTexts {
    std::string_view requesting;  // optional
    std::string_view loading;
    std::string_view failedPrefix;  // error line, followed by the error's text
    std::string_view loadedPrefix;  // followed by the response information's text
    std::string_view unexpected;    // error line: neither an ad nor an error
    std::string_view loadedMarker;  // always written
    std::string_view failedMarker;  // always written
    std::string_view paid;          // fmt pattern: {0} value, {1} currency code
    std::string_view paidMarker;
    std::string_view reportName;  // analytics
    std::string_view impression;
    std::string_view clicked;
    std::string_view opened;
    std::string_view openedMarker;
    std::string_view closed;
    std::string_view closedMarker;
    std::string_view showFailedPrefix;  // error line, followed by the error's text
    std::string_view showFailedMarker;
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
