// The trace: JSON Lines records with the clock in front, fed by the log, settings and scene loads.

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/engine/trace_writer.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using nlohmann::json;

// Gives each test its own trace file, reads it back as JSON and removes it at the end. No trace is
// set here: a test calls SetTrace itself, so it decides what happens before tracing begins.
class Traces : public testing_support::EngineFixture {
  protected:
    Traces() {
        // The test's name and the process id go into the file name, so that tests running at the
        // same time in separate processes do not write to one file.
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("checkpoint-trace-" + std::string(info->name()) + "-" + std::to_string(::getpid()) +
                ".jsonl");
    }
    // Removing a file that does not exist is no error, so this also suits the tests that never
    // create one.
    ~Traces() override { std::filesystem::remove(path); }

    // Every line, parsed; a line that is not JSON fails the test.
    std::vector<json> Records() const {
        // Reads the file afresh on each call while the writer is still open, so the tests depend
        // on each record having reached the file by the time the call that wrote it returns.
        std::vector<json> out;
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            // With exceptions turned off, a broken line comes back as a discarded value. The check
            // then fails with the line's text, and the remaining lines are still read.
            json record = json::parse(line, nullptr, false);
            EXPECT_FALSE(record.is_discarded()) << line;
            out.push_back(record);
        }
        return out;
    }
    // Keeps the order of the file, which lets tests match records to their calls by index.
    std::vector<json> OfKind(const std::string& kind) const {
        std::vector<json> out;
        for (auto& r : Records())
            if (r["kind"] == kind)
                out.push_back(r);
        return out;
    }

    std::filesystem::path path;
};

TEST_F(Traces, EveryRecordStartsWithTheClockAndKind) {
    engine.SetTrace(std::make_shared<platform::TraceWriter>(path.string()));
    // At half scale the two clocks differ, so a record that mixed them up would show: 3 frames
    // give rt = 3/60 = 0.05 and t = 0.025.
    engine.SetTimeScale(0.5);
    engine.TraceRecord("narrative", {{"text", "before the first frame"}});
    Frames(3);
    engine.TraceRecord("narrative", {{"text", "after three frames"}});
    const auto records = Records();
    ASSERT_EQ(records.size(), 2u);
    for (const auto& r : records) {
        // Only the presence of the keys is checked, because nlohmann's default object sorts its
        // keys when parsing and the order in the file is lost. The next test covers the order.
        std::vector<std::string> keys;
        for (auto it = r.begin(); it != r.end(); ++it)
            keys.push_back(it.key());
        EXPECT_THAT(keys, testing::IsSupersetOf({"frame", "t", "rt", "kind", "text"}));
        EXPECT_TRUE(r["frame"].is_number_integer());
        EXPECT_TRUE(r["t"].is_number());
        EXPECT_TRUE(r["rt"].is_number());
    }
    // A record written before the first frame is allowed and carries frame 0.
    EXPECT_EQ(records[0]["frame"], 0);
    EXPECT_EQ(records[1]["frame"], 3);
    EXPECT_NEAR(records[1]["t"].get<double>(), 0.025, 1e-6);
    EXPECT_NEAR(records[1]["rt"].get<double>(), 0.05, 1e-6);
}

// Compares the raw text of the line, since parsing would hide the order of the keys. The caller's
// own fields come after the four fixed ones.
TEST_F(Traces, TheClockComesFirstInEachLine) {
    engine.SetTrace(std::make_shared<platform::TraceWriter>(path.string()));
    engine.TraceRecord("ui", {{"object", "Canvas/Play"}, {"action", "click"}});
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_THAT(line, testing::StartsWith(R"({"frame":0,"t":0.0,"rt":0.0,"kind":"ui",)"));
}

TEST_F(Traces, LogLinesAppearAsKindLog) {
    engine.SetTrace(std::make_shared<platform::TraceWriter>(path.string()));
    engine.GetLog().Info("hello");
    engine.GetLog().Warning("careful");
    // The quotes must be escaped in the file for the line to stay valid JSON, and must read back
    // unchanged.
    engine.GetLog().Error("broken \"quote\"");
    const auto logs = OfKind("log");
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[0]["level"], "info");
    EXPECT_EQ(logs[0]["text"], "hello");
    EXPECT_EQ(logs[1]["level"], "warning");
    EXPECT_EQ(logs[2]["level"], "error");
    EXPECT_EQ(logs[2]["text"], "broken \"quote\"");
}

