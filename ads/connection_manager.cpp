#include "ads/connection_manager.hpp"

#include <optional>
#include <string_view>
#include <utility>

#include "ads/ad_constants.hpp"
#include "ads/main_thread_dispatcher_behaviour.hpp"
#include "ads/website_settings.hpp"
#include "platform/device/http_address.hpp"
#include "platform/device/http_client.hpp"
#include "platform/engine/engine.hpp"

namespace ads {

namespace {

// After a ping ends, its answer is looked at only this much later (real seconds).
constexpr double kSettleSeconds = 2.0;
// Beyond its own time-out a ping waits this long for the HTTP client before it counts as failed,
// so that a result that never comes cannot hold the check.
constexpr double kDeliveryGraceSeconds = 2.0;

// Addresses that name a well-known search site get a line of their own when they answer.
struct SearchSite {
    std::string_view marker;
    std::string_view name;
};
constexpr SearchSite kSearchSites[] = {{"google", "Google"}, {"bing", "Bing"}};

bool Failed(const std::optional<platform::HttpResult>& result) {
    return !result || !result->Succeeded() || result->IsHttpError() || !result->error.empty();
}

}  // namespace

ConnectionManager::ConnectionManager() {
    RegisterField("availableServers", &ConnectionManager::availableServers);
    RegisterField("isInternetAvailable", &ConnectionManager::isInternetAvailable);
    RegisterField("timeoutSeconds", &ConnectionManager::timeoutSeconds);
}

void ConnectionManager::OnCreate() {
    if (!instance)
        instance = this;
}

void ConnectionManager::OnDestroy() {
    if (!checking_)
        return;
    // The pings end with this object; whoever waits still gets an answer, on the next frame, and
    // the next check may start afresh.
    checking_ = false;
    ++check_;
    AdConstants::isInternetBeingChecked = false;
    AdConstants::isInternetAvaialble = false;
    for (auto& waiting : std::exchange(waiting_, {}))
        if (waiting)
            GetEngine().Dispatcher().Post(
                [waiting] { waiting(ConnectionResult::CannotReachWebsite); });
}

void ConnectionManager::CheckConnection(CompleteMethod completeMethod) {
    if (checking_) {
        waiting_.push_back(std::move(completeMethod));
        return;
    }
    checking_ = true;
    const std::uint64_t check = ++check_;
    waiting_ = {std::move(completeMethod)};
    isInternetAvailable = false;
    AdConstants::isInternetBeingChecked = true;

    const WebsiteSettings settings = WebsiteSettings::Load(GetEngine());
    MainThreadDispatcherBehaviour::CreateIfMissing(GetEngine());
    availableServers = static_cast<int>(settings.websitesToPing.size());
    if (settings.websitesToPing.empty()) {
        LogInfo("=============== No address to ping: Internet not reachable ===============");
        isInternetAvailable = true;
        AdConstants::isInternetAvaialble = false;
        AdConstants::isInternetBeingChecked = false;
        Conclude(ConnectionResult::CannotReachWebsite);
        return;
    }
    for (const auto& url : settings.websitesToPing) {
        if (!StartRoutine(TestURL(url, check)))
            ConnectionFailed(check);
        if (check != check_ || !checking_)
            return;  // every ping so far failed to start and the check has concluded
    }
}

platform::Routine ConnectionManager::TestURL(std::string url, std::uint64_t check) {
    AdConstants::isInternetBeingChecked = true;
    const std::string shown = platform::AddressForLog(url);
    LogInfo("=============== Checking Internet at " + shown + " ===============");

    std::optional<platform::HttpResult> result;
    platform::HttpRequest request;
    auto* http = GetEngine().GetSystem<platform::HttpClient>();
    if (http) {
        http->ClearCookieCache();
        request = http->Get(url, timeoutSeconds,
                            [&result](const platform::HttpResult& r) { result = r; });
        const double giveUp =
            GetEngine().GetTime().realTime + timeoutSeconds + kDeliveryGraceSeconds;
        co_await platform::WaitUntil([this, &result, giveUp] {
            return result.has_value() || GetEngine().GetTime().realTime >= giveUp;
        });
        if (!result) {
            request.Cancel();
            result = platform::HttpResult{
                platform::HttpFailure::TimedOut, 0, {}, "no result within the time-out"};
        }
    } else {
        result =
            platform::HttpResult{platform::HttpFailure::ConnectionFailed, 0, {}, "no HTTP client"};
    }
    co_await platform::WaitRealSeconds(kSettleSeconds);

    // A later completion of a concluded check only lets its request go.
    if (check != check_ || isInternetAvailable)
        co_return;
    if (Failed(result)) {
        LogInfo("=============== Failed Internet at " + shown + " ===============");
        LogInfo("Ping of " + shown + " failed: " +
                (result->Succeeded() ? "HTTP status " + std::to_string(result->status)
                                     : result->error));
        ConnectionFailed(check);
        co_return;
    }
    isInternetAvailable = true;
    AdConstants::isInternetBeingChecked = false;
    AdConstants::isInternetAvaialble = true;
    LogInfo("=============== Working Internet at " + shown + " ===============");
    for (const auto& site : kSearchSites) {
        if (url.find(site.marker) != std::string::npos) {
            LogInfo("=============== " + std::string(site.name) + " is Working ===============");
            break;
        }
    }
    Conclude(ConnectionResult::Working);
}

void ConnectionManager::ConnectionFailed(std::uint64_t check) {
    if (check != check_ || !checking_)
        return;
    --availableServers;
    if (availableServers > 0)
        return;
    isInternetAvailable = true;
    AdConstants::isInternetAvaialble = false;
    AdConstants::isInternetBeingChecked = false;
    Conclude(ConnectionResult::CannotReachWebsite);
}

void ConnectionManager::Conclude(ConnectionResult result) {
    checking_ = false;
    for (auto& waiting : std::exchange(waiting_, {}))
        if (waiting)
            waiting(result);
}

}  // namespace ads
