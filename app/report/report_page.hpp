#pragma once
// The playthrough report: one self-contained HTML page (styles and charts inline, nothing
// fetched) from a trace and the story read from it.

#include <string>
#include <string_view>

#include "app/report/play_story.hpp"
#include "app/report/trace_file.hpp"

namespace app::report {

std::string ReportPage(const TraceFile& trace, const PlayStory& story, std::string_view traceName);

}  // namespace app::report
