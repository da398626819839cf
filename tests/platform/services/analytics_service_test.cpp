/*
 * Checks event recording by the analytics service and by the engine's own analytics facility,
 * comparing what was sent with the in-memory list, the JSON Lines file and the engine's trace.
 * Tests work in a temporary directory of their own and read results back through ReadLines,
 * TracedEvents and the warnings in the log. A trace has to be started before the events that
 * TracedEvents should find. The later tests turn to files that cannot be opened or end in a cut
 * line, to several threads at once, and to a process killed while writing.
 */
#include "platform/services/analytics_service.hpp"

#include <csignal>
#include <fstream>
#include <iterator>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/engine/trace_writer.hpp"
#include "platform/services/engine_analytics.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using platform::AnalyticsEvent;
using platform::AnalyticsParameter;
using platform::AnalyticsService;
using platform::EngineAnalytics;
using platform::LogLevel;
using ::testing::HasSubstr;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as empty
// text, just like an empty one.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The complete lines of a JSON Lines file, and whatever follows the last newline.
struct Lines {
    std::vector<std::string> complete;
    // Empty when the text ends in a newline; anything else is a line whose end was not written.
    std::string tail;
};

// For example, "a\nb" gives the complete line "a" and the tail "b", while "a\n" gives "a" and an
// empty tail.
Lines ReadLines(const fs::path& path) {
    Lines lines;
    const std::string text = ReadAll(path);
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.complete.push_back(text.substr(start, end - start));
    // When the text ends in a newline, start equals its size, which substr accepts and answers
    // with an empty string.
    lines.tail = text.substr(start);
    return lines;
}

// Gives each test a directory of its own, so that no file is left over from another test or shared
// with one running at the same time.
class AnalyticsTest : public testing_support::EngineFixture {
  protected:
    AnalyticsTest() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string and not a
        // literal or a temporary path.
        std::string pattern = (fs::temp_directory_path() / "analytics_XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~AnalyticsTest() override {
        // The overload with an error code is used so that a failed cleanup does not throw out of
        // the destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    std::vector<std::string> Warnings() const { return log->Texts(LogLevel::Warning); }

    // The trace's analytics records, after starting a trace with StartTrace().
    std::vector<nlohmann::json> TracedEvents() const {
        std::vector<nlohmann::json> out;
        // Only complete lines are parsed. Without a started trace there is no file, and the result
        // is empty.
        for (const auto& line : ReadLines(dir / "trace.jsonl").complete) {
            auto record = nlohmann::json::parse(line);
            if (record["kind"] == "analytics")
                out.push_back(record);
        }
        return out;
    }
    void StartTrace() {
        engine.SetTrace(std::make_shared<platform::TraceWriter>((dir / "trace.jsonl").string()));
    }

    fs::path dir;
};

// The two results are independent: a name can be recorded and still be warned about. The message
// is matched as a part of the warning, not as its whole text.
struct NameCase {
    std::string name;
    bool recorded;
    std::string message;  // expected in the one warning, or empty for none
};

TEST_F(AnalyticsTest, EventNamesAreCheckedAsATypicalServiceWould) {
    // The cases fall into names taken silently, names recorded with a warning, and names refused
    // because they are empty, hold control characters or are not valid UTF-8. Byte positions count
    // from zero: in "Tab\there" the tab is byte 3. The accented name's literal is split because a
    // hex escape takes in every hex digit after it, and the following "a" is one.
    const std::vector<NameCase> cases = {
        {"Ads_Analysis", true, ""},
        {"Car_Passed51", true, ""},
        {std::string(40, 'a'), true, ""},
        {"Current Day_31_Pulled Lever_41", true, "contains a space"},
        {"Showing_Ad_After___5 seconds", true, "contains a space"},
        {std::string(41, 'a'), true, "is longer than 40 characters (41)"},
        {"1st_Event", true, "does not start with a letter"},
        {"_Hidden", true, "does not start with a letter"},
        {"level-start", true, "contains characters other than letters, digits and '_'"},
        {"D\xc3\xad"
         "a_1",
         true, "contains characters other than letters, digits and '_'"},
        {" Lead_Space", true, "does not start with a letter, contains a space"},
        {"", false, "refused: its name: it is empty"},
        {"Tab\there", false, "refused: its name: it has the control character 0x09 at byte 3"},
        {"Del\x7f", false, "control character 0x7f"},
        {"Bad\xff", false, "refused: its name: it is not valid UTF-8 (at byte 3)"},
        {"Cut\xc3", false, "not valid UTF-8"},
        {"Overlong\xc0\xaf", false, "not valid UTF-8"},
    };
    AnalyticsService service(engine);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.name));
        // Clearing the log makes the count of one warning apply to this case alone. The service is
        // shared by all cases, so its event count is compared with the value before the call.
        log->Clear();
        const std::size_t before = service.EventCount();
        EXPECT_EQ(service.LogEvent(c.name), c.recorded);
        EXPECT_EQ(service.EventCount(), before + (c.recorded ? 1 : 0));
        if (c.recorded) {
            EXPECT_EQ(service.Events().back().name, c.name);  // exactly as sent
        }
        if (c.message.empty()) {
            EXPECT_THAT(Warnings(), ::testing::IsEmpty());
        } else {
            ASSERT_EQ(Warnings().size(), 1u);
            EXPECT_THAT(Warnings()[0], HasSubstr(c.message));
        }
    }
}

