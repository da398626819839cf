// The document check played through the console as a person would: the officer uses the papers on
// the counter, opens the panel, connects fields and reads match and mismatch in the trace.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ad_constants.hpp"
#include "app/app.hpp"
#include "app/console/console.hpp"
#include "app/console/standard_commands.hpp"
#include "app/exit_status.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using ::testing::ElementsAre;

// Four field clicks make two checks: the first of a pair only selects, the second compares.
// GrantedTo and Name belong together and agree; PassportNum and DateofExp are no pair and mismatch
// for that reason alone.
TEST(DocumentsConsole, TheOfficerConnectsFieldsAndTheTraceShowsMatchAndMismatch) {
    // These values are process-wide; they are reset before the run and again after it, so neither
    // this test nor a later one depends on what ran earlier.
    ads::AdConstants::RestoreInitialValues();
    testing_support::TempFolder folder;
    const auto tracePath = folder / "trace.jsonl";
    std::ostringstream narrative;
    {
        // The app lives only in this block, so it is destroyed, and done with the trace file,
        // before the file is read below.
        app::AppOptions options;
        options.dataDir = folder / "data";
        options.traceFile = tracePath;
        options.quiet = true;
        app::App run(std::move(options), app::AppConfig(), narrative);
        app::Console console(run);
        app::AddStandardCommands(console);
        std::istringstream script(
            "scene \"GameplayFinal 1\"\n"
            "frames 2\n"
            "# the papers on the booth's counter, within reach of the spawn point\n"
            "use Documents\n"
            "click DocumentCanvas/ShowDocumentsButton\n"
            "# the panel takes taps from its first frame on\n"
            "frames 1\n"
            "click DocumentCanvas/DocumentPanel/Permit/GrantedTo\n"
            "click DocumentCanvas/DocumentPanel/Passport/Name\n"
            "click DocumentCanvas/DocumentPanel/Permit/PassportNum\n"
            "click DocumentCanvas/DocumentPanel/Passport/DateofExp\n"
            "frames 1\n"
            "click DocumentCanvas/CloseDocumentsButton\n"
            "frames 1\n");
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(console.Run(script, out, err, false), app::kExitOk) << err.str();
        EXPECT_EQ(out.str(), "");  // `use` says nothing when the item was reached and used
    }
    ads::AdConstants::RestoreInitialValues();

    std::vector<std::string> story;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) {
        const auto r = nlohmann::json::parse(line);
        // A record may carry no object and then gives an empty string. `kind` is read by plain
        // indexing on a const value, which requires the key to be present in each record.
        const std::string object = r.value("object", "");
        // Both filters append to one list in file order, so each check stands right after the
        // click that caused it.
        if (r["kind"] == "ui" && object.starts_with("DocumentCanvas"))
            story.push_back("ui " + r["action"].get<std::string>() + " " + object);
        if (r["kind"] == "log" && r["text"].get<std::string>().starts_with("Document check"))
            story.push_back(r["text"].get<std::string>());
    }
    // ElementsAre demands these entries, in this order and no others; a check reported after the
    // first click of a pair would fail it.
    EXPECT_THAT(
        story,
        ElementsAre("ui click DocumentCanvas/ShowDocumentsButton",
                    "ui click DocumentCanvas/DocumentPanel/Permit/GrantedTo",
                    "ui click DocumentCanvas/DocumentPanel/Passport/Name",
                    "Document check: GrantedTo 'Anton Weller' and Name 'Anton Weller': Match!",
                    "ui click DocumentCanvas/DocumentPanel/Permit/PassportNum",
                    "ui click DocumentCanvas/DocumentPanel/Passport/DateofExp",
                    "Document check: PassportNum 'P4410287' and DateofExp '2027-03-14' are no "
                    "pair: Mismatch!",
                    "ui click DocumentCanvas/CloseDocumentsButton"));
}

}  // namespace
