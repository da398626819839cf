#pragma once
// The analytics reporter: the single place through which the game and the ad plugin send
// analytics. It turns milestones, interface actions, ad lifecycle points, device settings and ad
// revenue into named events and hands them to the analytics service (CLOUD) or the engine's
// analytics facility (ENGINE). Main thread only.
//
// Nothing here reports failure to its caller: a send the service refuses or throws on is written
// to the log and the caller's step goes on.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "analytics/revenue_decimal.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace analytics {

enum class AnalyticsType : std::int32_t { ENGINE = 0, CLOUD = 1, SOCIAL = 2, NONE = 3 };

// One impression's paid value as the ad SDK reports it.
struct PaidValue {
    std::int64_t valueMicros = 0;
    std::optional<std::string> currencyCode;
    std::optional<std::string> precision;  // "Unknown", "Estimated", "PublisherProvided", "Precise"
};

class VexaAnalysisManager : public platform::Behaviour {
  public:
    VexaAnalysisManager();

    // The reporter created last; never cleared (a destroyed one reads as empty).
    static inline platform::Ref<VexaAnalysisManager> Instance;

    bool isFirstTime = true;
    AnalyticsType analyticsType = AnalyticsType::ENGINE;

    // Reads the ad controller's `sendAdPaidEvents`, handed over by the registered controller that
    // holds this reporter as its `fbhandler` (the reporter knows nothing of the ad plugin). Empty,
    // as with no controller, reads off. Main thread only.
    std::function<bool()> sendAdPaidEvents;

    using Dictionary = std::map<std::string, std::string>;

    // --- Honour analyticsType -------------------------------------------------------------------
    void AdAnalysis(const std::string& adType);
    void DeviceSettings(const std::string& Analysis);
    void miniEvents(const std::string& eventType);
    void LevelStartAnalysis(const std::string& level);
    void LevelCompleteAnalysis(const std::string& level);
    void LevelWinAnalysis(const std::string& level);
    void LevelLoseAnalysis(const std::string& level);
    // `adapterClassName` is what the ad's response information names as the serving adapter.
    void PaidAdAnalytics(const std::string& adString,
                         const std::optional<std::string>& adapterClassName, const PaidValue& args);

    // --- Always the analytics service -----------------------------------------------------------
    void CustomEvent(const std::string& text);
    void GameVersion();
    void checkGraphicMemory(const std::string& deviceModel,
                            const std::string& DeviceGraphicsMemory);
    void TrainingComplete(int day);
    void ArrestNpc01(int day);
    void ArrestNpc02(int day);
    void EnterPoliceVan(int day);
    void ExitPoliceVan(int day);
    void LevelStartAnalyticss(int lvl);
    void LevelCarsAnalyticss(int car);
    void PullLeverDayWise(int day, int leverPull);

    // --- Always the engine's analytics facility
    // ---------------------------------------------------
    void AdStates(const std::string& adType);
    void CrossPromoAds(const std::string& adType, const std::string& status);
    void AddEngineEvent(const std::string& EventName, const Dictionary& dictionary);

    // --- Stored revenue accumulators ("tROAS" + format name)
    // --------------------------------------
    std::string getAdValue(const std::string& str);
    void setAdValue(const std::string& str, const std::string& val);

    // --- Others ---------------------------------------------------------------------------------
    void OnHideEngine(bool isGameShown);
    platform::Routine InitailizingCloud();
    void cloudAnalysis() {}
    void socialAnalysis() {}
    void AttributionConnect() {}
    void InitCallback() {}
    void sendRemoteConfigAnalytics(const std::string& /*eventName*/) {}
    void sendRemoteConfigDeviceAnalytics(const std::string& /*eventName*/) {}

    void OnCreate() override;

    // "Day_" + DayNumber(0) + ... gives "Day_01...": the number in decimal with the digit 1 after
    // it.
    static std::string DayNumber(int number);

  private:
    using Parameter = std::pair<std::string, std::variant<std::string, double>>;

    // A typed operation's dispatch by analyticsType.
    void Typed(const std::string& engineEvent, const Dictionary& engineDictionary,
               const std::string& cloudEvent, const std::string& cloudParameter,
               const std::string& cloudValue);
    // Sends through the analytics service; a failure is logged, never thrown. True when sent.
    bool SendCloud(const std::string& name, const std::vector<Parameter>& parameters);
    bool SendEngine(const std::string& name, const Dictionary& dictionary);
    std::string VersionText() const;
};

}  // namespace analytics
