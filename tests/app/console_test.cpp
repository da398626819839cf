/*
 * Feeds console scripts to an App on the demo scene and compares the printed output, the engine's
 * state and the JSON-lines trace with what each script should cause. Make builds the App and a
 * Console on top of it; Run plays a script through that Console and may be called repeatedly, with
 * clock, settings and scene carrying over between calls. Trace reads the file back while the App
 * is still alive, so records have to be on disk by the time Run returns. Two parameterised suites
 * cover refused lines and the typing of stored settings.
 */
#include "app/console/console.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app.hpp"
#include "app/console/standard_commands.hpp"
#include "app/exit_status.hpp"
#include "content/demo_traffic.hpp"
#include "platform/engine/engine.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct ScriptResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads every line of a trace; a line that is not a JSON object fails the test.
std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& path) {
    std::vector<nlohmann::json> records;
    std::ifstream in(path);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // With exceptions turned off, a malformed line yields a discarded value that is not an
        // object, so it is reported with its number and reading goes on.
        auto record = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(record.is_object())
            << "trace line " << number << " is not a JSON object: " << line;
        // Lines that are not objects are left out, since the callers index records by key.
        if (record.is_object())
            records.push_back(std::move(record));
    }
    return records;
}

// An App on the demo scene (opened in place of the splash, whose timeline the content tests cover)
// with a trace, and its console with every standard command.
class ConsoleRun : public ::testing::Test {
  protected:
    ConsoleRun() { Make(); }

    // A fresh run in the data folder `data` of the test's folder.
    void Make(const std::string& data = "data") {
        // The console was built on the App, so it goes first. Both are gone before the new App is
        // made, which matters because the old and the new one use the same trace path.
        console.reset();
        run.reset();
        app::AppOptions options;
        options.dataDir = folder / data;
        options.traceFile = tracePath;
        run = std::make_unique<app::App>(std::move(options), app::AppConfig(), narrative);
        console = std::make_unique<app::Console>(*run);
        app::AddStandardCommands(*console);
        // The scene is loaded without running a frame, so scripts start with the clock at frame 0.
        run->GetEngine().LoadSceneNow("Demo");
    }

    // Streams are fresh for each call, so out and err hold the text of this script alone, while
    // the trace and the narrative keep growing across calls.
    ScriptResult Run(const std::string& script, bool interactive = false) {
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        ScriptResult result;
        result.status = console->Run(in, out, err, interactive);
        result.out = out.str();
        result.err = err.str();
        return result;
    }

    std::vector<nlohmann::json> Trace() const { return ReadTrace(tracePath); }
    platform::Engine& Engine() { return run->GetEngine(); }
    // Looks the behaviour up anew on each call, so a test that reloads the scene gets the new one.
    // It dereferences the result unchecked and therefore needs a scene that has a DemoTraffic.
    content::DemoTraffic& Traffic() { return *Engine().FindBehaviour<content::DemoTraffic>(true); }

    testing_support::TempFolder folder;
    // Initialised from folder and used by Make in the constructor body, so it has to stay declared
    // after folder. In the same way narrative and run precede the objects that refer to them,
    // because members are destroyed in reverse order.
    std::filesystem::path tracePath = folder / "trace.jsonl";
    std::ostringstream narrative;
    std::unique_ptr<app::App> run;
    std::unique_ptr<app::Console> console;
};

// The records of `kinds` as "kind: text" (the name for scenes), in trace order.
std::vector<std::string> Story(const std::vector<nlohmann::json>& records) {
    std::vector<std::string> story;
    for (const auto& r : records) {
        const std::string kind = r["kind"];
        if (kind == "scene")
            story.push_back("scene: " + r["name"].get<std::string>());
        if (kind == "log" || kind == "narrative")
            story.push_back(kind + ": " + r["text"].get<std::string>());
    }
    return story;
}

