// A console script in the inspection yard: the car's driver steps out through the open door and
// re-boards, the bonnet opens and closes, the truck's driver steps out and sits back; the trace
// tells each step in order.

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

class InspectionScript : public ::testing::Test {
  protected:
    // The yard alone, without the splash and the ad controller it starts.
    InspectionScript() { run.Open("Inspection"); }

    int Run(const std::string& script) { return run.Run(script); }

    // The trace's log records as "level: text", in order.
    std::vector<std::string> Logs() const {
        std::vector<std::string> lines;
        for (const auto& record : run.TraceRecords())
            if (record["kind"] == "log")
                lines.push_back(record["level"].get<std::string>() + ": " +
                                record["text"].get<std::string>());
        return lines;
    }

    testing_support::ScriptRun run;
};

TEST_F(InspectionScript, DriversStepOutAndReboardDoorsAndBonnetSwing) {
    const int status = Run(R"(scene Inspection
call Inspector StandAt Spots/CarDoor
frames 2
# the door is shut: he stays
press E
release E
frames 1
press F
release F
wait 1
press E
release E
# four seconds later the door closes behind him
wait 4.5
press Q
release Q
frames 1
call Inspector StandAt Spots/CarBonnet
frames 2
press F
release F
wait 1.2
press F
release F
wait 1.2
call Inspector StandAt Spots/TruckDoor
frames 2
press E
release E
wait 1.5
press Q
release Q
frames 1
)");
    ASSERT_EQ(status, app::kExitOk) << run.Errors();
    EXPECT_THAT(
        Logs(),
        ::testing::ElementsAre(
            "info: 'Inspector' stands at 'Spots/CarDoor'",
            // the door opener and the occupant share the volume by the driver's door
            "info: Player entered trigger zone.", "info: Player entered trigger zone.",
            "info: Car door is closed. Cannot exit.", "info: Door 'vigo-1.1/DriverDoorHinge' opens",
            "info: Driver 'vigo-1.1/Driver' steps out at (-1.70, 0.00, -1.30)",
            "info: Door 'vigo-1.1/DriverDoorHinge' closes",
            "info: Door 'vigo-1.1/DriverDoorHinge' closes",
            "info: Driver 'vigo-1.1/Driver' is back in the vehicle",
            "info: 'Inspector' stands at 'Spots/CarBonnet'", "info: Player entered trigger zone.",
            "info: Player exited trigger zone.", "info: Player exited trigger zone.",
            "info: Bonnet 'vigo-1.1/BonnetHinge' opens",
            "info: Bonnet 'vigo-1.1/BonnetHinge' closes",
            "info: 'Inspector' stands at 'Spots/TruckDoor'", "info: Player entered trigger zone.",
            "info: Player entered trigger zone.", "info: Player exited trigger zone.",
            "info: Driver 'truker/Driver' steps out at (9.70, 0.00, 2.20)",
            "info: Driver 'truker/Driver' sits back in the driving seat"));
}

}  // namespace
