/*
 * Turns a trace into an HTML page on disk and reports the outcome through two streams and the exit
 * status. Both paths are checked before the trace is opened; then the trace is parsed, its story
 * is read from the parsed records, and the whole page is built in memory before any output is
 * opened. The filesystem calls share one error_code, so they hand back a failure instead of
 * throwing. Bad trace lines are listed at the end and do not change the status.
 */
#include "app/report/report_command.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "app/exit_status.hpp"
#include "app/report/html_text.hpp"
#include "app/report/play_story.hpp"
#include "app/report/report_page.hpp"
#include "app/report/trace_file.hpp"

namespace app {

namespace {

constexpr std::size_t kBadLinesTold = 10;

}  // namespace

int RunReport(const std::string& tracePath, const std::string& outputPath, std::ostream& out,
              std::ostream& err) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A FIFO or a device would block or never end; a trace is a file.
    if (!fs::is_regular_file(tracePath, ec)) {
        err << "checkpoint: trace '" << report::SafeText(tracePath, 200)
            << "' is not a file that can be read\n";
        return kExitUsage;
    }
    // The page must never take the place of the trace it is made from.
    if (fs::exists(outputPath, ec) && fs::equivalent(tracePath, outputPath, ec)) {
        err << "checkpoint: the report would overwrite its trace '"
            << report::SafeText(tracePath, 200) << "'; name another file with -o\n";
        return kExitUsage;
    }
    std::ifstream in(tracePath, std::ios::binary);
    if (!in) {
        err << "checkpoint: trace '" << report::SafeText(tracePath, 200) << "' cannot be read\n";
        return kExitUsage;
    }
    const report::TraceFile trace = report::ReadTrace(in);
    const report::PlayStory story = report::ReadStory(trace);
    const std::string page =
        report::ReportPage(trace, story, fs::path(tracePath).filename().string());

    // Written beside and then moved over, so that a failed write leaves any earlier page whole.
    const std::string partial = outputPath + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << page;
        // The close comes before the test because it flushes what is still buffered, and a full
        // disk may show only then. The one test below thus covers open, write and close.
        file.close();
        if (!file) {
            std::remove(partial.c_str());
            err << "checkpoint: the report '" << report::SafeText(outputPath, 200)
                << "' cannot be written\n";
            return kExitUsage;
        }
    }
    // The partial name only adds a suffix to the output path, so both lie in one directory and the
    // move replaces an earlier page without copying.
    fs::rename(partial, outputPath, ec);
    if (ec) {
        std::remove(partial.c_str());
        err << "checkpoint: the report '" << report::SafeText(outputPath, 200)
            << "' cannot be written: " << ec.message() << "\n";
        return kExitUsage;
    }

    // With 12 bad lines, ten are told here and the message below counts the other 2.
    for (std::size_t i = 0; i < trace.badLines.size() && i < kBadLinesTold; ++i)
        err << fmt::format("report: line {}: {}\n", trace.badLines[i].line,
                           trace.badLines[i].message);
    if (trace.badLines.size() > kBadLinesTold)
        err << fmt::format("report: … and {} more bad lines\n",
                           trace.badLines.size() - kBadLinesTold);
    out << fmt::format("Report written to {} ({} records, {} bad line{})\n",
                       report::SafeText(outputPath, 200), story.records, trace.badLines.size(),
                       trace.badLines.size() == 1 ? "" : "s");
    return kExitOk;
}

}  // namespace app