// Repeats are still recorded, but they do not warn again; a different name does. Parameter names
// follow the same rule.
TEST_F(AnalyticsTest, ADroppableNameIsWarnedAboutOncePerName) {
    AnalyticsService service(engine);
    for (int i = 0; i < 3; ++i)
        service.LogEvent("Current Day_01_Pulled Lever_11");
    service.LogEvent("Current Day_01_Pulled Lever_21");
    for (int i = 0; i < 2; ++i)
        service.LogEvent("Ads_Analysis", {{"1.0.3", "BANNER"}});
    // Three sends of the first name, one of the second and two of "Ads_Analysis" make 6 events,
    // against 3 warnings.
    EXPECT_EQ(service.EventCount(), 6u);
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_THAT(warnings[0], HasSubstr("\"Current Day_01_Pulled Lever_11\""));
    EXPECT_THAT(warnings[1], HasSubstr("\"Current Day_01_Pulled Lever_21\""));
    EXPECT_THAT(warnings[2], HasSubstr("parameter name \"1.0.3\" does not start with a letter"));
}

TEST_F(AnalyticsTest, AnEventWithABadParameterIsRefusedWhole) {
    // JSON has no number for either of these values, so they could not be written to the file as
    // numbers.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Parameters are numbered from one in the messages: the empty name after "Ads" is parameter 2.
    // The valid "Ads" before it does not save the event. A newline in a name is shown as an
    // escape.
    const std::vector<std::pair<std::vector<AnalyticsParameter>, std::string>> cases = {
        {{{"Ads", "BANNER"}, {"", "x"}}, "the name of parameter 2 (\"\"): it is empty"},
        {{{"a\nb", "x"}}, "the name of parameter 1 (\"a\\nb\"): it has the control character 0x0a"},
        {{{"Ads", "a"}, {"Ads", "b"}}, "parameter \"Ads\" is given twice"},
        {{{"value", nan}}, "parameter \"value\" is not a finite number"},
        {{{"value", inf}}, "parameter \"value\" is not a finite number"},
    };
    AnalyticsService service(engine, dir / AnalyticsService::kFileName);
    for (const auto& [params, message] : cases) {
        SCOPED_TRACE(message);
        log->Clear();
        EXPECT_FALSE(service.LogEvent("Ads_Analysis", params));
        ASSERT_EQ(Warnings().size(), 1u);
        EXPECT_THAT(Warnings()[0], HasSubstr("event \"Ads_Analysis\" refused: " + message));
    }
    // The refused events must leave nothing behind in memory or in the file, not even their valid
    // parameters.
    EXPECT_EQ(service.EventCount(), 0u);
    EXPECT_EQ(ReadAll(dir / AnalyticsService::kFileName), "");
}