// Values are traced as text, also for numbers, so 40 appears as "40". A deletion has null as its
// value, and DeleteAll is one record with the key "*".
TEST_F(Traces, SettingsWritesAppearAsKindSettings) {
    engine.SetTrace(std::make_shared<platform::TraceWriter>(path.string()));
    engine.Settings().SetInt("coins", 40);
    engine.Settings().SetFloat("volume", 0.5f);
    engine.Settings().SetString("name", "Ana");
    engine.Settings().DeleteKey("coins");
    engine.Settings().DeleteAll();
    const auto settings = OfKind("settings");
    ASSERT_EQ(settings.size(), 5u);
    EXPECT_EQ(settings[0]["key"], "coins");
    EXPECT_EQ(settings[0]["value"], "40");
    EXPECT_EQ(settings[1]["value"], "0.5");
    EXPECT_EQ(settings[2]["value"], "Ana");
    EXPECT_TRUE(settings[3]["value"].is_null());
    EXPECT_EQ(settings[4]["key"], "*");
    EXPECT_TRUE(settings[4]["value"].is_null());
}

TEST_F(Traces, SettingsReplacedAfterTheTraceAreStillTraced) {
    engine.SetTrace(std::make_shared<platform::TraceWriter>(path.string()));
    // The trace was attached to the old store, so the engine has to attach it to the new one too,
    // or the write below would leave no record.
    engine.SetSettings(std::make_unique<platform::MemorySettings>());
    engine.Settings().SetInt("day", 2);
    EXPECT_EQ(OfKind("settings").size(), 1u);
    engine.SetSettings(nullptr);  // falls back to memory settings rather than crashing
    engine.Settings().SetInt("day", 3);
    // Reads the value back to show that the store behind the null argument works.
    EXPECT_EQ(engine.Settings().GetInt("day"), 3);
}

TEST_F(Traces, SceneLoadsAppearAsKindScene) {
    // Registered before the trace is set; what makes the record is the load and not the
    // registration.
    engine.RegisterScene("MainMenu", [](platform::Engine&) {});
    engine.SetTrace(std::make_shared<platform::TraceWriter>(path.string()));
    ASSERT_TRUE(engine.LoadSceneNow("MainMenu"));
    const auto scenes = OfKind("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], "MainMenu");
}

// Four threads with 300 records each make 1200. Half go through TraceRecord and half through the
// log, so both ways into the file compete with each other. A line broken up by another thread
// would fail to parse in Records.
TEST_F(Traces, WritesFromSeveralThreadsStayWholeLines) {
    auto trace = std::make_shared<platform::TraceWriter>(path.string());
    engine.SetTrace(trace);
    constexpr int kThreads = 4;
    constexpr int kEach = 300;
    std::vector<std::thread> threads;
    // `t` is captured by value because the loop changes it while the threads run. The rest is
    // captured by reference, which holds since the threads are joined before the test ends.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                if (i % 2)
                    engine.TraceRecord("ad", {{"call", "load"}, {"thread", t}, {"i", i}});
                else
                    engine.GetLog().Info("thread " + std::to_string(t));
            }
        });
    for (auto& thread : threads)
        thread.join();
    // The file and the writer's own count must agree, so no record is lost and none is counted
    // without being written.
    EXPECT_EQ(Records().size(), std::size_t{kThreads} * kEach);
    EXPECT_EQ(trace->Records(), std::size_t{kThreads} * kEach);
}

// The folder does not exist, and the writer must not create it or carry on without a file. The
// failure comes from the constructor, so no half-working writer is left.
TEST_F(Traces, AFileThatCannotBeOpenedThrows) {
    EXPECT_THROW(platform::TraceWriter("/nonexistent-folder/trace.jsonl"), std::runtime_error);
}

// The byte 0xff cannot occur in UTF-8, and nlohmann's dump throws on such text by default. The
// record must still be written, as one line that parses.
TEST_F(Traces, InvalidTextIsReplacedNotFatal) {
    engine.SetTrace(std::make_shared<platform::TraceWriter>(path.string()));
    engine.GetLog().Info(std::string("bad \xff byte"));
    ASSERT_EQ(OfKind("log").size(), 1u);
}

}  // namespace
