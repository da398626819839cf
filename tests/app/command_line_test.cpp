/*
 * Drives whole command lines and checks what a user would notice: exit status, printed output,
 * error text and the folders left on disk. The tests go through the fixture's Run, which supplies
 * a private data folder and hands back status, out and err together. Accepted lines play a day or
 * two or feed small scripts, while the parameterised suite feeds rejected arguments and expects
 * the usage status. Output is matched by fragments, so the wording and column spacing inside them
 * are part of the check.
 */
#include "app/command_line.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/exit_status.hpp"
#include "tests/support/command_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using Outcome = testing_support::CommandOutcome;

class CommandLine : public ::testing::Test {
  protected:
    // Runs `checkpoint` in this process with `args` and, unless they name one, a data folder of
    // its own.
    Outcome Run(std::vector<std::string> args, const std::string& input = "") {
        // The search matches a whole argument, so a test that wants its own folder passes --data
        // and the path as two elements. The default pair goes in front of any subcommand, which
        // keeps the subcommand's own arguments in order.
        if (std::find(args.begin(), args.end(), "--data") == args.end())
            args.insert(args.begin(), {"--data", (folder / "data").string()});
        return testing_support::RunCommand(std::move(args), input);
    }

    // GoogleTest builds a new fixture for each test, so what one play stores does not reach the
    // next test.
    testing_support::TempFolder folder;
};

TEST_F(CommandLine, PlayIsTheDefaultAndTellsTheScenesThenTheSummary) {
    // One day of the five keeps the test short; the default command is still play.
    const auto outcome = Run({"--days", "1"});
    EXPECT_EQ(outcome.status, app::kExitOk) << outcome.err;
    EXPECT_THAT(outcome.out, HasSubstr("playing from \"Splash\""));
    EXPECT_THAT(outcome.out, HasSubstr("12.00 s  Scene \"Loading\"\n"));
    EXPECT_THAT(outcome.out, HasSubstr("20.00 s  Scene \"MainMenu\"\n"));
    EXPECT_THAT(outcome.out, HasSubstr("Autoplay presses Play\n"));
    EXPECT_THAT(outcome.out, HasSubstr("32.02 s  Scene \"GameplayFinal 1\"\n"));
    EXPECT_THAT(outcome.out, HasSubstr("Day 1 begins\n"));
    EXPECT_THAT(outcome.out, HasSubstr("Vehicle 1 waits at the barrier\n"));
    EXPECT_THAT(outcome.out, HasSubstr("Day 1 completed\n"));
    EXPECT_THAT(outcome.out, HasSubstr("Summary of the play\n"));
    EXPECT_THAT(outcome.out, HasSubstr("  days played          1 of 5\n"));
    EXPECT_THAT(outcome.out, HasSubstr("  vehicles processed   6 ("));
    // Ads that fail to load or show are error lines by design; only engine faults fail a play.
    EXPECT_THAT(outcome.out, HasSubstr(" (0 engine faults)\n"));
    // The test does not make this folder itself, so finding it shows that the program created the
    // path Run passed in.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "data"));
}

TEST_F(CommandLine, QuietPrintsOnlyTheSummary) {
    const auto outcome = Run({"play", "--quiet", "--days", "1"});
    EXPECT_EQ(outcome.status, app::kExitOk);
    EXPECT_THAT(outcome.out, ::testing::StartsWith("Summary of the play\n"));
    EXPECT_THAT(outcome.out, ::testing::Not(HasSubstr(" s  Scene ")));
    EXPECT_THAT(outcome.out, HasSubstr("\nSummary: "));
}

TEST_F(CommandLine, DataFolderIsMadeWithItsParents) {
    // Neither a nor b exists beforehand, and naming --data here keeps Run from adding its default.
    const auto outcome = Run({"--quiet", "--days", "1", "--data", (folder / "a" / "b").string()});
    EXPECT_EQ(outcome.status, app::kExitOk) << outcome.err;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a" / "b"));
}

TEST_F(CommandLine, RunReadsTheScriptAndConsoleReadsInput) {
    // state prints the frame counter, so the 3 here and the 4 below tell which source was read.
    const auto script = folder.Write("s.txt", "frames 3\nstate\n");
    auto outcome = Run({"run", script.string(), "--quiet"});
    EXPECT_EQ(outcome.status, app::kExitOk) << outcome.err;
    EXPECT_THAT(outcome.out, HasSubstr("frame: 3\n"));

    outcome = Run({"console", "--quiet"}, "frames 4\nstate\n");
    EXPECT_EQ(outcome.status, app::kExitOk) << outcome.err;
    EXPECT_THAT(outcome.out, HasSubstr("frame: 4\n"));
    // Input that is not a terminal gets no prompt.
    EXPECT_THAT(outcome.out, Not(HasSubstr("checkpoint> ")));
}

TEST_F(CommandLine, RealtimeRunsTheSameFrames) {
    const auto script = folder.Write("s.txt", "frames 3\nstate\n");
    const auto outcome = Run({"--realtime", "--quiet", "run", script.string()});
    EXPECT_EQ(outcome.status, app::kExitOk) << outcome.err;
    EXPECT_THAT(outcome.out, HasSubstr("frame: 3\n"));
}

