// The report of a recorded play as a real browser draws it: headless Chromium takes a screenshot,
// and each chart's plot area (found by its own background colour) shows the colours of its data.

#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/report/play_story.hpp"
#include "app/report/report_charts.hpp"
#include "app/report/report_page.hpp"
#include "app/report/trace_file.hpp"
#include "tests/support/started_program.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
namespace colours = app::report::colours;

// Turns a recorded trace into a report page, has Chromium draw it into a PNG file and looks for
// the charts in the pixels. The browser must have ended before the picture is loaded, so the run
// blocks until then or until the time limit. Each plot area is located by its exact background
// colour, and the data colours are then counted only inside the box found. This works only while a
// background colour appears nowhere else on the page, since one stray pixel would stretch the box.
constexpr int kWidth = 1100;
// The screenshot covers just the window, so a chart laid out below this height would not be found.
constexpr int kHeight = 3600;
// A browser that does not finish is killed; this guards the run, it measures nothing.
constexpr auto kBrowserLimit = std::chrono::seconds(120);

std::optional<fs::path> FindChromium() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    // The first folder on the path that has either name wins. An empty entry gives a bare relative
    // name, which means the current folder.
    for (std::string folder; std::getline(folders, folder, ':');)
        for (const char* name : {"chromium", "chromium-browser"}) {
            const fs::path candidate = fs::path(folder) / name;
            if (::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
    return std::nullopt;
}

// Runs the browser directly (no shell); true when it ended by itself with status 0.
bool RunProgram(std::vector<std::string> args, const fs::path& log) {
    const pid_t pid = testing_support::StartProgram(std::move(args), {.out = log, .err = log});
    if (pid < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + kBrowserLimit;
    int status = 0;
    // With WNOHANG the call returns 0 while the browser still runs, which lets the loop watch the
    // deadline.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        // After the kill a blocking wait collects the process, so that no zombie stays behind.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The exit code has a meaning only after a normal exit, so that is tested first.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Expects a hash sign and six digits: "#4080ff" gives 64, 128, 255. The short form would be
// misread, "#fff" giving 0, 15, 255.
Rgb Parse(const char* hex) {
    const unsigned long v = std::strtoul(hex + 1, nullptr, 16);
    return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
            static_cast<int>(v & 0xFF)};
}

class Screenshot {
  public:
    // Any failure leaves the pixels empty and the size 0, which Read reports as false. Check it
    // before relying on the picture.
    explicit Screenshot(const fs::path& file) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, file.c_str()))
            return;
        // Must be set before the buffer is sized, because the size depends on the format. It makes
        // libpng deliver three bytes a pixel whatever the file holds, as Near expects.
        image.format = PNG_FORMAT_RGB;
        pixels_.resize(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, pixels_.data(), 0, nullptr)) {
            // A failed read may have filled part of the buffer, and Read would take that for a
            // picture.
            pixels_.clear();
            return;
        }
        width_ = static_cast<int>(image.width);
        height_ = static_cast<int>(image.height);
    }
    bool Read() const { return !pixels_.empty(); }

    struct Box {
        int left = 0, top = 0, right = -1, bottom = -1;
        long pixels = 0;
        int Width() const { return right - left + 1; }
        int Height() const { return bottom - top + 1; }
    };

    // Where pixels of exactly `colour` lie: a plot area's flat background.
    Box Find(const char* colour) const {
        const Rgb c = Parse(colour);
        // Starts inside out, so that the first match sets all four edges. Without a match pixels
        // stays 0, the width is negative and the loops in Count do not run.
        Box box{width_, height_, -1, -1, 0};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (Near(x, y, c, 0)) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                    ++box.pixels;
                }
        return box;
    }

    // Pixels near `colour` inside `box`.
    long Count(const Box& box, const char* colour) const {
        const Rgb c = Parse(colour);
        long count = 0;
        for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x)
                count += Near(x, y, c, 12) ? 1 : 0;
        return count;
    }

  private:
    bool Near(int x, int y, Rgb c, int tolerance) const {
        // Rows are packed without padding: in a picture 1100 wide, pixel x 5, y 2 starts at byte
        // (2 * 1100 + 5) * 3 = 6615. All three channels must be within the tolerance, so with 12 a
        // channel of 100 accepts 112 but not 113.
        const auto* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 3];
        return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance &&
               std::abs(p[2] - c.b) <= tolerance;
    }

    std::vector<unsigned char> pixels_;
    int width_ = 0;
    int height_ = 0;
};

TEST(ReportRender, TheChartsShowInHeadlessChromium) {
    const auto chromium = FindChromium();
    if (!chromium)
        GTEST_SKIP() << "chromium is not installed";

    testing_support::TempFolder folder;
    std::ifstream in(CHECKPOINT_TEST_DATA "/report/one_day.jsonl", std::ios::binary);
    const auto trace = app::report::ReadTrace(in);
    const auto page = folder.Write(
        "report.html", app::report::ReportPage(trace, app::report::ReadStory(trace), "one_day"));
    const auto shot = folder / "shot.png";
    // The profile lies in the temporary folder, so the run does not touch the user's own browser
    // profile.
    ASSERT_TRUE(RunProgram(
        {chromium->string(), "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
         "--no-first-run", "--user-data-dir=" + (folder / "profile").string(),
         "--window-size=" + std::to_string(kWidth) + "," + std::to_string(kHeight),
         "--screenshot=" + shot.string(), "file://" + page.string()},
        folder / "chromium.log"))
        << "chromium failed; see its log";
    const Screenshot image(shot);
    ASSERT_TRUE(image.Read());

    struct Chart {
        const char* name;
        const char* area;
        std::vector<const char*> shows;  // data colours expected inside the plot area
    };
    // The order matters: apart from the static and interstitial area, each entry must lie lower on
    // the page than the one before it. An empty colour list checks only that the area is there and
    // large enough.
    const std::vector<Chart> charts = {
        {"timeline",
         colours::kTimelineArea,
         {colours::kCorrect, colours::kArrest, colours::kVanTrip}},
        {"rewarded ads", colours::kAdsAreas[1], {colours::kRequested, colours::kFellBack}},
        {"static and interstitial ads", colours::kAdsAreas[0], {}},
        {"rewards and coins", colours::kRewardsArea, {colours::kRequested}},
        {"revenue", colours::kRevenueArea, {}},
        {"analytics", colours::kAnalyticsArea, {colours::kServiceEvents}},
    };
    int lastTop = -1;
    for (const auto& chart : charts) {
        SCOPED_TRACE(chart.name);
        const auto box = image.Find(chart.area);
        // Stops the test here, since a box without matches has no usable edges for the checks
        // below.
        ASSERT_GT(box.pixels, 5000) << "the plot area is not on the screenshot";
        EXPECT_GT(box.Width(), 300);
        EXPECT_GT(box.Height(), 80);
        for (const char* colour : chart.shows)
            EXPECT_GT(image.Count(box, colour), 40) << colour;
        // Compares pointers, not text, which works because the table entry was filled from this
        // same constant. The skipped area leaves lastTop alone, so the next chart is measured
        // against the rewarded ads.
        if (chart.area != colours::kAdsAreas[0]) {
            // In the page's order, one below the other.
            EXPECT_GT(box.top, lastTop);
            lastTop = box.top;
        }
    }
}

}  // namespace
