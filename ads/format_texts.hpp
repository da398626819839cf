#pragma once
// What the ad controller writes and reports for every full-screen format alike, rewarded or not:
// the log lines of a load, of the ad's notifications and of a failed show, and the format's name
// in analytics. Plain data; each format's texts add their own lines to it.

#include <string_view>

namespace ads {

struct FormatTexts {
    std::string_view requesting;  // optional
    std::string_view loading;
    std::string_view failedPrefix;  // error line, followed by the error's text
    std::string_view loadedPrefix;  // followed by the response information's text
    std::string_view unexpected;    // error line: neither an ad nor an error
    std::string_view loadedMarker;  // always written
    std::string_view failedMarker;  // always written
    std::string_view paid;          // fmt pattern: {0} value, {1} currency code
    std::string_view paidMarker;
    std::string_view reportName;  // analytics
    std::string_view impression;
    std::string_view clicked;
    std::string_view opened;
    std::string_view openedMarker;
    std::string_view closed;
    std::string_view closedMarker;
    std::string_view showFailedPrefix;  // error line, followed by the error's text
    std::string_view showFailedMarker;
};

}  // namespace ads
