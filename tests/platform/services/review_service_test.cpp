/*
 * Exercises the two-step review flow: a request hands out a flow, and a launch spends it. Both
 * steps answer through a completion after the configured latency, so the engine has to run between
 * a call and its checks. Each flow is good for a single launch, and only launches that succeed add
 * to the count of reviews shown.
 */
#include "platform/services/review_service.hpp"

#include <gmock/gmock.h>

#include "tests/support/engine_fixture.hpp"

namespace {

using platform::ReviewLaunchResult;
using platform::ReviewOutcome;
using platform::ReviewRequestResult;
using platform::ReviewService;
using platform::ReviewSettings;

using ReviewTest = testing_support::EngineFixture;

TEST_F(ReviewTest, EachStepSucceedsOrFailsAsConfigured) {
    struct Case {
        ReviewOutcome request;
        ReviewOutcome launch;
        bool requested;
        bool launched;
    };
    // There is no row with both steps failing, because a failed request ends the row before any
    // launch.
    const std::vector<Case> cases = {
        {ReviewOutcome::Success, ReviewOutcome::Success, true, true},
        {ReviewOutcome::Success, ReviewOutcome::Failure, true, false},
        {ReviewOutcome::Failure, ReviewOutcome::Success, false, false},
    };
    for (const auto& c : cases) {
        // Gives each pair of outcomes its own number in the trace, as long as the enum values are
        // 0 and 1.
        SCOPED_TRACE(static_cast<int>(c.request) * 2 + static_cast<int>(c.launch));
        platform::Engine local;
        auto& service =
            local.AddSystem<ReviewService>(local, ReviewSettings{c.request, c.launch, 0.1});
        std::optional<ReviewRequestResult> request;
        service.RequestReviewFlow([&](const ReviewRequestResult& r) { request = r; });
        EXPECT_FALSE(request.has_value()) << "answered inside the call";
        // The latency is 0.1 s, so 0.15 s is enough for one answer.
        local.RunFor(0.15);
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->flow.has_value(), c.requested);
        EXPECT_EQ(request->error.empty(), c.requested);
        // Without a flow there is nothing to launch, and dereferencing the empty optional would be
        // undefined.
        if (!request->flow)
            continue;

        std::optional<ReviewLaunchResult> launch;
        service.LaunchReviewFlow(*request->flow, [&](const ReviewLaunchResult& r) { launch = r; });
        local.RunFor(0.15);
        ASSERT_TRUE(launch.has_value());
        EXPECT_EQ(launch->ok, c.launched);
        EXPECT_EQ(launch->error.empty(), c.launched);
        EXPECT_EQ(service.ReviewsShown(), c.launched ? 1 : 0);
    }
}

TEST_F(ReviewTest, AFlowIsGoodForOneLaunchOnly) {
    auto& service = engine.AddSystem<ReviewService>(engine);
    std::optional<platform::ReviewFlow> flow;
    service.RequestReviewFlow([&](const ReviewRequestResult& r) { flow = r.flow; });
    Run(0.3);
    ASSERT_TRUE(flow.has_value());
    std::vector<ReviewLaunchResult> launches;
    auto record = [&](const ReviewLaunchResult& r) { launches.push_back(r); };
    service.LaunchReviewFlow(*flow, record);
    service.LaunchReviewFlow(*flow, record);
    // A flow made up by the caller is refused through the completion, like the reused one above.
    service.LaunchReviewFlow(platform::ReviewFlow{99}, record);
    Run(0.3);
    ASSERT_EQ(launches.size(), 3u);
    EXPECT_TRUE(launches[0].ok);
    EXPECT_FALSE(launches[1].ok);
    EXPECT_FALSE(launches[2].ok);
    EXPECT_THAT(launches[2].error, ::testing::HasSubstr("not handed out"));
    EXPECT_EQ(service.ReviewsShown(), 1);
}

}  // namespace