TEST_F(AnalyticsTest, TypedParametersReachTheFileTheListAndTheTraceInOrder) {
    // Comes before the events, because they reach the trace only while a writer is set.
    StartTrace();
    {
        // The service ends with this block, so the file is read after its writer is gone.
        AnalyticsService service(engine, dir / AnalyticsService::kFileName);
        // The explicit 64-bit type makes "count" an integer, while "value" is a floating-point
        // number. An empty parameter value is allowed, unlike an empty parameter name.
        ASSERT_TRUE(service.LogEvent("paid_ad_impressions_new", {{"value", 0.012},
                                                                 {"currency", "USD"},
                                                                 {"precision", ""},
                                                                 {"network", "Adapter"},
                                                                 {"count", std::int64_t{3}}}));
        ASSERT_TRUE(service.LogEvent("Game_Started"));
        const std::vector<AnalyticsEvent> expected = {
            {"paid_ad_impressions_new",
             {{"value", 0.012},
              {"currency", "USD"},
              {"precision", ""},
              {"network", "Adapter"},
              {"count", std::int64_t{3}}}},
            {"Game_Started", {}},
        };
        EXPECT_EQ(service.Events(), expected);
    }
    const auto lines = ReadLines(dir / AnalyticsService::kFileName);
    ASSERT_EQ(lines.complete.size(), 2u);
    EXPECT_EQ(lines.tail, "");
    // Compared as text and not as parsed JSON, because nlohmann::json sorts its keys by default
    // and would hide a change in the order of the parameters.
    EXPECT_EQ(lines.complete[0],
              R"({"name":"paid_ad_impressions_new","params":{"value":0.012,"currency":"USD",)"
              R"("precision":"","network":"Adapter","count":3}})");
    EXPECT_EQ(lines.complete[1], R"({"name":"Game_Started","params":{}})");

    const auto traced = TracedEvents();
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[0]["name"], "paid_ad_impressions_new");
    EXPECT_EQ(traced[0]["channel"], "service");
    // Guards against the count turning into a floating-point number on its way to the trace.
    EXPECT_TRUE(traced[0]["params"]["count"].is_number_integer());
    EXPECT_EQ(traced[0]["params"]["value"], 0.012);
    // An event without parameters carries an empty object, not null and not a missing field.
    EXPECT_EQ(traced[1]["params"], nlohmann::json::object());
}

TEST_F(AnalyticsTest, TheEngineFacilityHasItsOwnFileAndChannel) {
    StartTrace();
    AnalyticsService service(engine, dir / AnalyticsService::kFileName);
    // Both objects write to the same engine's trace, where the channel tells them apart; their
    // lists and files are separate.
    EngineAnalytics facility(engine, dir / EngineAnalytics::kFileName);
    ASSERT_TRUE(facility.CustomEvent("Ads_States", {{"1.0.3", "BANNER"}}));
    EXPECT_FALSE(facility.CustomEvent("", {}));  // an absent event name is sent as empty text
    EXPECT_EQ(service.EventCount(), 0u);
    EXPECT_EQ(facility.Events(),
              (std::vector<AnalyticsEvent>{{"Ads_States", {{"1.0.3", "BANNER"}}}}));
    EXPECT_EQ(ReadAll(dir / EngineAnalytics::kFileName),
              "{\"name\":\"Ads_States\",\"params\":{\"1.0.3\":\"BANNER\"}}\n");
    EXPECT_EQ(ReadAll(dir / AnalyticsService::kFileName), "");
    const auto traced = TracedEvents();
    // The refused event leaves no trace record, so the one record is "Ads_States".
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0]["channel"], "engine");
    // Looks for the refusal among the warnings without fixing how many there are.
    EXPECT_THAT(Warnings(), ::testing::Contains(HasSubstr("engine analytics: event \"\" refused")));
}

