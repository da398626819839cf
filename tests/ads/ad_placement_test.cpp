/*
 * Checks which action the controller takes for a request by comparing the information lines
 * logged, word for word and in order, with those expected. ShowAd takes a format, ChangeState
 * derives one from AdConstants::currentState, and the loading overlay's completion reuses
 * cur_AdType. Rows of a table share one controller and the static AdConstants values, so the
 * larger tables set their conditions with Open, act inside LinesOf, and then let time run before
 * the next row. With no ad loaded and no promotion card, the not-ready and promotion lines reveal
 * which path was taken.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/cross_promo_manager.hpp"
#include "tests/support/ad_fixture.hpp"

namespace {

using ads::AdConstants;
using ads::AdType;
using States = ads::AdConstants::States;
using Lines = std::vector<std::string>;

// What each operation the policy hands a request to says: the static and interstitial shows with
// no ad loaded (and no unit to load one) stand a promotion in (the manager here has no cards).
const std::string kPromotion = "CrossPromoManager: no promotions to show for a plain request";
const std::string kStaticNotReady = "------ STATIC AD IS NOT READY YET -------";
const std::string kInterstitialNotReady = "------ INTERSTITIAL AD IS NOT READY YET -------";
// The static path logs its own line before the promotion, the interstitial path after it, and the
// comparisons are order-sensitive. These lists copy the strings above and must stay below them,
// since such globals are initialised from top to bottom.
const Lines kStatic = {kStaticNotReady, kPromotion};
const Lines kInterstitial = {kPromotion, kInterstitialNotReady};
// The app-open show with no ad asks for one.
const Lines kOpenAd = {"---------- REQUESTING OPEN ADS ----------", "Loading app open ad."};
// Online: the last check succeeded and the device is reachable. CheckFailed: the device is
// reachable but the last check failed. Offline: the check succeeded but the device lost the
// network since.
enum class Net { Online, CheckFailed, Offline };

// The rewarded request loads a fresh ad behind the counter; the rewarded interstitial's path only
// hides the confirmation panel.
const Lines kRewarded = {"------ REQUESTING REWARDED AD -------", "Loading rewarded ad."};
const std::string kHideConfirmation = "the confirmation panel is hidden";
// Stands for the no-ad path, whose lines depend on the network (NoAdLines).
const std::string kNoRewardedAd = "the no-ad path";

// A quarter of a second after the request the no-ad path offers a rewarded promotion when it may,
// and, with none opened, says so and shows the dialogue that fits the network.
Lines NoAdLines(Net net, bool promotions) {
    // The promotion needs both a successful check and a reachable device; the dialogue looks at
    // reachability alone. With promotions on, Online gives four lines, CheckFailed gives two
    // ending in "Ad Not Available", and Offline gives two ending in "Internet Not Available".
    Lines lines;
    if (promotions && net == Net::Online)
        lines = {"CrossPromoManager: no promotions to show for a rewarded request",
                 "AdController: no rewarded promotion opened; the offer goes on without one"};
    lines.push_back("------ NO REWARDED AD AVAILABLE -------");
    lines.push_back(net == Net::Offline ? "Internet Not Available" : "Ad Not Available");
    return lines;
}

// Says when the confirmation panel it sits on is hidden.
class PanelWatch : public platform::Behaviour {
  public:
    // OnDisable runs on the change from active to inactive, so the panel has to be active
    // beforehand to leave a line; Open sees to that.
    void OnDisable() override { LogInfo(kHideConfirmation); }
};

Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class PlacementTest : public testing_support::AdFixture {
  protected:
    // Static and interstitial get no unit here, so their shows end in the not-ready lines;
    // app-open and rewarded get one, so their paths go on to a load.
    PlacementTest() {
        auto& manager = controllerObject.AddBehaviour<ads::CrossPromoManager>();
        controller.crossPromoManager = &manager;
        controller.showCrossPromotions = true;
        controller.ANDROID_OPEN_ADS = "open-unit";
        controller.ANDROID_Rewarded = "rewarded-unit";
        auto& counter = engine.CreateObject("RewardAdsCounter", &controllerObject);
        counter.SetActive(false);
        controller.RewardAdsCounter = &counter;
        auto& confirmation = engine.CreateObject("RewardConfirmationPanel", &controllerObject);
        confirmation.AddBehaviour<PanelWatch>();
        controller.RewardConfirmationPanel = &confirmation;
        // These names are the ones the two dialogue fields receive below. A missing template is a
        // logged error, as the overlay test further down shows, and LinesOf accepts none. The
        // `auto&` return type is needed because a lambda would otherwise return the object by
        // value.
        for (const char* dialogue : {"NoInternet", "NoAd"})
            engine.GetResources().AddTemplate(
                dialogue, [dialogue](platform::Engine & e) -> auto& {
                    return e.CreateObject(dialogue);
                });
        controller.internetNotAvailable = "NoInternet";
        controller.rewardedAdNotAvailable = "NoAd";
        // The start-up (without internet) runs its course first: the rows step the clock.
        Frames(1);
        // Steps one second at a time until the gate line appears, for at most 60 seconds, so a
        // start-up that never gets there cannot hang the suite. Open then sets the gate in either
        // case.
        for (int i = 0; i < 60 && !log->Contains(kGateOpen); ++i)
            Run(1.0);
        Run(5.0);
        Open(true, Net::Online);
    }
    static constexpr const char* kGateOpen =
        "------ Full-screen ads may be shown from now on -------";

    void Open(bool gate, Net net) {
        // Undoes what an earlier row may have left: a hidden panel, a raised counter, a pending
        // rewarded request.
        controller.RewardConfirmationPanel->SetActive(true);
        controller.RewardAdsCounter->SetActive(false);
        controller.isRewardedAdBeingRequested = false;
        controller.canShowAds = gate;
        // The two halves of the internet status are set separately: Online gives true and true,
        // CheckFailed false and true, Offline true and false. One false half is enough to make
        // GetInternetStatus false.
        AdConstants::isInternetAvaialble = net != Net::CheckFailed;
        device.device.SetOnline(net != Net::Offline);
    }

    // Information lines written by `act`, and no warning or error.
    template <class Act>
    Lines LinesOf(Act act) {
        // Clearing first leaves out what the set-up logged. The checks below are EXPECT because
        // ASSERT returns without a value, which a function returning Lines cannot do.
        log->Clear();
        act();
        // The analytics stand-in's notes on the names the reporter sends are not the policy's.
        Lines warnings = log->Texts(platform::LogLevel::Warning);
        std::erase_if(warnings,
                      [](const std::string& w) { return w.starts_with("engine analytics: "); });
        EXPECT_EQ(warnings, Lines{});
        EXPECT_EQ(log->Texts(platform::LogLevel::Error), Lines{});
        return log->Texts(platform::LogLevel::Info);
    }
};

// Everything is on unless a test says otherwise. The positional list in `everythingOff` follows
// the declaration order, and a member added at the end would stay on in it.
struct Switches {
    bool staticAd = true;
    bool interstitial = true;
    bool rewarded = true;
    bool rewardedInterstitial = true;
    bool appOpen = true;

    void Apply() const {
        AdConstants::showStaticAd = staticAd;
        AdConstants::showInterstitialAd = interstitial;
        AdConstants::showRewardedAd = rewarded;
        AdConstants::showRewardedInterstitialAd = rewardedInterstitial;
        AdConstants::showAppOpenAd = appOpen;
    }
};

// The last two members have defaults and stand at the end, so a row can leave them out. Empty
// `lines` means that the request must end silently.
struct ShowAdRow {
    const char* name;
    AdType type;
    bool gate;
    Net net;
    Switches switches;
    Lines lines;
    bool promotions = true;
    bool appOpenOnScreen = false;
};

TEST_F(PlacementTest, ShowAdEndsEveryRequestInExactlyOneAction) {
    const Switches all;
    const Switches staticOff{.staticAd = false};
    const Switches interstitialOff{.interstitial = false};
    const Switches neitherStaticNorInterstitial{.staticAd = false, .interstitial = false};
    const Switches rewardedOff{.rewarded = false};
    const Switches rewardedInterstitialOff{.rewardedInterstitial = false};
    const Switches noRewarded{.rewarded = false, .rewardedInterstitial = false};
    const Switches everythingOff{false, false, false, false, false};
    const Switches appOpenOff{.appOpen = false};

    // A {kPromotion} row means that a promotion was asked for; the manager has no cards, so its
    // line is the trace of the attempt. For example, a static request with the gate closed and the
    // network up cannot be shown, so the promotion is tried; with the device offline neither is
    // possible and the log stays empty.
    const ShowAdRow rows[] = {
        // Static: shown when ready, otherwise a promotion, which needs the internet (not the
        // gate).
        {"static ready", AdType::STATIC, true, Net::Online, all, kStatic},
        {"static, gate closed", AdType::STATIC, false, Net::Online, all, {kPromotion}},
        {"static, check failed", AdType::STATIC, true, Net::CheckFailed, all, {}},
        {"static, offline", AdType::STATIC, true, Net::Offline, all, {}},
        {"static switched off", AdType::STATIC, true, Net::Online, staticOff, {kPromotion}},
        {"static off, no promotions", AdType::STATIC, true, Net::Online, staticOff, {}, false},
        // Interstitial: shown when ready; a promotion when not ready but switched on; the static
        // path when switched off.
        {"interstitial ready", AdType::INTERSTITIAL, true, Net::Online, all, kInterstitial},
        {"interstitial, gate closed", AdType::INTERSTITIAL, false, Net::Online, all, {kPromotion}},
        {"interstitial, check failed", AdType::INTERSTITIAL, true, Net::CheckFailed, all, {}},
        {"interstitial, offline", AdType::INTERSTITIAL, true, Net::Offline, all, {}},
        {"interstitial, gate closed, no promotions",
         AdType::INTERSTITIAL,
         false,
         Net::Online,
         all,
         {},
         false},
        {"interstitial off: static ready", AdType::INTERSTITIAL, true, Net::Online, interstitialOff,
         kStatic},
        {"interstitial off, static off",
         AdType::INTERSTITIAL,
         true,
         Net::Online,
         neitherStaticNorInterstitial,
         {kPromotion}},
        {"interstitial off, gate closed",
         AdType::INTERSTITIAL,
         false,
         Net::Online,
         interstitialOff,
         {kPromotion}},
        {"interstitial off, offline",
         AdType::INTERSTITIAL,
         true,
         Net::Offline,
         interstitialOff,
         {}},
        // Rewarded: shown when ready; the rewarded interstitial path only when the rewarded ad is
        // switched off and the other on; otherwise the no-ad dialogue.
        {"rewarded ready", AdType::REWARDED, true, Net::Online, all, kRewarded},
        {"rewarded, gate closed", AdType::REWARDED, false, Net::Online, all, {kNoRewardedAd}},
        {"rewarded, check failed", AdType::REWARDED, true, Net::CheckFailed, all, {kNoRewardedAd}},
        {"rewarded, offline", AdType::REWARDED, true, Net::Offline, all, {kNoRewardedAd}},
        {"rewarded off, rewarded interstitial on",
         AdType::REWARDED,
         true,
         Net::Online,
         rewardedOff,
         {kHideConfirmation}},
        {"rewarded off, rewarded interstitial on, offline",
         AdType::REWARDED,
         false,
         Net::Offline,
         rewardedOff,
         {kHideConfirmation}},
        {"both rewarded off", AdType::REWARDED, true, Net::Online, noRewarded, {kNoRewardedAd}},
        {"rewarded on, rewarded interstitial off, gate closed",
         AdType::REWARDED,
         false,
         Net::Online,
         rewardedInterstitialOff,
         {kNoRewardedAd}},
        // Rewarded interstitial: only hides the confirmation panel, whatever holds.
        {"rewarded interstitial",
         AdType::REWARDED_INTERSTITIAL,
         true,
         Net::Online,
         all,
         {kHideConfirmation}},
        {"rewarded interstitial, nothing holds",
         AdType::REWARDED_INTERSTITIAL,
         false,
         Net::Offline,
         everythingOff,
         {kHideConfirmation}},
        // App-open: shown when ready and no app-open ad is on screen; otherwise nothing.
        {"app-open ready", AdType::OPEN_AD, true, Net::Online, all, kOpenAd},
        {"app-open already on screen", AdType::OPEN_AD, true, Net::Online, all, {}, true, true},
        {"app-open, gate closed", AdType::OPEN_AD, false, Net::Online, all, {}},
        {"app-open, check failed", AdType::OPEN_AD, true, Net::CheckFailed, all, {}},
        {"app-open, offline", AdType::OPEN_AD, true, Net::Offline, all, {}},
        {"app-open switched off", AdType::OPEN_AD, true, Net::Online, appOpenOff, {}},
        {"a value outside the formats", static_cast<AdType>(7), true, Net::Online, all, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Open(row.gate, row.net);
        row.switches.Apply();
        controller.showCrossPromotions = row.promotions;
        controller.isOpenAdBeingRequested = row.appOpenOnScreen;
        // kNoRewardedAd is a marker, not a logged line: a row whose whole list is that one entry
        // gets the lines computed from its own network and promotion switch.
        const Lines expected =
            row.lines == Lines{kNoRewardedAd} ? NoAdLines(row.net, row.promotions) : row.lines;
        EXPECT_EQ(LinesOf([&] {
                      controller.ShowAd(row.type);
                      // The no-ad path answers a quarter of a second after the request; 0.3 s is
                      // just past that, so its lines still fall inside LinesOf.
                      Run(0.3);
                  }),
                  expected);
        Run(3.5);  // what the request started settles before the next row
    }
}

TEST_F(PlacementTest, APromotionStandingInForAnAdRemembersTheFormatItReplaces) {
    // Its dialog raises the closed notification by cur_AdType: a stale value would tell gameplay
    // that the wrong kind of ad closed.
    struct Row {
        const char* name;
        AdType request;
        bool interstitialSwitch;
        AdType before;
        AdType after;
    };
    // In each row `before` differs from `after`, so a request that failed to write cur_AdType
    // would be noticed. In the last row the interstitial turns into a static request, and static
    // is what is remembered.
    const Row rows[] = {
        {"for an interstitial", AdType::INTERSTITIAL, true, AdType::STATIC, AdType::INTERSTITIAL},
        {"for a static ad", AdType::STATIC, true, AdType::INTERSTITIAL, AdType::STATIC},
        {"interstitial switched off: for the static ad it became", AdType::INTERSTITIAL, false,
         AdType::INTERSTITIAL, AdType::STATIC},
    };
    // With the gate closed no ad counts as ready, and with the network up a promotion is allowed,
    // so the three requests go straight to it.
    Open(false, Net::Online);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AdConstants::showInterstitialAd = row.interstitialSwitch;
        controller.cur_AdType = row.before;
        EXPECT_EQ(LinesOf([&] { controller.ShowAd(row.request); }), Lines{kPromotion});
        EXPECT_EQ(controller.cur_AdType, row.after);
    }
}

TEST_F(PlacementTest, ChangeStateAsksForWhatThePlacementMomentCallsFor) {
    struct Row {
        const char* name;
        States state;
        bool gate;
        bool showAdsOnBecomeActive;
        Lines lines;
    };
    const Row rows[] = {
        {"game over", States::OnGameOver, true, true, kInterstitial},
        {"game over, gate closed", States::OnGameOver, false, true, {kPromotion}},
        {"playing", States::OnPlaying, true, true, kStatic},
        {"become active", States::OnBecomeActive, true, true, kStatic},
        {"become active, switched off", States::OnBecomeActive, true, false, {}},
        {"main menu", States::OnMainMenu, true, true, kStatic},
        {"more games", States::OnMoreGames, true, true, {}},
        {"half summary menu", States::OnHalfSummaryMenu, true, true, kStatic},
        {"default", States::Default, true, true, {}},
        {"rewarded", States::OnRewarded, true, true, kRewarded},
        {"rewarded, gate closed", States::OnRewarded, false, true, {kNoRewardedAd}},
        {"rewarded interstitial", States::OnRewardedInterstitial, true, true, {kHideConfirmation}},
        {"a value outside the moments", static_cast<States>(42), true, true, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Open(row.gate, Net::Online);
        controller.showAdsOnBecomeActive = row.showAdsOnBecomeActive;
        // ChangeState takes no argument: it reads the moment from this static value and leaves it
        // as it was, which the end of the row checks.
        AdConstants::currentState = row.state;
        const Lines expected =
            row.lines == Lines{kNoRewardedAd} ? NoAdLines(Net::Online, true) : row.lines;
        EXPECT_EQ(LinesOf([&] {
                      controller.ChangeState();
                      Run(0.3);
                  }),
                  expected);
        Run(3.5);
        EXPECT_EQ(AdConstants::currentState, row.state);
    }
    // The count starts at 1 and none of these moments is OnPause, so it has not moved.
    EXPECT_EQ(controller.staticAdCount, 1);  // only the pause moment counts
}

TEST_F(PlacementTest, ThePauseMomentAlternatesStaticAndInterstitialWhateverTheOutcome) {
    AdConstants::currentState = States::OnPause;
    // An odd count gives a static ad, an even one an interstitial, and each call adds one.
    // Starting at 1, the four calls use 1, 2, 3 and 4 and leave 5.
    const Lines served = LinesOf([&] {
        for (int i = 0; i < 4; ++i)
            controller.ChangeState();
    });
    EXPECT_EQ(served, Join({kStatic, kInterstitial, kStatic, kInterstitial}));
    EXPECT_EQ(controller.staticAdCount, 5);
    EXPECT_EQ(AdConstants::currentState, States::OnPause);

    // Offline nothing is shown, and the turn still passes.
    Open(true, Net::Offline);
    // Count 5 would have been a static turn. It passes unserved and the count becomes 6, so the
    // next call, back online, asks for an interstitial.
    EXPECT_EQ(LinesOf([&] { controller.ChangeState(); }), Lines{});
    EXPECT_EQ(controller.staticAdCount, 6);
    Open(true, Net::Online);
    EXPECT_EQ(LinesOf([&] { controller.ChangeState(); }), kInterstitial);
}

TEST_F(PlacementTest, CrossPromotionsNeedTheSwitchTheManagerAndTheInternet) {
    struct Row {
        const char* name;
        bool switchOn;
        bool manager;
        Net net;
        bool can;
    };
    const Row rows[] = {
        {"all three", true, true, Net::Online, true},
        {"switched off", false, true, Net::Online, false},
        {"no manager", true, false, Net::Online, false},
        {"check failed", true, true, Net::CheckFailed, false},
        {"offline", true, true, Net::Offline, false},
    };
    // Taken before the loop, because one row clears the controller's own reference and the rows
    // after it need the manager back.
    auto& manager = *controller.crossPromoManager;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Open(false, row.net);  // the gate plays no part
        controller.showCrossPromotions = row.switchOn;
        controller.crossPromoManager = row.manager ? &manager : nullptr;
        // A refusal is silent: where this is false, ShowCrossPromo logs nothing at all.
        EXPECT_EQ(controller.CanShowCrossPromotions(), row.can);
        EXPECT_EQ(LinesOf([&] { controller.ShowCrossPromo(true); }),
                  row.can ? Lines{"CrossPromoManager: no promotions to show for a rewarded request"}
                          : Lines{});
    }
}

TEST_F(PlacementTest, AManagerDestroyedWithItsObjectIsNoLongerAsked) {
    auto& other = engine.CreateObject("Promotions");
    controller.crossPromoManager = &other.AddBehaviour<ads::CrossPromoManager>();
    other.Destroy();
    // Destroy takes effect at the end of the frame. After that the controller's reference no
    // longer counts as set, though no one cleared it.
    Frames(1);
    EXPECT_FALSE(controller.CanShowCrossPromotions());
    // The gate is still open from the constructor, so the static show is tried and logs its own
    // line, with no promotion after it. With the gate closed, below, the show is not tried either
    // and the log stays empty.
    EXPECT_EQ(LinesOf([&] { controller.ShowAd(AdType::STATIC); }), Lines{kStaticNotReady});
    Open(false, Net::Online);
    EXPECT_EQ(LinesOf([&] { controller.ShowAd(AdType::STATIC); }), Lines{});
}

TEST_F(PlacementTest, TheLoadingOverlaysCompletionShowsTheFormatLastAskedFor) {
    struct Row {
        const char* name;
        AdType current;
        bool showLogs;
        Lines lines;
    };
    const Row rows[] = {
        {"interstitial", AdType::INTERSTITIAL, true,
         Join({{"------ Loading Complete For INTERSTITIAL AD -------"}, kInterstitial})},
        {"static", AdType::STATIC, true,
         Join({{"------ Loading Complete For STATIC AD -------"}, kStatic})},
        {"interstitial, logs off", AdType::INTERSTITIAL, false, {kPromotion}},
        {"static, logs off", AdType::STATIC, false, {kPromotion}},
        {"rewarded", AdType::REWARDED, true, {}},
        {"app-open", AdType::OPEN_AD, true, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // No Open is called here: the constructor's open gate and working network hold for the
        // whole table, and a row changes just the remembered format and the log switch.
        controller.cur_AdType = row.current;
        // Switching showLogs off silences the controller's own lines, yet the request still runs:
        // the manager's promotion line remains as proof.
        controller.showLogs = row.showLogs;
        // The overlay's call: the notification reaches the controller's own subscriber.
        EXPECT_EQ(LinesOf([&] { controller.DestroyAdsLoadingUI(); }), row.lines);
    }
}

TEST_F(PlacementTest, TheLoadingOverlayIsSpawnedByNameUnderTheController) {
    int made = 0;
    // The template makes the object without a parent, so the path lookup below shows that the
    // controller adopted it. The explicit reference return type keeps the lambda from returning by
    // value.
    engine.GetResources().AddTemplate("AdsLoadingUI",
                                      [&made](platform::Engine& e) -> platform::SceneObject& {
                                          ++made;
                                          return e.CreateObject("AdsLoadingUI");
                                      });
    controller.ShowAdsLoadingUI();
    ASSERT_EQ(made, 1);
    auto* overlay = engine.FindByPath("AdController/AdsLoadingUI");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Parent(), &controllerObject);
}

TEST_F(PlacementTest, AMissingLoadingOverlayIsALoggedErrorAndNothingElse) {
    // LinesOf is not used here, as it fails on an error line and an error is what this test
    // expects.
    controller.ShowAdsLoadingUI();
    EXPECT_EQ(log->Texts(platform::LogLevel::Error),
              Lines{"cannot spawn 'AdsLoadingUI': no template has that name"});
    EXPECT_EQ(engine.FindByPath("AdController/AdsLoadingUI"), nullptr);
}

TEST_F(PlacementTest, TimeScaleValueSetsTheGlobalTimeScaleAndRefusesWhatIsNoScale) {
    struct Row {
        const char* name;
        float value;
        double scale;
        bool refused;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // A value below zero becomes 0 without a warning, while 1000, infinity and NaN are refused
    // with one. The upper limit lies between 100, which is accepted, and 1000.
    const Row rows[] = {
        {"pause", 0.0f, 0.0, false},
        {"slow motion", 0.25f, 0.25, false},
        {"normal", 1.0f, 1.0, false},
        {"fast", 100.0f, 100.0, false},
        {"below zero pauses", -1.0f, 0.0, false},
        {"too fast", 1000.0f, 0.5, true},
        {"infinite", inf, 0.5, true},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 0.5, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // 0.5 is none of the accepted results, so reading it back proves that a refused value
        // changed nothing.
        engine.SetTimeScale(0.5);
        log->Clear();
        controller.TimeScaleValue(row.value);
        EXPECT_DOUBLE_EQ(engine.TimeScale(), row.scale);
        EXPECT_EQ(log->Texts(platform::LogLevel::Warning).size(), row.refused ? 1u : 0u);
    }
    // As a panel's bound event calls it.
    const std::string zero[] = {"0"};
    // The argument arrives as text and has to be turned into the float. The last row left the
    // scale at 0.5, so reading 0 shows that the call by name went through.
    controller.Invoke("TimeScaleValue", zero);
    EXPECT_EQ(engine.TimeScale(), 0.0);
}

}  // namespace
