/*
 * Simulates a two-step review flow: a request issues a numbered flow and a launch spends it. Both
 * calls fix their configured outcome at once and leave the result to a delayed delivery, whose due
 * entries are posted before a frame. The issued ids are touched only inside those deliveries, so a
 * launch is judged when it completes, not when it is called.
 */
#include "platform/services/review_service.hpp"

#include "platform/engine/engine.hpp"
#include "platform/services/config_section.hpp"

namespace platform {

namespace {

ReviewOutcome ReadOutcome(const ConfigSection& config, std::string_view key,
                          ReviewOutcome fallback) {
    return config.Choice(
        key, fallback, {{"success", ReviewOutcome::Success}, {"failure", ReviewOutcome::Failure}});
}

}  // namespace

ReviewSettings ReviewSettings::FromConfig(const nlohmann::json& document) {
    ConfigSection config(document, ReviewService::kConfigSection);
    config.AllowOnly({"request", "launch", "latencySeconds"});
    ReviewSettings settings;
    settings.request = ReadOutcome(config, "request", settings.request);
    settings.launch = ReadOutcome(config, "launch", settings.launch);
    settings.latencySeconds = config.Seconds("latencySeconds", settings.latencySeconds);
    return settings;
}

ReviewService::ReviewService(Engine& engine, ReviewSettings settings)
    : engine_(engine), settings_(settings), delivery_(engine) {}

void ReviewService::RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) {
    // Captured now, so a later SetSettings does not alter a request already under way.
    const bool ok = settings_.request == ReviewOutcome::Success;
    delivery_.After(settings_.latencySeconds, [this, ok, done = std::move(done)]() {
        ReviewRequestResult result;
        if (ok) {
            // Ids start at 1, so a default ReviewFlow with id 0 does not match an issued one.
            result.flow = ReviewFlow{nextFlow_++};
            issued_.insert(result.flow->id);
        } else {
            result.error = "the review service is not available";
        }
        if (done)
            done(result);
    });
}

void ReviewService::LaunchReviewFlow(ReviewFlow flow,
                                     std::function<void(const ReviewLaunchResult&)> done) {
    const bool ok = settings_.launch == ReviewOutcome::Success;
    delivery_.After(settings_.latencySeconds, [this, ok, flow, done = std::move(done)]() {
        ReviewLaunchResult result;
        // Erasing both checks and spends the flow: the first launch of id 1 removes it, a second
        // finds nothing. It precedes the test of ok, so a launch set to fail uses up the flow too.
        if (issued_.erase(flow.id) == 0) {
            result.error =
                "this review flow was not handed out by the service or was launched "
                "already";
        } else if (!ok) {
            result.error = "the review dialog could not be shown";
        } else {
            result.ok = true;
            ++shown_;
            engine_.GetLog().Info("review: the in-app review dialog was shown");
        }
        if (done)
            done(result);
    });
}

}  // namespace platform
