#pragma once
// Stand-in for the in-app review service: request the review flow, then launch it with what the
// request gave. Whether each step succeeds is a setting. As with the real service, a successful
// launch says only that the flow ran, never whether the player rated.
//
// Completions are delivered on the main thread, through the main-thread dispatcher, a configured
// number of seconds of real time after the call and never from inside it (see DelayedDelivery).
//
// Owned by the engine as a system: engine.AddSystem<ReviewService>(engine, settings).
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/engine_system.hpp"
#include "platform/services/delayed_delivery.hpp"

namespace platform {

enum class ReviewOutcome { Success, Failure };

struct ReviewSettings {
    ReviewOutcome request = ReviewOutcome::Success;
    ReviewOutcome launch = ReviewOutcome::Success;
    double latencySeconds = 0.2;  // real seconds from a call to its completion

    // Reads the section "review" of a config document over these defaults:
    // {"request": "success"|"failure", "launch": "success"|"failure", "latencySeconds": n}.
    // Throws ConfigError.
    static ReviewSettings FromConfig(const nlohmann::json& document);
};

// What a successful request hands over; good for one launch.
struct ReviewFlow {
    std::uint64_t id = 0;
};

struct ReviewRequestResult {
    std::optional<ReviewFlow> flow;  // set on success
    std::string error;               // why not, otherwise
};

struct ReviewLaunchResult {
    bool ok = false;
    std::string error;
};

class ReviewService : public EngineSystem {
  public:
    static constexpr const char* kConfigSection = "review";

    explicit ReviewService(Engine& engine, ReviewSettings settings = {});

    void SetSettings(ReviewSettings settings) { settings_ = settings; }
    const ReviewSettings& Settings() const { return settings_; }

    // `done` runs on the main thread when the request ends, while the dispatcher is drained at
    // the start of a frame; it may launch the flow at once (the launch ends in a later frame).
    void RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done);
    // Shows the review dialog for `flow`; `done` runs on the main thread when it is over. A flow
    // this service did not hand out, or one already launched, fails.
    void LaunchReviewFlow(ReviewFlow flow, std::function<void(const ReviewLaunchResult&)> done);

    // Review dialogs shown so far.
    int ReviewsShown() const { return shown_; }

    void BeforeFrame() override { delivery_.PostDue(); }

  private:
    Engine& engine_;
    ReviewSettings settings_;
    DelayedDelivery delivery_;
    std::set<std::uint64_t> issued_;
    std::uint64_t nextFlow_ = 1;
    int shown_ = 0;
};

}  // namespace platform
