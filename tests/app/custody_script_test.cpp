// A console script in the gameplay scene: the officer arrests a suspect, boards the police van,
// drives it to the labour camp, hands the prisoner over and gets out; the trace tells each step,
// in order.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app.hpp"
#include "app/console/console.hpp"
#include "app/console/standard_commands.hpp"
#include "app/exit_status.hpp"
#include "tests/support/script_run.hpp"

namespace {

class CustodyScript : public ::testing::Test {
  protected:
    CustodyScript() { run.Start(); }

    int Run(const std::string& script) { return run.Run(script); }

    // The steps of the custody as the trace tells them: the van's and the items' log lines (and any
    // warning or error), the taps and the van's analytics events, in order.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const auto& record : run.TraceRecords()) {
            const std::string kind = record["kind"];
            if (kind == "log") {
                const std::string text = record["text"];
                // Warnings and errors always; of the information lines, the custody's own.
                const bool custody = text.find("InteractionPositionHandler") != std::string::npos ||
                                     text.find("Entered_police_Van") != std::string::npos ||
                                     text.find("FinalCutScene") != std::string::npos ||
                                     text.find("Cut scene") != std::string::npos;
                if (record["level"] != "info" || custody)
                    steps.push_back(record["level"].get<std::string>() + ": " + text);
            } else if (kind == "ui") {
                steps.push_back("tap: " + record["object"].get<std::string>());
            } else if (kind == "analytics" &&
                       record["name"].get<std::string>().find("Police_Van") != std::string::npos) {
                steps.push_back("event: " + record["name"].get<std::string>());
            }
        }
        return steps;
    }

    testing_support::ScriptRun run;
};

TEST_F(CustodyScript, ArrestBoardDriveTransferAndLeave) {
    const int status = Run(R"(scene "GameplayFinal 1"
frames 2
# arrest the first suspect at the checkpoint
goto Suspects/Suspect1
use Suspects/Suspect1
frames 1
# board the van from its side door and drive west to the labour camp
goto PoliceVan/SideDoor
use PoliceVan
frames 1
press W
wait 6
release W
# the final cut scene at the transfer point: hand the prisoner over, get out
click FinalCutScene/TransferPrisoners
frames 1
click FinalCutScene/LeaveVan
frames 1
state
)");
    ASSERT_EQ(status, app::kExitOk) << run.Errors();
    EXPECT_THAT(
        Steps(),
        ::testing::ElementsAre(
            "info: InteractionPositionHandler of 'Suspects/Suspect1': hides 'Suspects/Suspect1', "
            "shows 'PoliceVan/Prisoners/Prisoner1'",
            "event: Day_01_Entered_Police_Van", "info: 0Entered_police_Van",
            "info: Cut scene 'FinalCutScene' starts: 'PoliceVan' reached "
            "'LabourCamp/TransferPoint'",
            "info: FinalCutScene....Chal raha ha", "tap: FinalCutScene/TransferPrisoners",
            "info: InteractionPositionHandler of 'PoliceVan/Prisoners/Prisoner1': hides "
            "'PoliceVan/Prisoners/Prisoner1', shows 'LabourCamp/Yard/Prisoner1'",
            "tap: FinalCutScene/LeaveVan", "event: Day_01_Exited_Police_Van"));
    // On foot again, at the top of the scene, by the camp.
    EXPECT_THAT(run.Output(), ::testing::HasSubstr("player: 'Officer' at (-"));
}

}  // namespace