TEST_F(AnalyticsTest, AnOutageRaisesAndRecordsNothingUntilItEnds) {
    AnalyticsService service(engine, dir / AnalyticsService::kFileName,
                             platform::AnalyticsSettings{"service unavailable"});
    try {
        service.LogEvent("Game_Version", {{"Version", "V_1.0"}});
        // Reached only when LogEvent returns normally, which would mean that the outage was not
        // reported.
        FAIL() << "no error raised";
    } catch (const platform::AnalyticsError& e) {
        EXPECT_STREQ(e.what(), "service unavailable");
    }
    EXPECT_EQ(service.EventCount(), 0u);
    // Clearing the failure text ends the outage, and the event that raised an error before is now
    // accepted.
    service.FailWith(std::nullopt);
    EXPECT_TRUE(service.LogEvent("Game_Version", {{"Version", "V_1.0"}}));
    // One line, not two: the event sent during the outage is not kept and written later.
    EXPECT_EQ(ReadLines(dir / AnalyticsService::kFileName).complete.size(), 1u);
}

TEST_F(AnalyticsTest, UserPropertiesAreRecordedWithTheirOwnLengthLimit) {
    AnalyticsService service(engine, dir / AnalyticsService::kFileName);
    EXPECT_TRUE(service.SetUserProperty("tier", "gold"));
    // 25 characters are one over the limit of 24 for user properties, though well within the 40
    // for event names. The property is recorded all the same, with a warning.
    EXPECT_TRUE(service.SetUserProperty(std::string(25, 'p'), "x"));
    EXPECT_FALSE(service.SetUserProperty("", "x"));
    EXPECT_EQ(service.UserProperties().at("tier"), "gold");
    // One warning is for the long name and one for the refused empty name.
    ASSERT_EQ(Warnings().size(), 2u);
    EXPECT_THAT(Warnings()[0], HasSubstr("is longer than 24 characters (25)"));
    // User properties go to the same file as events and are told apart by their key.
    EXPECT_EQ(ReadLines(dir / AnalyticsService::kFileName).complete[0],
              R"({"userProperty":"tier","value":"gold"})");
}

TEST_F(AnalyticsTest, WithoutAFileEventsAreKeptInMemoryAndTraced) {
    StartTrace();
    AnalyticsService service(engine);
    EXPECT_TRUE(service.LogEvent("Game_Started"));
    EXPECT_EQ(service.EventCount(), 1u);
    EXPECT_EQ(TracedEvents().size(), 1u);
    // Without a path the service must not fall back to its usual file name in this directory.
    EXPECT_FALSE(fs::exists(dir / AnalyticsService::kFileName));
}

TEST_F(AnalyticsTest, AFileThatCannotBeOpenedIsAnErrorAndEventsStayInMemory) {
    // A directory in the file's place makes opening it for writing fail whatever rights the test
    // runs with.
    fs::create_directory(dir / AnalyticsService::kFileName);
    AnalyticsService service(engine, dir / AnalyticsService::kFileName);
    EXPECT_THAT(log->Texts(LogLevel::Error),
                ::testing::ElementsAre(HasSubstr("analytics service: cannot open")));
    // The lost file does not make the call fail: the event still counts as recorded.
    EXPECT_TRUE(service.LogEvent("Game_Started"));
    EXPECT_EQ(service.EventCount(), 1u);
}

TEST_F(AnalyticsTest, ALineLeftOpenByAnEarlierRunIsNotGluedToTheNextEvent) {
    const fs::path file = dir / AnalyticsService::kFileName;
    {
        std::ofstream out(file, std::ios::binary);
        // One whole line, then a line cut off in the middle of a name, as a run that stopped while
        // writing would leave it.
        out << "{\"name\":\"Whole\",\"params\":{}}\n{\"name\":\"Cu";
    }
    AnalyticsService service(engine, file);
    service.LogEvent("Next");
    // The service is still alive, so the event must have reached the file by the time LogEvent
    // returned. The cut text stays as a line of its own, and the earlier whole line is not
    // overwritten.
    const auto lines = ReadLines(file);
    EXPECT_THAT(lines.complete,
                ::testing::ElementsAre(R"({"name":"Whole","params":{}})", R"({"name":"Cu)",
                                       R"({"name":"Next","params":{}})"));
}

