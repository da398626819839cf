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
#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using ::testing::ElementsAre;

// Runs a real app with a fresh data folder under console scripts and checks what the document
// panel makes of the fields tapped. The first test is judged from the trace: the app runs in an
// inner block, then the trace file is read back and filtered. The second keeps one app and one
// console alive over three scripts and reads the panel's texts and colours from the engine between
// them. Both put the process-wide ad switches back at the start and at the end, so neither depends
// on the test that ran before it.
TEST(DocumentsConsole, TheOfficerConnectsFieldsAndTheTraceShowsMatchAndMismatch) {
    ads::AdConstants::RestoreInitialValues();
    testing_support::TempFolder folder;
    const auto tracePath = folder / "trace.jsonl";
    std::ostringstream narrative;
    {
        // Everything that belongs to the run lives in this block, so the app is destroyed before
        // the trace file is opened for reading further down.
        app::AppOptions options;
        options.dataDir = folder / "data";
        options.traceFile = tracePath;
        options.quiet = true;
        app::App run(std::move(options), app::AppConfig(), narrative);
        app::Console console(run);
        app::AddStandardCommands(console);
        // The order of the script matters: the level is set before the scene is loaded, because
        // the scene takes its day from that setting as it opens. The index counts from zero, so 1
        // is the second day.
        std::istringstream script(
            "# the second day: the first day's guided check would take the fields in its order\n"
            "setting CurrentLevel 1\n"
            "scene \"GameplayFinal 1\"\n"
            "frames 2\n"
            "# the first vehicle stops at the checkpoint and its traveller hands over the papers\n"
            "press F\n"
            "release F\n"
            "wait 2.5\n"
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
        // A failed script stops the test here, with the console's own error text as the message,
        // since the trace of a half-run script would only give a confusing difference below.
        ASSERT_EQ(console.Run(script, out, err, false), app::kExitOk) << err.str();
        EXPECT_EQ(out.str(), "");  // `use` says nothing when the item was reached and used
    }
    ads::AdConstants::RestoreInitialValues();

    std::vector<std::string> story;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) {
        // Each line of the trace is a JSON object of its own. A line that does not parse throws,
        // which fails the test.
        const auto r = nlohmann::json::parse(line);
        // Not each record concerns an object, so a missing key gives an empty string, which the
        // prefix test below then rejects.
        const std::string object = r.value("object", "");
        if (r["kind"] == "ui" && object.starts_with("DocumentCanvas"))
            story.push_back("ui " + r["action"].get<std::string>() + " " + object);
        if (r["kind"] == "log" && r["text"].get<std::string>().starts_with("Document check"))
            story.push_back(r["text"].get<std::string>());
    }
    // The match is exact in order and number, so it also proves when a verdict comes: after the
    // second tap of a pair and before the next tap. GrantedTo and Name hold the same text and
    // match. PassportNum and DateofExp are refused as fields that do not belong together.
    EXPECT_THAT(
        story,
        ElementsAre("ui click DocumentCanvas/ShowDocumentsButton",
                    "ui click DocumentCanvas/DocumentPanel/Permit/GrantedTo",
                    "ui click DocumentCanvas/DocumentPanel/Passport/Name",
                    "Document check: GrantedTo 'Tomas Brandt' and Name 'Tomas Brandt': Match!",
                    "ui click DocumentCanvas/DocumentPanel/Permit/PassportNum",
                    "ui click DocumentCanvas/DocumentPanel/Passport/DateofExp",
                    "Document check: PassportNum 'H2275590' and DateofExp '2030-04-17' are no "
                    "pair: Mismatch!",
                    "ui click DocumentCanvas/CloseDocumentsButton"));
}

// Two vehicles, each with its own traveller on the panel: the first agrees and is accepted, the
// second's passport misspells her name, which the panel shows in red.
TEST(DocumentsConsole, EachVehicleBringsItsOwnTravellerAndTheMismatchShowsRed) {
    ads::AdConstants::RestoreInitialValues();
    testing_support::TempFolder folder;
    std::ostringstream narrative;
    app::AppOptions options;
    options.dataDir = folder / "data";
    options.quiet = true;
    app::App run(std::move(options), app::AppConfig(), narrative);
    app::Console console(run);
    app::AddStandardCommands(console);
    auto& engine = run.GetEngine();
    const std::string panel = "DocumentCanvas/DocumentPanel/";
    // The field's text sits on a child of the field object. A field without one yields a readable
    // placeholder, so the comparison fails with a message.
    auto value = [&](const std::string& field) {
        const auto* text =
            engine.FindByPath(panel + field)->GetBehaviourInChildren<platform::Text>(true);
        return text ? text->text : "(no text)";
    };
    // A verdict is shown on the graphic of the field's button, so the colour is read there and not
    // from the text.
    auto colour = [&](const std::string& field) {
        return engine.FindByPath(panel + field)
            ->GetBehaviour<platform::Button>()
            ->TargetGraphic()
            ->color;
    };
    // Each call feeds a new script to the same console, so the scene, the vehicle and the open
    // panel carry over from one call to the next.
    auto run_script = [&](const std::string& text) {
        std::istringstream script(text);
        std::ostringstream out, err;
        EXPECT_EQ(console.Run(script, out, err, false), app::kExitOk) << err.str();
    };
    // Leaves the panel open with the verdict showing. Whoever runs it again has to close the panel
    // first, as the second script does.
    const std::string check =
        "use Documents\n"
        "click DocumentCanvas/ShowDocumentsButton\n"
        "frames 1\n"
        "click DocumentCanvas/DocumentPanel/Permit/GrantedTo\n"
        "click DocumentCanvas/DocumentPanel/Passport/Name\n"
        "frames 1\n";
    run_script("scene \"GameplayFinal 1\"\nframes 2\npress F\nrelease F\nwait 2.5\n" + check);
    EXPECT_EQ(value("Permit/GrantedTo"), "Anton Weller");
    EXPECT_EQ(value("Passport/Name"), "Anton Weller");
    EXPECT_EQ(colour("Passport/Name"), platform::kGreen);

    // Closes the panel, accepts the first vehicle and gives it time to go before F is pressed
    // again for the next one.
    run_script(
        "click DocumentCanvas/CloseDocumentsButton\n"
        "click Days/Day1/CheckpointControls/Accept\n"
        "wait 2.5\n"
        "press F\nrelease F\nwait 4\n");
    // The new papers are on the panel, and nothing of the first check is left on them.
    EXPECT_EQ(value("Permit/GrantedTo"), "Mira Castell");
    // One letter short of the permit's "Castell", which is the difference the second check has to
    // find.
    EXPECT_EQ(value("Passport/Name"), "Mira Castel");
    EXPECT_EQ(colour("Passport/Name"), platform::kWhite);
    EXPECT_EQ(engine.FindByPath(panel + "ResultText")->GetBehaviour<platform::Text>()->text, "");

    run_script(check);
    // Both fields turn red although only the passport is misspelt: the verdict belongs to the
    // pair, not to one paper.
    EXPECT_EQ(colour("Permit/GrantedTo"), platform::kRed);
    EXPECT_EQ(colour("Passport/Name"), platform::kRed);
    EXPECT_EQ(engine.FindByPath(panel + "ResultText")->GetBehaviour<platform::Text>()->text,
              "Mismatch!");
    // A mismatch is a result of play and must not count as an error of the run.
    EXPECT_EQ(run.GetSummary().errors, 0u);
    ads::AdConstants::RestoreInitialValues();
}

}  // namespace