TEST_F(ConsoleRun, ScriptOnTheDemoWritesTheExpectedRecordsInOrder) {
    const auto result =
        Run("# two vehicles, then a look at the state\n"
            "\n"
            "wait 3\n"
            "state\n");
    ASSERT_EQ(result.status, app::kExitOk) << result.err;
    EXPECT_EQ(result.err, "");

    const auto records = Trace();
    EXPECT_EQ(Story(records), (std::vector<std::string>{
                                  "scene: Demo",
                                  "narrative: Scene \"Demo\"",
                                  "log: The checkpoint opens",
                                  "log: Vehicle 1 drives up to the barrier",
                                  "narrative: Vehicle 1 called",
                                  "log: Vehicle 2 drives up to the barrier",
                                  "narrative: Vehicle 2 called",
                              }));
    // The second vehicle comes at 3 s of the 60-frames-a-second virtual clock: frame 180.
    const auto second = std::find_if(records.begin(), records.end(), [](const auto& r) {
        // The kind is tested first because a const JSON object must not be indexed with a key it
        // lacks, and text is not a field to count on in other kinds of record.
        return r["kind"] == "narrative" && r["text"] == "Vehicle 2 called";
    });
    ASSERT_NE(second, records.end());
    // 3 s at 60 frames a second gives frame 180; scaled and real time agree because the time scale
    // is 1.
    EXPECT_EQ((*second)["frame"], 180);
    EXPECT_DOUBLE_EQ((*second)["t"].get<double>(), 3.0);
    EXPECT_DOUBLE_EQ((*second)["rt"].get<double>(), 3.0);

    EXPECT_THAT(result.out, HasSubstr("scene: Demo\n"));
    EXPECT_THAT(result.out, HasSubstr("frame: 180\n"));
    EXPECT_THAT(result.out, HasSubstr("time: 3.000 s scaled, 3.000 s real\n"));
    EXPECT_THAT(result.out, HasSubstr("time scale: 1\n"));
    EXPECT_THAT(result.out, HasSubstr("objects: 5\n"));
}

TEST_F(ConsoleRun, FramesAndWaitAdvanceTheVirtualClock) {
    ASSERT_EQ(Run("frames 10\nwait 0.25\nframes 0\nwait 0\n").status, app::kExitOk);
    // 10 frames plus 0.25 s × 60 = 15 frames make 25. The two zero requests are accepted and add
    // nothing.
    EXPECT_EQ(Engine().GetTime().frameCount, 25);
    EXPECT_NEAR(Engine().GetTime().realTime, 10.0 / 60.0 + 0.25, 1e-9);
}

// A script whose last line is refused. line counts from 1 and includes blank lines and comments,
// and message is a fragment of the expected error.
struct BadLine {
    std::string name;
    std::string script;
    int line;
    std::string message;
};

void PrintTo(const BadLine& b, std::ostream* os) {
    *os << b.name;
}

class ConsoleBadLine : public ConsoleRun, public ::testing::WithParamInterface<BadLine> {};

