// A console run through the house promotions as the scenes ship them: an interstitial that is not
// there brings a promotion, the controller's object takes DestroyCrossPromotion for the manager
// beside it, a rewarded promotion closes after its count-down, and with the network off nothing
// is shown or reported.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/script_run.hpp"

namespace {

// The "CP_" reports of the run, in order.
std::vector<std::string> Reports(const testing_support::ScriptRun& run) {
    std::vector<std::string> reports;
    for (const auto& r : run.TraceRecords())
        if (r["kind"] == "analytics" && r["name"] == "Ads_Analysis")
            for (const auto& [key, value] : r["params"].items())
                if (value.is_string() && value.get<std::string>().starts_with("CP_"))
                    reports.push_back(value.get<std::string>());
    return reports;
}

TEST(CrossPromotionScript, PromotionsStandInForMissingAdsAndCloseAsTheControllerAsks) {
    testing_support::ScriptRun run;
    run.Start();
    const int status = run.Run(R"(fill interstitial off
fill app_open off
wait 26
call AdController ShowAd 1
frames 1
call AdController ShowAd 1
call AdController DestroyCrossPromotion
frames 1
call AdController ShowCrossPromo true
wait 3
tap VexaCrossPromotions/Panel/Cross
wait 3.5
tap VexaCrossPromotions/Panel/Cross
frames 1
network off
call AdController ShowCrossPromo false
frames 1
)");
    ASSERT_EQ(status, 0) << run.Errors();
    // One report per dialog that opened: the second request met an open dialog, and offline
    // nothing is asked of the manager.
    EXPECT_EQ(Reports(run), (std::vector<std::string>{"CP_INTERSTITIAL", "CP_REWARD"}));
    EXPECT_EQ(run.Engine().FindByPath("VexaCrossPromotions"), nullptr);
    std::vector<std::string> taps;
    for (const auto& r : run.TraceRecords())
        if (r["kind"] == "ui" && r["object"] == "VexaCrossPromotions/Panel/Cross")
            taps.push_back(r["action"].get<std::string>());
    // The cross cannot be pressed during the count-down; afterwards it closes the promotion.
    EXPECT_EQ(taps, (std::vector<std::string>{"click-ignored", "click"}));
}

}  // namespace