// Parsing each line shows that no two events were mixed together; the counts show that none was
// lost or doubled.
TEST_F(AnalyticsTest, EventsFromSeveralThreadsAreAllRecordedWhole) {
    StartTrace();
    const fs::path file = dir / AnalyticsService::kFileName;
    AnalyticsService service(engine, file);
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, since the loop changes it while the threads run.
        // The 500-character text makes the lines long enough for overlapping writes to be noticed.
        threads.emplace_back([&service, t] {
            for (int i = 0; i < kEach; ++i)
                service.LogEvent("Thread_Event", {{"thread", std::int64_t{t}},
                                                  {"index", std::int64_t{i}},
                                                  {"text", std::string(500, 'x')}});
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(service.EventCount(), static_cast<std::size_t>(kThreads * kEach));
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.complete.size(), static_cast<std::size_t>(kThreads * kEach));
    // The next index expected from each thread. Lines of different threads may come in any order,
    // but those of one thread must run from 0 to 199.
    std::vector<int> next(kThreads, 0);
    for (const auto& line : lines.complete) {
        const auto record = nlohmann::json::parse(line);
        const int t = record["params"]["thread"];
        EXPECT_EQ(record["params"]["index"], next[static_cast<std::size_t>(t)]++);
    }
    EXPECT_EQ(TracedEvents().size(), static_cast<std::size_t>(kThreads * kEach));
}

// A child sends events from two threads and is killed at some point; every complete line must
// parse, none of the events it saw accepted may be missing, and the next run's events start on a
// line of their own.
TEST_F(AnalyticsTest, TheFileStaysReadableWhenTheProcessIsKilledMidRun) {
    const fs::path file = dir / AnalyticsService::kFileName;
    // The child writes one byte into this pipe for each LogEvent call that has returned, so the
    // parent can count events without looking at the file.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // The child builds its own engine and does not use the fixture's, which it inherited
        // through the fork.
        platform::Engine childEngine;
        AnalyticsService service(childEngine, file);
        auto send = [&](int thread) {
            for (int i = 0; i < 1000000; ++i) {
                // The event is logged before its byte is sent, so the parent never counts one that
                // the service had not finished with. Text lengths run from 0 to 8999 characters,
                // which lets the kill land in lines of very different size.
                service.LogEvent("Crash_Event",
                                 {{"thread", std::int64_t{thread}},
                                  {"text", std::string(static_cast<std::size_t>(i % 9000), 'x')}});
                const char one = 1;
                if (write(fds[1], &one, 1) != 1)
                    _exit(3);
            }
        };
        std::thread other(send, 1);
        send(0);
        other.join();
        // _exit skips the destructors, so the child does not remove the directory the parent still
        // needs, and it does not go on to run further tests.
        _exit(0);
    }
    // The parent has to give up its own copy of the write end, or the draining loop below would
    // wait forever for the end of the data.
    close(fds[1]);
    std::size_t accepted = 0;
    char buffer[64];
    // Waits until the child is well under way. A read of 0 would mean that it ended early, and the
    // assertion stops the test.
    while (accepted < 300) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        ASSERT_GT(n, 0);
        accepted += static_cast<std::size_t>(n);
    }
    // SIGKILL cannot be caught, so the child gets no chance to flush or close anything.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Bytes already in the pipe outlive the child and stand for accepted events, so they are added
    // to the count.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        accepted += static_cast<std::size_t>(n);
    close(fds[0]);

    auto lines = ReadLines(file);
    // There may be more lines than bytes, because either thread can be killed between logging an
    // event and reporting it.
    EXPECT_GE(lines.complete.size(), accepted);
    for (const auto& line : lines.complete) {
        const auto record = nlohmann::json::parse(line);  // throws, and fails, if cut
        EXPECT_EQ(record["name"], "Crash_Event");
    }

    // Opens the file as the killed process left it. The lines before the last may now include a
    // cut one, so just the last is checked.
    AnalyticsService next(engine, file);
    next.LogEvent("Next_Run");
    lines = ReadLines(file);
    EXPECT_EQ(lines.complete.back(), R"({"name":"Next_Run","params":{}})");
}

}  // namespace