TEST_P(ConsoleBadLine, StopsTheScriptWithItsLineNumber) {
    const BadLine& bad = GetParam();
    // Whatever follows the bad line must not run.
    const auto result = Run(bad.script + "\nsetting AfterTheBadLine 1\n");
    EXPECT_EQ(result.status, app::kExitUsage);
    EXPECT_THAT(result.err, StartsWith("line " + std::to_string(bad.line) + ": "));
    EXPECT_THAT(result.err, HasSubstr(bad.message));
    EXPECT_FALSE(Engine().Settings().HasKey("AfterTheBadLine"));

    // The trace so far stays readable line by line and ends with the refusal.
    const auto records = Trace();
    // Stops here on an empty trace, because calling back() on an empty vector is undefined.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back()["kind"], "log");
    EXPECT_EQ(records.back()["level"], "error");
    EXPECT_THAT(records.back()["text"].get<std::string>(),
                StartsWith("line " + std::to_string(bad.line) + ": "));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleBadLine,
    ::testing::Values(
        BadLine{"UnknownCommand", "wait 1\n# fine so far\nfly away", 3, "unknown command 'fly'"},
        BadLine{"SecondsNotANumber", "wait soon", 1, "'soon' is not a number of seconds"},
        BadLine{"NegativeSeconds", "wait -1", 1, "'-1' is not a number of seconds"},
        BadLine{"SecondsNotFinite", "wait inf", 1, "'inf' is not a number of seconds"},
        BadLine{"FramesNotWhole", "frames 1.5", 1, "'1.5' is not a whole number"},
        BadLine{"WaitPastADay", "wait 86400.5", 1, "'86400.5' is more than 86400 seconds"},
        BadLine{"WaitForAYear", "wait 31536000", 1, "is more than 86400 seconds"},
        BadLine{"WaitForEver", "wait 1e308", 1, "is more than 86400 seconds"},
        BadLine{"FramesPastADay", "frames 5184001", 1, "'5184001' is more than 5184000"},
        BadLine{"WalkForEver", "goto Booth 1e308", 1, "is more than 86400 seconds"},
        BadLine{"FramesForEver", "frames 9223372036854775807", 1, "is more than 5184000"},
        BadLine{"EscapeCodesInACommand", "\x1b[31mfly", 1, "unknown command '\\x1b[31mfly'"},
        BadLine{"MissingArgument", "\nwait", 2, "usage: wait SECONDS"},
        BadLine{"ExtraArgument", "frames 1 2", 1, "usage: frames N"},
        BadLine{"UnknownPath", "call Road/Lamp CallVehicle", 1,
                "no scene object has the path 'Road/Lamp'"},
        BadLine{"AmbiguousPath", "call Road/Cone CallVehicle", 1,
                "the path 'Road/Cone' is ambiguous: 2 scene objects have it"},
        BadLine{"UnknownOperation", "call Booth Fly", 1,
                "no behaviour of 'Booth' has an operation 'Fly'"},
        BadLine{"OperationArgumentNotANumber", "call Booth SetInterval soon", 1,
                "DemoTraffic.SetInterval: expected a number, got 'soon'"},
        BadLine{"OperationArgumentMissing", "call Booth SetInterval", 1,
                "expected 1 argument(s), got 0"},
        BadLine{"UnknownScene", "scene Moon", 1, "no scene is called 'Moon'"},
        BadLine{"IntegerOutOfRange", "setting Coins 2147483648", 1,
                "outside the range of a stored integer"},
        BadLine{"QuoteLeftOpen", "scene \"GameplayFinal 1", 1, "is not closed"}));

TEST_F(ConsoleRun, BadLineInAnInteractiveConsoleIsReportedAndTheConsoleGoesOn) {
    const auto result = Run("fly\nsetting Coins 5\n", true);
    EXPECT_EQ(result.status, app::kExitOk);
    EXPECT_THAT(result.err, StartsWith("line 1: unknown command 'fly'"));
    EXPECT_EQ(Engine().Settings().GetInt("Coins"), 5);
    EXPECT_THAT(result.out, HasSubstr("checkpoint> "));
}

// text is written as it would be typed, quotes included; type and value are what the store should
// hold afterwards.
struct SettingCase {
    std::string name;
    std::string text;
    platform::SettingType type;
    platform::SettingValue value;
};

void PrintTo(const SettingCase& c, std::ostream* os) {
    *os << c.name;
}

class ConsoleSetting : public ConsoleRun, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(ConsoleSetting, StoresTheValueWithItsTypeAndTracesIt) {
    const SettingCase& c = GetParam();
    // The text is pasted into a script line, so the console's own splitting and unquoting are
    // exercised as well.
    ASSERT_EQ(Run("setting Key " + c.text + "\n").status, app::kExitOk);
    EXPECT_EQ(Engine().Settings().TypeOf("Key"), c.type) << c.text;
    EXPECT_EQ(Engine().Settings().Find("Key"), c.value) << c.text;

    const auto records = Trace();
    ASSERT_FALSE(records.empty());
    // The settings record has to be the last one, which also shows that storing the value logs
    // nothing after it. The trace carries the value as text whatever its type.
    EXPECT_EQ(records.back()["kind"], "settings");
    EXPECT_EQ(records.back()["key"], "Key");
    EXPECT_EQ(records.back()["value"], platform::SettingValueText(c.value));
}

