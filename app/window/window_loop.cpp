/*
 * Drives the window frame by frame and records how long frames take. Each Frame passes events to
 * the engine, runs one engine frame, draws it, writes the screenshots now due and presents the
 * picture; Run repeats that until Frame returns false. Screenshot requests are kept sorted by
 * time, and one index splits them into those handled and those still pending.
 */
#include "app/window/window_loop.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "app/app.hpp"
#include "app/window/game_window.hpp"
#include "platform/engine/time.hpp"

namespace app {

void FrameTimes::Add(double ms) {
    ++frames;
    totalMs += ms;
    worstMs = std::max(worstMs, ms);
    samples.push_back(ms);
}

// Takes the nearest rank: of 30 samples, 0.95 * 30 = 28.5 rounds up to 29, so index 28 of the
// sorted order is returned. The empty case must leave first, since 0 - 1 would wrap round in
// size_t.
double FrameTimes::Percentile95Ms() const {
    if (samples.empty())
        return 0.0;
    std::vector<double> sorted = samples;
    const auto at =
        static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(sorted.size()))) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at),
                     sorted.end());
    return sorted[at];
}

WindowLoop::WindowLoop(App& app, GameWindow& window, WindowOptions options, std::ostream& out,
                       std::ostream& err)
    : app_(app), window_(window), options_(std::move(options)), out_(out), err_(err) {
    // TakeScreenshots stops at the first request not yet due, so the requests must be in time
    // order; the stable sort keeps the given order of equal times.
    std::stable_sort(options_.screenshots.begin(), options_.screenshots.end(),
                     [](const ScreenshotRequest& a, const ScreenshotRequest& b) {
                         return a.seconds < b.seconds;
                     });
    app_.RestartPacing();
}

bool WindowLoop::Frame() {
    if (ended_)
        return false;
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    auto& engine = app_.GetEngine();
    if (!window_.HandleEvents(engine) || engine.QuitRequested()) {
        ended_ = true;
        return false;
    }
    app_.RunFrame();
    const auto drawing = Clock::now();
    window_.Draw(engine);
    // Comes after the drawing and before the picture is presented; the time spent capturing and
    // writing counts in both the frame time and the drawing time.
    TakeScreenshots();
    window_.Present();
    const auto done = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(done - started).count();
    all_.Add(ms);
    if (engine.CurrentScene() == kTimedScene) {
        timed_.Add(ms);
        timedDrawing_.Add(std::chrono::duration<double, std::milli>(done - drawing).count());
    }
    return true;
}

void WindowLoop::Run() {
    while (Frame()) {
    }
}

void WindowLoop::TakeScreenshots() {
    const double now = app_.GetEngine().GetTime().realTime;
    bool captured = false;
    Image image;
    while (nextScreenshot_ < options_.screenshots.size() &&
           options_.screenshots[nextScreenshot_].seconds <= now + platform::kTimeEpsilon) {
        // The index moves on before writing, so a failed request is counted once and not retried.
        // Requests due in the same frame share one capture: with 1.0, 1.0 and 2.5 s at time 1.2,
        // the first two are written from one image.
        const ScreenshotRequest& request = options_.screenshots[nextScreenshot_++];
        if (!captured) {
            image = window_.Capture();
            captured = true;
        }
        try {
            WritePng(image, request.file);
            ++written_;
        } catch (const std::runtime_error& e) {
            ++failures_;
            err_ << "window: screenshot " << e.what() << "\n";
        }
    }
}

std::vector<ScreenshotRequest> WindowLoop::ScreenshotsPending() const {
    return {options_.screenshots.begin() + static_cast<std::ptrdiff_t>(nextScreenshot_),
            options_.screenshots.end()};
}

std::string WindowLoop::FrameTimeLine() const {
    std::string line =
        fmt::format("Window: {} frames drawn, {:.1f} ms mean", all_.frames, all_.MeanMs());
    if (timed_.frames > 0)
        line += fmt::format(
            "; \"{}\": {} frames, {:.1f} ms mean ({:.1f} ms drawing), {:.1f} ms at the 95th "
            "percentile ({:.1f} ms drawing), {:.1f} ms the worst",
            kTimedScene, timed_.frames, timed_.MeanMs(), timedDrawing_.MeanMs(),
            timed_.Percentile95Ms(), timedDrawing_.Percentile95Ms(), timed_.worstMs);
    return line;
}

}  // namespace app
