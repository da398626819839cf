#pragma once
// `checkpoint report TRACE [-o FILE]`: writes the playthrough report of a trace as one HTML page.

#include <ostream>
#include <string>

namespace app {

// Returns the exit status: 0 when the page was written (also for a trace with bad lines, which
// the page names), 2 when the trace cannot be read or the page cannot be written.
int RunReport(const std::string& tracePath, const std::string& outputPath, std::ostream& out,
              std::ostream& err);

}  // namespace app