// The form of the word decides the type. Whole numbers, with or without a sign, become Int; a
// decimal point or an exponent gives Float, so 3. and -1e3 are floats; the rest stays Text. That
// includes 12abc, whose leading digits must not be taken alone, and 0x10, nan and inf, which some
// number parsers would accept.
INSTANTIATE_TEST_SUITE_P(
    Values, ConsoleSetting,
    ::testing::Values(
        SettingCase{"Integer", "5", platform::SettingType::Int, std::int32_t{5}},
        SettingCase{"NegativeInteger", "-12", platform::SettingType::Int, std::int32_t{-12}},
        SettingCase{"PlusInteger", "+7", platform::SettingType::Int, std::int32_t{7}},
        SettingCase{"LargestInteger", "2147483647", platform::SettingType::Int,
                    std::int32_t{2147483647}},
        SettingCase{"Float", "0.5", platform::SettingType::Float, 0.5f},
        SettingCase{"Exponent", "-1e3", platform::SettingType::Float, -1000.0f},
        SettingCase{"TrailingPoint", "3.", platform::SettingType::Float, 3.0f},
        SettingCase{"Word", "abc", platform::SettingType::Text, std::string("abc")},
        SettingCase{"QuotedWords", "\"GameplayFinal 1\"", platform::SettingType::Text,
                    std::string("GameplayFinal 1")},
        SettingCase{"EmptyText", "\"\"", platform::SettingType::Text, std::string()},
        SettingCase{"NumberThenLetters", "12abc", platform::SettingType::Text,
                    std::string("12abc")},
        SettingCase{"HexIsText", "0x10", platform::SettingType::Text, std::string("0x10")},
        SettingCase{"NanIsText", "nan", platform::SettingType::Text, std::string("nan")},
        SettingCase{"InfIsText", "inf", platform::SettingType::Text, std::string("inf")}));

TEST_F(ConsoleRun, SettingReplacesTheTypeOfAKey) {
    ASSERT_EQ(Run("setting Key 1\nsetting Key one\n").status, app::kExitOk);
    EXPECT_EQ(Engine().Settings().TypeOf("Key"), platform::SettingType::Text);
    // The key now holds text, so reading it as an integer gives the fallback of -1 and not the
    // earlier 1.
    EXPECT_EQ(Engine().Settings().GetInt("Key", -1), -1);
}

TEST_F(ConsoleRun, CallReachesTheOperationWithItsArguments) {
    ASSERT_EQ(Run("call Booth CallVehicle\n").status, app::kExitOk);
    EXPECT_EQ(Traffic().Called(), 1);
    EXPECT_THAT(Story(Trace()), ::testing::Contains("narrative: Vehicle 1 called"));

    // This second script runs on the same App, so the vehicle called above still counts.
    ASSERT_EQ(Run("call Booth SetInterval 0.25\n").status, app::kExitOk);
    EXPECT_DOUBLE_EQ(Traffic().interval, 0.25);
}

// A behaviour that has no `Explode` of its own, beside one that has.
class Quiet : public platform::Behaviour {};
// Offers an operation that throws and one that counts its calls, so one object can show both the
// failure path and which behaviour was picked.
class Exploding : public platform::Behaviour {
  public:
    Exploding() {
        RegisterOperation(
            "Explode", [](platform::OperationArgs) -> void { throw std::runtime_error("boom"); });
        RegisterOperation("Count", [this](platform::OperationArgs) { ++counted; });
    }
    int counted = 0;
};
// Shares the operation name Count with Exploding; its counter has to stay at 0 when it comes
// second on the object.
class Counting : public platform::Behaviour {
  public:
    Counting() {
        RegisterOperation("Count", [this](platform::OperationArgs) { ++counted; });
    }
    int counted = 0;
};

