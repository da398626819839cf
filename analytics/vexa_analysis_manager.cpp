/*
 * Builds event names and parameters and passes them to one of two senders, SendCloud or
 * SendEngine. Level, ad, device and mini events go through Typed, which picks the sender by
 * analyticsType; the plain events further down are tied to one sender whatever that setting is.
 * Paid revenue carries state between calls: it is added up per ad format in the engine's settings
 * and sent once the total reaches one hundredth. isFirstTime ties the version event to the ad
 * events, which ask for it again until a send succeeds.
 */
#include "analytics/vexa_analysis_manager.hpp"

#include "platform/engine/engine.hpp"

namespace analytics {

namespace {
// Part of the settings key, so changing it would leave the totals saved so far unread.
constexpr const char* kRevenueKeyPrefix = "tROAS";
}

VexaAnalysisManager::VexaAnalysisManager() {
    RegisterField("isFirstTime", &VexaAnalysisManager::isFirstTime);
    RegisterField("analyticsType", &VexaAnalysisManager::analyticsType);
    RegisterOperation("CustomEvent", &VexaAnalysisManager::CustomEvent);
    RegisterOperation("GameVersion", &VexaAnalysisManager::GameVersion);
    RegisterOperation("AdAnalysis", &VexaAnalysisManager::AdAnalysis);
    RegisterOperation("OnHideEngine", &VexaAnalysisManager::OnHideEngine);
}

void VexaAnalysisManager::OnCreate() {
    Instance = this;
    GetEngine().KeepAcrossScenes(Object());
}

std::string VexaAnalysisManager::DayNumber(int number) {
    // This appends a character and does no arithmetic: 3 gives "31" and 12 gives "121".
    return std::to_string(number) + "1";
}

// --- Typed operations ---------------------------------------------------------------------------

void VexaAnalysisManager::Typed(const std::string& engineEvent, const Dictionary& engineDictionary,
                                const std::string& cloudEvent, const std::string& cloudParameter,
                                const std::string& cloudValue) {
    // SOCIAL sends nothing and, unlike NONE, leaves no line in the log.
    switch (analyticsType) {
        case AnalyticsType::ENGINE:
            SendEngine(engineEvent, engineDictionary);
            return;
        case AnalyticsType::CLOUD:
            SendCloud(cloudEvent, {{cloudParameter, cloudValue}});
            return;
        case AnalyticsType::NONE:
            LogInfo("No analytics sent");
            return;
        case AnalyticsType::SOCIAL:
            return;
    }
}

void VexaAnalysisManager::AdAnalysis(const std::string& adType) {
    // On the engine side the version text is the key and the ad type its value; the cloud event
    // carries the ad type alone, under "Ads".
    Typed("Ads_Analysis", {{VersionText(), adType}}, "Ads_Analysis", "Ads", adType);
    // The version event goes to the cloud even when analyticsType is ENGINE or NONE.
    if (isFirstTime)
        GameVersion();
}

void VexaAnalysisManager::DeviceSettings(const std::string& Analysis) {
    Typed("Device_Settings", {{"Type", Analysis}}, "Device_Settings", "Device_Type", Analysis);
}

void VexaAnalysisManager::miniEvents(const std::string& eventType) {
    Typed("Mini_Events", {{"Events", eventType}}, "Mini_Events", "Events", eventType);
}

void VexaAnalysisManager::LevelStartAnalysis(const std::string& level) {
    // The engine gets a separate event for each level outcome, while the cloud gets the one event
    // "Levels" with the outcome as the parameter's name. The three methods below follow the same
    // pattern.
    Typed("level_start", {{"level_index", level}}, "Levels", "Started", level);
}

void VexaAnalysisManager::LevelCompleteAnalysis(const std::string& level) {
    Typed("level_complete", {{"level_index", level}}, "Levels", "Completed", level);
}

void VexaAnalysisManager::LevelWinAnalysis(const std::string& level) {
    Typed("level_Win", {{"level_index", level}}, "Levels", "Win", level);
}

void VexaAnalysisManager::LevelLoseAnalysis(const std::string& level) {
    Typed("level_Lose", {{"level_index", level}}, "Levels", "Lose", level);
}

// --- Paid revenue -------------------------------------------------------------------------------

void VexaAnalysisManager::PaidAdAnalytics(const std::string& adString,
                                          const std::optional<std::string>& adapterClassName,
                                          const PaidValue& args) {
    // An unset function counts as off and must be tested first, since calling an empty
    // std::function throws.
    if (!sendAdPaidEvents || !sendAdPaidEvents())
        return;
    if (analyticsType == AnalyticsType::NONE) {
        LogInfo("No analytics sent");
        return;
    }
    if (analyticsType != AnalyticsType::CLOUD)
        return;

    // A negative amount would lower the total saved from earlier impressions, so it is stopped
    // before the stored value is read.
    if (args.valueMicros < 0) {
        LogError("paid value of " + adString + " refused: negative revenue (" +
                 std::to_string(args.valueMicros) + " micros); the stored total is kept");
        return;
    }
    const RevenueDecimal revenue = RevenueDecimal::FromMicros(args.valueMicros);
    LogInfo("currentImpressionRevenue    " + revenue.ToText());

    const std::string stored = getAdValue(adString);
    RevenueDecimal previous;
    // A format with nothing stored yet reads as "0", which parses. Text that does not parse is
    // replaced by the write at the end, so the warning does not repeat for it.
    if (auto parsed = RevenueDecimal::Parse(stored)) {
        previous = *parsed;
    } else {
        // A total that cannot be read must not block this format's reporting for good.
        LogWarning("stored revenue of " + adString + " ('" + stored +
                   "') is not a decimal number: counted as 0");
    }
    LogInfo("previousTroasCache    " + previous.ToText());

    const RevenueDecimal sum = previous + revenue;
    LogInfo("currentTroasCache    " + sum.ToText());

    // With "0.004" stored, 3000 micros make 0.007, which is only saved; 5000 more make 0.012,
    // which is sent, and the total returns to "0". A sum of exactly 0.01 is sent too.
    if (sum < RevenueDecimal::Hundredth()) {
        setAdValue(adString, sum.ToText());
        return;
    }
    // False also covers a missing service and a caught exception. The saved total is then already
    // at the threshold, so the next accepted impression tries again at once.
    const bool sent =
        SendCloud("paid_ad_impressions_new", {{"value", sum.ToDouble()},
                                              {"currency", args.currencyCode.value_or("")},
                                              {"precision", args.precision.value_or("")},
                                              {"network", adapterClassName.value_or("")}});
    // A failed send keeps the new total, so this impression's revenue goes out with the next one.
    setAdValue(adString, sent ? "0" : sum.ToText());
}

// --- The analytics service
// ------------------------------------------------------------------------

void VexaAnalysisManager::CustomEvent(const std::string& text) {
    // The text is the event's whole name and there are no parameters, so details such as the timed
    // ad's seconds have to be part of it.
    SendCloud(text, {});
}

void VexaAnalysisManager::GameVersion() {
    // The flag falls only after a successful send, so a failed one is repeated at the next
    // AdAnalysis call.
    if (SendCloud("Game_Version", {{"Version", "V_" + VersionText()}}))
        isFirstTime = false;
}

void VexaAnalysisManager::checkGraphicMemory(const std::string& deviceModel,
                                             const std::string& DeviceGraphicsMemory) {
    SendCloud("Graphic_Memory", {{"Device_Info_Memory", deviceModel + "_" + DeviceGraphicsMemory}});
}

void VexaAnalysisManager::TrainingComplete(int day) {
    SendCloud("Day_" + DayNumber(day) + "_Training_Complete", {});
}

void VexaAnalysisManager::ArrestNpc01(int day) {
    SendCloud("Day_" + DayNumber(day) + "_Arrested_Npc_01", {});
}

void VexaAnalysisManager::ArrestNpc02(int day) {
    SendCloud("Day_" + DayNumber(day) + "_Arrested_Npc_02", {});
}

void VexaAnalysisManager::EnterPoliceVan(int day) {
    SendCloud("Day_" + DayNumber(day) + "_Entered_Police_Van", {});
}

void VexaAnalysisManager::ExitPoliceVan(int day) {
    SendCloud("Day_" + DayNumber(day) + "_Exited_Police_Van", {});
}

void VexaAnalysisManager::LevelStartAnalyticss(int lvl) {
    SendCloud("Contraband_Day_" + DayNumber(lvl) + "_Start", {});
}

void VexaAnalysisManager::LevelCarsAnalyticss(int car) {
    // There is no underscore before the number here: car 2 gives "Car_Passed21".
    SendCloud("Car_Passed" + DayNumber(car), {});
}

void VexaAnalysisManager::PullLeverDayWise(int day, int leverPull) {
    // Both numbers get the extra 1 and the name contains spaces: day 2 with pull 3 gives "Current
    // Day_21_Pulled Lever_31".
    SendCloud("Current Day_" + DayNumber(day) + "_Pulled Lever_" + DayNumber(leverPull), {});
}

// --- The engine's facility ----------------------------------------------------------------------

void VexaAnalysisManager::AdStates(const std::string& adType) {
    SendEngine("Ads_States", {{VersionText(), adType}});
}

void VexaAnalysisManager::CrossPromoAds(const std::string& adType, const std::string& status) {
    SendEngine("CrossPromotions", {{VersionText(), adType + "_" + status}});
}

void VexaAnalysisManager::AddEngineEvent(const std::string& EventName,
                                         const Dictionary& dictionary) {
    SendEngine(EventName, dictionary);
}

// --- Stored accumulators
// --------------------------------------------------------------------------

std::string VexaAnalysisManager::getAdValue(const std::string& str) {
    return GetEngine().Settings().GetString(kRevenueKeyPrefix + str, "0");
}

void VexaAnalysisManager::setAdValue(const std::string& str, const std::string& val) {
    GetEngine().Settings().SetString(kRevenueKeyPrefix + str, val);
}

// --- Others
// ---------------------------------------------------------------------------------------

void VexaAnalysisManager::OnHideEngine(bool isGameShown) {
    // The scale is set outright, so showing the game returns it to 1.0 whatever it was before. At
    // 0.0 the timed-ad countdown stands still, as it counts scaled time.
    GetEngine().SetTimeScale(isGameShown ? 1.0 : 0.0);
}

platform::Routine VexaAnalysisManager::InitailizingCloud() {
    co_await platform::WaitRealSeconds(0.1);
}

}  // namespace analytics
