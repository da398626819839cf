// A trace that is cut off, holds lines that do not parse or texts meant to break the page: the
// report is still written, names each bad line, and shows trace texts only as text.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/exit_status.hpp"
#include "app/report/html_text.hpp"
#include "tests/support/command_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Feeds damaged or hostile traces to the report command and checks its status, its two output
// streams and the bytes of the page it wrote. The fixture puts the trace and the page in one
// temporary folder, runs the command to its end and only then reads the page back. A page that was
// not written reads as an empty string, so tests of a refusal look for the file itself instead.
// The last test calls the text helpers directly, without running the command.
struct Outcome : testing_support::CommandOutcome {
    std::string page;
};

class BadTrace : public ::testing::Test {
  protected:
    Outcome Report(const std::string& traceText) {
        const auto trace = folder.Write("t.jsonl", traceText);
        return ReportOf(trace.string());
    }
    Outcome ReportOf(const std::string& trace) {
        const std::string page = (folder / "page.html").string();
        Outcome outcome{testing_support::RunCommand({"report", trace, "-o", page}), {}};
        std::ifstream file(page, std::ios::binary);
        outcome.page = std::string((std::istreambuf_iterator<char>(file)), {});
        return outcome;
    }

    testing_support::TempFolder folder;
};

// Ends with its own newline, so it can be joined in front of or behind other lines without
// shifting their numbers.
const std::string kGood = R"({"frame":0,"t":0.0,"rt":0.0,"kind":"scene","name":"Splash"})"
                          "\n";

TEST_F(BadTrace, NamesEachLineThatIsNotARecordAndTheCutAtTheEnd) {
    const Outcome o = Report(kGood + "{\"frame\":1,\"t\":0.1\n" + "\n" +
                             R"({"frame":"x","t":0,"rt":0,"kind":"log"})"
                             "\n" +
                             R"([1,2])"
                             "\n" +
                             kGood + R"({"frame":9,"t":1.0,"rt":1.0,"ki)");
    EXPECT_EQ(o.status, app::kExitOk) << o.err;
    EXPECT_THAT(o.err, HasSubstr("line 2: does not parse"));
    EXPECT_THAT(o.err, HasSubstr("line 4: not a trace record: no whole number 'frame'"));
    EXPECT_THAT(o.err, HasSubstr("line 5: not a trace record: not a JSON object"));
    EXPECT_THAT(o.err, HasSubstr("line 7: cut off"));
    EXPECT_THAT(o.out, HasSubstr("2 records, 4 bad lines"));
    EXPECT_THAT(o.page, HasSubstr("id=\"bad-lines\""));
    EXPECT_THAT(o.page,
                HasSubstr("4 lines of this trace could not be read, and the trace is cut off"));
    EXPECT_THAT(o.page, HasSubstr("<td class=\"n\">7</td><td>cut off"));
    // Cut before the play's summary was written, the page says so and still draws every chart.
    EXPECT_THAT(o.page, HasSubstr("holds no summary record"));
    EXPECT_THAT(o.page, HasSubstr("id=\"analytics\""));
}

TEST_F(BadTrace, ALineNestedTooDeepOrTooLongIsABadLineNotACrash) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const std::string deepInText =
        R"({"frame":1,"t":1.0,"rt":1.0,"kind":"log","level":"info","text":")" +
        std::string(100, '[') + "\"}";
    const std::string longLine =
        R"({"frame":2,"t":2.0,"rt":2.0,"kind":"log","level":"info","text":")" +
        std::string(2 << 20, 'x') + "\"}";
    const Outcome o = Report(deep + "\n" + deepInText + "\n" + longLine + "\n" + kGood);
    EXPECT_EQ(o.status, app::kExitOk);
    EXPECT_THAT(o.err, HasSubstr("line 1: nested deeper than 64 levels"));
    EXPECT_THAT(o.err, HasSubstr("line 3: longer than 1048576 bytes"));
    EXPECT_THAT(o.err, Not(HasSubstr("line 2")));  // brackets inside a text are text
    EXPECT_THAT(o.out, HasSubstr("2 records, 2 bad lines"));
}

TEST_F(BadTrace, ShowsTraceTextsAsTextOnly) {
    // The first line is valid JSON, so its text arrives as a record with the control character
    // already decoded. The second does not parse and is quoted among the bad lines, each of its
    // two invalid bytes becoming one replacement character.
    const Outcome o = Report(
        R"({"frame":1,"t":1.0,"rt":1.0,"kind":"log","level":"error","text":"<script>alert('x')</script> & \u0007 \"q\""})"
        "\n"
        "<img src=x onerror=alert(1)>\xff\xfe\n");
    EXPECT_EQ(o.status, app::kExitOk);
    // Searches the whole page, so the report's own markup may not use a script or img element
    // either.
    EXPECT_THAT(o.page, Not(HasSubstr("<script")));
    EXPECT_THAT(o.page, Not(HasSubstr("<img")));
    EXPECT_THAT(
        o.page,
        HasSubstr("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; \\x07 &quot;q&quot;"));
    EXPECT_THAT(o.page, HasSubstr("&lt;img src=x onerror=alert(1)&gt;\xEF\xBF\xBD\xEF\xBF\xBD"));
}

TEST_F(BadTrace, ATraceThatCannotBeReadIsRefusedAndWritesNoPage) {
    // A missing file, a folder, and a device that never ends: reading the last one to its end
    // would hang the test.
    for (const std::string& trace :
         {(folder / "missing.jsonl").string(), folder.Path().string(), std::string("/dev/zero")}) {
        SCOPED_TRACE(trace);
        const Outcome o = ReportOf(trace);
        EXPECT_EQ(o.status, app::kExitUsage);
        EXPECT_THAT(o.err, HasSubstr("is not a file that can be read"));
        EXPECT_FALSE(std::filesystem::exists(folder / "page.html"));
    }
}

TEST_F(BadTrace, TheReportNeverOverwritesItsTrace) {
    const auto trace = folder.Write("t.jsonl", kGood);
    // Bypasses ReportOf, which always writes to page.html, because here both paths must be the
    // same.
    const auto o = testing_support::RunCommand({"report", trace.string(), "-o", trace.string()});
    EXPECT_EQ(o.status, app::kExitUsage);
    EXPECT_THAT(o.err, HasSubstr("would overwrite its trace"));
    std::ifstream file(trace, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(file)), {}), kGood);
}

TEST(HtmlText, CutsLongTextsAndKeepsValidUtf8) {
    // A limit of 0 leaves the text whole, while 3 keeps three letters and adds the ellipsis.
    EXPECT_EQ(app::report::SafeText("Zoë \xe2\x82\xac", 0), "Zoë €");
    EXPECT_EQ(app::report::SafeText("abcdef", 3), "abc…");
    EXPECT_EQ(app::report::SafeText("\xc3", 0), "\xEF\xBF\xBD");  // cut sequence
    EXPECT_EQ(app::report::SafeText("\xed\xa0\x80", 0),
              "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // surrogate
    EXPECT_EQ(app::report::Html("a\tb<", 0), "a\\x09b&lt;");
}

}  // namespace