TEST_F(ConsoleRun, CallUsesTheFirstBehaviourWithTheOperationAndLogsWhatItThrows) {
    // Registering only makes the name known; the objects are built when the script's scene command
    // loads Lab. The order of AddBehaviour is what the test relies on: Quiet has no operation and
    // is passed over, Exploding takes the call, and Counting is not reached.
    Engine().RegisterScene("Lab", [](platform::Engine& engine) {
        auto& bench = engine.CreateObject("Bench");
        bench.AddBehaviour<Quiet>();
        bench.AddBehaviour<Exploding>();
        bench.AddBehaviour<Counting>();
    });
    const auto result = Run("scene Lab\ncall Bench Count\ncall Bench Explode\nsetting After 1\n");
    // The line was sound: the failure is the operation's, logged as an error, and the run goes on.
    EXPECT_EQ(result.status, app::kExitOk) << result.err;
    // Set by the line after the throwing call, so its presence proves that the script continued.
    EXPECT_EQ(Engine().Settings().GetInt("After"), 1);
    auto* bench = Engine().FindByPath("Bench");
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(bench->GetBehaviour<Exploding>()->counted, 1);
    EXPECT_EQ(bench->GetBehaviour<Counting>()->counted, 0);
    EXPECT_THAT(Story(Trace()),
                ::testing::Contains("log: exception in Exploding.Explode of 'Bench': boom"));
}

TEST_F(ConsoleRun, QuitEndsTheScript) {
    const auto result = Run("frames 2\nquit\nsetting After 1\n");
    EXPECT_EQ(result.status, app::kExitOk);
    EXPECT_FALSE(Engine().Settings().HasKey("After"));
    // The 2 frames before quit still count, and quitting adds no further one.
    EXPECT_EQ(Engine().GetTime().frameCount, 2);
}

TEST_F(ConsoleRun, GameAskingToQuitEndsTheScript) {
    // The demo closes its checkpoint after three vehicles, at 6 s, and asks to quit.
    const auto result = Run("wait 60\nsetting After 1\n");
    EXPECT_EQ(result.status, app::kExitOk);
    EXPECT_FALSE(Engine().Settings().HasKey("After"));
    // The wait asks for 60 s, or 3600 frames, but is cut short at 6 s × 60 = 360, so the request
    // to quit is noticed during a wait and not just between lines.
    EXPECT_EQ(Engine().GetTime().frameCount, 360);
    EXPECT_THAT(narrative.str(), HasSubstr("The game asked to quit"));
}

TEST_F(ConsoleRun, SceneLoadsAtOnceBetweenFrames) {
    // The call first raises the old scene's count to 1; without it, the zero below would prove
    // nothing about a reload.
    ASSERT_EQ(Run("call Booth CallVehicle\nscene Demo\nstate\n").status, app::kExitOk);
    // A fresh demo: its traffic has called nobody yet.
    EXPECT_EQ(Traffic().Called(), 0);
    const auto story = Story(Trace());
    // One load comes from Make and the other from the script.
    EXPECT_EQ(std::count(story.begin(), story.end(), "scene: Demo"), 2);
}

TEST_F(ConsoleRun, StateReportersAddTheirLinesAfterTheConsolesOwn) {
    console->AddStateReporter([](app::App& a, std::ostream& out) {
        out << "offline: " << (a.Offline() ? "yes" : "no") << "\n";
    });
    const auto result = Run("state\n");
    // Matching both lines as one fragment checks that the reporter's text directly follows the
    // object count.
    EXPECT_THAT(result.out, HasSubstr("objects: 5\noffline: no\n"));
}

TEST_F(ConsoleRun, SameSeedAndScriptWriteTheSameTrace) {
    const std::string script = "call Booth SetInterval 0.5\nwait 2\nsetting Seen 2\nframes 7\n";
    ASSERT_EQ(Run(script).status, app::kExitOk);
    std::ifstream firstFile(tracePath);
    // The first trace is copied into memory now because Make opens the same path again for the
    // second run.
    const std::string first((std::istreambuf_iterator<char>(firstFile)), {});

    // Its own data folder: nothing the first run stored may reach the second.
    Make("data2");
    ASSERT_EQ(Run(script).status, app::kExitOk);
    std::ifstream secondFile(tracePath);
    const std::string second((std::istreambuf_iterator<char>(secondFile)), {});
    // Guards the comparison below, which two empty traces would also pass.
    EXPECT_FALSE(first.empty());
    // The files are compared byte for byte, so a wall-clock time or the name of the data folder in
    // a record would break this test.
    EXPECT_EQ(first, second);
}

}  // namespace