// One rejected command line. An argument beginning with @ names an entry in the test's folder,
// whose path is not known when the table is built; message is a fragment expected in the error
// text.
struct Refused {
    std::string name;
    std::vector<std::string> args;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const Refused& r, std::ostream* os) {
    *os << r.name;
}

class CommandLineRefuses : public CommandLine, public ::testing::WithParamInterface<Refused> {};

TEST_P(CommandLineRefuses, WithStatusTwoAndAMessage) {
    folder.Write("broken.json", "{\"ads\": ");
    folder.Write("unknown.json", "{\"bogus\": {}}");
    folder.Write("notes.txt", "");
    // 1e400 is well-formed JSON but exceeds the largest double, about 1.8e308, so the refusal has
    // to concern range and not syntax.
    folder.Write("overflow.json", R"({"ads": {"banner": {"fill": 1e400}}})");
    // The brackets are never closed, so the depth message can only come if the limit is hit before
    // the end of the text.
    folder.Write("deep.json", "{\"ads\": {\"deviceId\": " + std::string(50000, '[') + "}}");
    // The length is explicit because the string would otherwise end at the NUL: 11 characters of
    // valid JSON, the NUL and one brace make 13.
    folder.Write("nul.json", std::string("{\"ads\": {}}\0{", 13));
    folder.Write("badkey.json", R"({"ads": {"zzz": 1}})");
    auto args = GetParam().args;
    for (auto& a : args)
        if (a.starts_with("@"))
            a = (folder / a.substr(1)).string();
    const auto outcome = Run(args);
    EXPECT_EQ(outcome.status, app::kExitUsage);
    EXPECT_THAT(outcome.err, HasSubstr(GetParam().message));
    EXPECT_THAT(outcome.out, Not(HasSubstr("Summary")));
}

// Messages about files start at the file name because the folder before it is temporary.
// BrokenConfig expects column 9: its text has 8 characters and parsing fails just past them. Names
// that the test does not write, such as none.json, serve as absent files.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineRefuses,
    ::testing::Values(
        Refused{"BrokenConfig", {"--config", "@broken.json"}, "broken.json': line 1, column 9"},
        Refused{"NumberOutOfRange", {"--config", "@overflow.json"}, "at ads.banner.fill: number"},
        Refused{"NestedTooDeep", {"--config", "@deep.json"}, "nested deeper than 64 levels"},
        Refused{"NulByte", {"--config", "@nul.json"}, "a NUL byte is not allowed"},
        Refused{"SpecialFileAsConfig", {"--config", "/dev/zero"}, "is not a regular file"},
        Refused{"UnknownKey", {"--config", "@badkey.json"}, "checkpoint: config ads.zzz"},
        Refused{"UnknownConfigSection", {"--config", "@unknown.json"}, "unknown section 'bogus'"},
        Refused{"MissingConfig", {"--config", "@none.json"}, "none.json' cannot be read"},
        Refused{"NegativeSeed", {"--seed", "-1"}, "--seed: '-1' is not a whole number"},
        Refused{"HexSeed", {"--seed", "0x10"}, "--seed: '0x10' is not a whole number"},
        Refused{"MissingScript", {"run", "@none.txt"}, "none.txt' cannot be read"},
        Refused{"ScriptNotGiven", {"run"}, "SCRIPT is required"},
        Refused{"UnknownOption", {"--fast"}, "--fast"},
        Refused{"QuietAndVerbose", {"--quiet", "--verbose"}, "--quiet excludes --verbose"},
        Refused{"DataFolderIsAFile", {"--data", "@notes.txt"}, "notes.txt' is not a folder"},
        Refused{
            "TraceInMissingFolder", {"--trace", "@no/such/t.jsonl"}, "cannot open trace file"}));

TEST_F(CommandLine, HelpIsNotAnError) {
    const auto outcome = Run({"--help"});
    EXPECT_EQ(outcome.status, app::kExitOk);
    EXPECT_THAT(outcome.out, HasSubstr("--realtime"));
}

}  // namespace

TEST_F(CommandLine, PlayStopsAfterTheDaysAskedFor) {
    const auto outcome = Run({"play", "--quiet", "--days", "2"});
    EXPECT_EQ(outcome.status, app::kExitOk) << outcome.err;
    EXPECT_THAT(outcome.out, HasSubstr("  days played          2 of 5\n"));
    // Twice the 6 vehicles that a play of one day reports.
    EXPECT_THAT(outcome.out, HasSubstr("  vehicles processed   12 ("));
}

TEST_F(CommandLine, PlayRefusesANonPositiveDayCount) {
    // Zero is a whole number, so it has to be refused for its value and not for its form.
    EXPECT_EQ(Run({"play", "--days", "0"}).status, app::kExitUsage);
}

TEST_F(CommandLine, AnOfflinePlayIsNoFault) {
    // No internet is handled by the game: its error lines are counted, the play still succeeds.
    const auto outcome = Run({"play", "--quiet", "--offline", "--days", "1"});
    EXPECT_EQ(outcome.status, app::kExitOk) << outcome.err;
    EXPECT_THAT(outcome.out, HasSubstr("(0 engine faults)"));
}
