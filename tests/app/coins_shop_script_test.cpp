// A console script on the third day: the decision at the checkpoint earns a cash button that pays,
// and a walk into Vlad's shop and a tap on an offer hand over the shop's weapon. Read back from
// the run's trace.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/play_summary.hpp"
#include "app/exit_status.hpp"
#include "content/cash_buttons.hpp"
#include "content/checkpoint_queue.hpp"
#include "content/passports.hpp"
#include "content/vlad_shop.hpp"
#include "platform/engine/engine.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/player_weapons.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/script_run.hpp"

namespace {

TEST(CoinsShopScript, ADecisionPaysThroughItsCashButtonAndTheShopHandsOverItsWeapon) {
    testing_support::ScriptRun run;
    // The first vehicle of the third day, judged by its papers as an officer would.
    const auto travellers = content::LoadTravellers(run.Engine());
    ASSERT_GT(travellers.size(), static_cast<std::size_t>(content::kVladShopDay));
    ASSERT_FALSE(travellers[content::kVladShopDay].empty());
    const bool agree = travellers[content::kVladShopDay].front().Agree();
    const std::string script = fmt::format(
        R"(setting CurrentLevel {day}
setting Coins 40
scene "GameplayFinal 1"
frames 2
press F
release F
wait 2.5
click Days/Day{n}/CheckpointControls/{decision}
frames 1
click {cash}
goto {entrance}
frames 2
click {panel}/Pistol
frames 1
)",
        fmt::arg("day", content::kVladShopDay), fmt::arg("n", content::kVladShopDay + 1),
        fmt::arg("decision", agree ? "Accept" : "Reject"),
        fmt::arg("cash", content::CashButtonPath(agree ? "Pay" : "Pay200")),
        fmt::arg("entrance", content::VladShopEntrancePath()),
        fmt::arg("panel", content::VladShopPanelPath()));

    const auto tally = app::PlayTally::Attach(run.Engine());
    ASSERT_EQ(run.Run(script), app::kExitOk) << run.Errors();

    std::vector<std::string> steps;  // the shop's steps, in order
    std::vector<int> coins;          // every value written under "Coins"
    std::vector<std::string> warnings;
    for (const auto& record : run.TraceRecords()) {
        const std::string kind = record["kind"];
        if (kind == "analytics") {
            const std::string name = record["name"];
            if (name.find("Vlad_Shop") != std::string::npos)
                steps.push_back(name);
        } else if (kind == "settings") {
            const std::string key = record["key"];
            if (key == "wpn")
                steps.push_back("wpn " + record["value"].get<std::string>());
            if (key == "Coins")
                coins.push_back(std::stoi(record["value"].get<std::string>()));
        } else if (kind == "log" && record["level"] != "info") {
            warnings.push_back(record["text"]);
        }
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"Reached_Vlad_Shop_Day_03", "wpn 2",
                                               "Bought_Weapon_Vlad_Shop_Day_03"}));
    EXPECT_EQ(coins, (std::vector<int>{40, agree ? 140 : 240}));
    for (const auto& line : warnings) {
        EXPECT_EQ(line.find("Item not found in shop!"), std::string::npos);
        EXPECT_EQ(line.find("no weapon number"), std::string::npos) << line;
        EXPECT_EQ(line.find("CashVerdict"), std::string::npos) << line;
    }

    // What play's summary counts of it.
    EXPECT_EQ(tally->CoinsPaid(), agree ? 100 : 200);
    EXPECT_EQ(tally->CoinsFined(), 0);
    EXPECT_EQ(tally->WeaponsTaken(), 1);

    // What the officer sees and carries afterwards.
    auto& engine = run.Engine();
    auto* player = platform::FirstPersonPlayer::FindThroughMainCamera(engine);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->Weapons()->HasWeapon(content::kShopWeaponNumber));
    auto* status = engine.FindByPath(content::VladShopPanelPath() + "/Status");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetBehaviour<platform::Text>()->text, "Vlad hands you the Rifle");
    auto* label = engine.FindByPath("HUD/CoinLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetBehaviour<platform::Text>()->text,
              fmt::format("Coins ${}", agree ? 140 : 240));
}

}  // namespace
