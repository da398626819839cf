/*
 * Draws the report's charts as SVG text, each from a PlayStory that it only reads. A chart finds
 * its largest value first, because TimePlot needs the scale at construction, where it draws the
 * background, time ticks and grid at once. The data goes on afterwards so that it lies over the
 * grid, then the legend, and Finish gives the text. TimePlot's X and Y turn seconds and values
 * into canvas positions, and whatever is placed by time goes through X.
 */
#include "app/report/report_charts.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "app/report/svg_canvas.hpp"

namespace app::report {

namespace {

constexpr std::array<const char*, 6> kSeriesColours = {"#3b6fd8", "#e07b1a", "#2e9e44",
                                                       "#d62d20", "#7b3fbf", "#17a2b8"};

// A plot area over the play's time, with its axes, ticks and grid.
class TimePlot {
  public:
    // The background comes first and the white grid lines go over it, so the order of the calls
    // matters. Both ranges are held to at least 1, so X and Y never divide by zero.
    TimePlot(SvgCanvas& canvas, double x, double y, double w, double h, double endTime, double yMax,
             const char* area)
        : canvas_(canvas),
          x_(x),
          y_(y),
          w_(w),
          h_(h),
          end_(std::max(endTime, 1.0)),
          yMax_(std::max(yMax, 1.0)) {
        canvas_.Rect(x_, y_, w_, h_, area);
        const double step = TimeStep();
        // The small allowance keeps the last tick when repeated adding leaves t just above the
        // end.
        for (double t = 0.0; t <= end_ + 1e-9; t += step) {
            canvas_.Line(X(t), y_, X(t), y_ + h_, "#ffffff", 1.0);
            canvas_.Text(X(t), y_ + h_ + 13, TimeLabel(t), "middle", 10, "#666");
        }
        canvas_.Line(x_, y_ + h_, x_ + w_, y_ + h_, "#999", 1.0);
    }

    // Value ticks on the left, for plots of counts.
    void ValueAxis(const std::string& unit = {}) {
        // Aims at about four steps: a top of 7 asks for 1.75, is given 2, and gets ticks at 0, 2,
        // 4 and 6.
        const double step = NiceStep(yMax_ / 4.0);
        for (double v = 0.0; v <= yMax_ + 1e-9; v += step) {
            canvas_.Line(x_, Y(v), x_ + w_, Y(v), "#ffffff", 1.0);
            canvas_.Text(x_ - 4, Y(v) + 3, fmt::format("{:g}{}", v, unit), "end", 10, "#666");
        }
    }

    double X(double t) const { return x_ + w_ * std::clamp(t / end_, 0.0, 1.0); }
    // SVG y grows downwards, so 0 sits at the bottom and yMax_ at the top; values outside the
    // range are held at the nearer edge.
    double Y(double v) const { return y_ + h_ - h_ * std::clamp(v / yMax_, 0.0, 1.0); }
    double Top() const { return y_; }
    double Bottom() const { return y_ + h_; }
    double Left() const { return x_; }
    double Width() const { return w_; }

    // A running total that steps up at each time in `times` (sorted), to the end of the play.
    void Steps(const std::vector<std::pair<double, double>>& points, const char* colour,
               double width = 2.0) {
        // Each pair holds a time and the total from then on, and adds two corners to the line:
        // (10, 1) and (25, 2) run flat at 0 until 10, rise to 1, run flat until 25, rise to 2,
        // then hold to the end. Unsorted times would make the line run backwards.
        std::vector<std::pair<double, double>> line{{X(0.0), Y(0.0)}};
        double value = 0.0;
        for (const auto& [t, v] : points) {
            line.push_back({X(t), Y(value)});
            value = v;
            line.push_back({X(t), Y(value)});
        }
        line.push_back({X(end_), Y(value)});
        canvas_.Polyline(line, colour, width);
    }

  private:
    // Takes the shortest listed step that gives at most 12 intervals: for 400 s, steps of 10 and
    // 30 give too many and 60 gives fewer than 7. Past 12 hours no listed step is enough and
    // NiceStep takes over.
    double TimeStep() const {
        for (double step : {10.0, 30.0, 60.0, 120.0, 300.0, 600.0, 1800.0, 3600.0})
            if (end_ / step <= 12.0)
                return step;
        return NiceStep(end_ / 10.0);
    }
    // Minutes are not carried into hours: 90 reads 1:30 and 3600 reads 60:00.
    static std::string TimeLabel(double t) {
        const int seconds = static_cast<int>(std::lround(t));
        return seconds < 60 ? fmt::format("{} s", seconds)
                            : fmt::format("{}:{:02d}", seconds / 60, seconds % 60);
    }
    // Rounds up to 1, 2, 5 or 10 times a power of ten: 35 has magnitude 10, 20 is too small, so 50
    // comes back. The floor of 1e-9 keeps log10 away from 0.
    static double NiceStep(double raw) {
        const double magnitude = std::pow(10.0, std::floor(std::log10(std::max(raw, 1e-9))));
        for (double m : {1.0, 2.0, 5.0, 10.0})
            if (m * magnitude >= raw)
                return m * magnitude;
        return 10.0 * magnitude;
    }

    SvgCanvas& canvas_;
    double x_, y_, w_, h_, end_, yMax_;
};

// Makes the points that Steps wants, sorting a copy because settle times need not follow the order
// of the requests. Times 5, 2, 2 give (2, 1), (2, 2), (5, 3); equal times draw as one taller step.
std::vector<std::pair<double, double>> Cumulative(const std::vector<double>& times) {
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::pair<double, double>> points;
    for (std::size_t i = 0; i < sorted.size(); ++i)
        points.push_back({sorted[i], static_cast<double>(i + 1)});
    return points;
}

// Entries run from left to right, each moving x on by an estimated width, 6.5 for each byte of the
// name. The text is not measured, so another font size needs another factor.
void Legend(SvgCanvas& canvas, double x, double y,
            const std::vector<std::pair<std::string, const char*>>& items) {
    for (const auto& [name, colour] : items) {
        canvas.Rect(x, y - 8, 10, 10, colour);
        canvas.Text(x + 14, y + 1, name, "start", 11);
        x += 22 + 6.5 * static_cast<double>(name.size());
    }
}

// Points up, since a smaller y is higher; `size` is half its width and half its height.
void Triangle(SvgCanvas& canvas, double x, double y, double size, const char* fill,
              const std::string& title) {
    canvas.Polygon({{x, y - size}, {x - size, y + size}, {x + size, y + size}}, fill, title);
}

}  // namespace

std::string TimelineChart(const PlayStory& story) {
    const double width = 960;
    const double height = 190;
    SvgCanvas canvas(width, height, "Timeline of the days, decisions, arrests and van trips");
    // Four rows of 35 fill the plot height of 140, so another row needs both numbers changed. The
    // value range of 1 has no effect, since the rows are placed by hand.
    TimePlot plot(canvas, 90, 20, width - 110, 140, story.endTime, 1.0, colours::kTimelineArea);
    const double rowHeight = 35;
    const char* rows[] = {"days", "decisions", "arrests", "van trips"};
    for (int i = 0; i < 4; ++i)
        canvas.Text(plot.Left() - 6, plot.Top() + rowHeight * i + 22, rows[i], "end", 11);

    for (const auto& day : story.days) {
        // A day with no completion is drawn to the end of the play.
        const double end = day.completed.value_or(story.endTime);
        const char* fill = day.number % 2 == 0 ? "#c9d8ee" : "#b3c8e6";
        const std::string title =
            fmt::format("Day {}: {:.2f} s to {}", day.number, day.begins,
                        day.completed ? fmt::format("{:.2f} s", *day.completed) : "the end");
        canvas.Rect(plot.X(day.begins), plot.Top() + 6, plot.X(end) - plot.X(day.begins),
                    rowHeight - 12, fill, title);
        canvas.Text(plot.X(day.begins) + 4, plot.Top() + 22, fmt::format("Day {}", day.number),
                    "start", 11, "#223");
    }
    const double decisionsY = plot.Top() + rowHeight + 17;
    for (const auto& d : story.decisions) {
        // `!correct` asks whether there is a verdict at all and `*correct` what it is, so the
        // first test must come before the second.
        const auto correct = d.Correct();
        const char* fill = !correct   ? colours::kUnjudged
                           : *correct ? colours::kCorrect
                                      : colours::kWrong;
        std::string title = fmt::format("{:.2f} s: day {}, vehicle {} {} ({})", d.at, d.day,
                                        d.vehicle, d.accepted ? "accepted" : "turned back",
                                        !correct   ? "papers not checked"
                                        : *correct ? "right"
                                                   : "wrong");
        if (!d.mismatch.empty())
            title += ": " + d.mismatch;
        // Accepted above the line, turned back below it.
        const double y = decisionsY + (d.accepted ? -6 : 6);
        if (d.accepted)
            canvas.Circle(plot.X(d.at), y, 5, fill, title);
        else
            canvas.Rect(plot.X(d.at) - 4.5, y - 4.5, 9, 9, fill, title);
    }
    for (const auto& arrest : story.arrests)
        Triangle(canvas, plot.X(arrest.at), plot.Top() + rowHeight * 2 + 17, 6, colours::kArrest,
                 fmt::format("{:.2f} s: {}", arrest.at, arrest.text));
    for (const auto& trip : story.vanTrips) {
        const double end = trip.arrives.value_or(story.endTime);
        // At least 4 wide, because a trip known only by its handover departs and arrives at the
        // same time and would otherwise vanish.
        canvas.Rect(plot.X(trip.departs), plot.Top() + rowHeight * 3 + 9,
                    std::max(4.0, plot.X(end) - plot.X(trip.departs)), rowHeight - 18,
                    colours::kVanTrip,
                    fmt::format("{:.2f} s: the police van drives to the labour camp with {} "
                                "prisoner(s)",
                                trip.departs, trip.prisoners));
    }
    Legend(canvas, 90, height - 6,
           {{"right decision", colours::kCorrect},
            {"wrong decision", colours::kWrong},
            {"papers not checked", colours::kUnjudged},
            {"arrest", colours::kArrest},
            {"van trip", colours::kVanTrip}});
    canvas.Text(width - 20, height - 6, "circle: accepted, square: turned back", "end", 10, "#666");
    return canvas.Finish();
}

// `line` must be a valid index into kAdLines, as it also picks the title and the area colour.
// Requests count from when they were asked, fallbacks from when they were settled. The fallbacks
// are those the narrative told of, while AdLineTotals works them out from requests and openings,
// so the two can differ.
std::string AdsChart(const PlayStory& story, std::size_t line) {
    std::vector<double> requested, shown, fellBack;
    for (const auto& request : story.adRequests) {
        if (request.line != static_cast<int>(line))
            continue;
        requested.push_back(request.at);
        // A request with no outcome counts as requested only.
        if (request.shown && !*request.shown)
            fellBack.push_back(request.settledAt);
    }
    for (const auto& opened : story.adOpened)
        if (opened.line == static_cast<int>(line))
            shown.push_back(opened.at);
    const double top =
        static_cast<double>(std::max({requested.size(), shown.size(), fellBack.size()}));

    const double width = 470;
    const double height = 170;
    SvgCanvas canvas(width, height, std::string("Ads over time: ") + kAdLines[line]);
    canvas.Text(10, 14, kAdLines[line], "start", 12, "#222");
    TimePlot plot(canvas, 40, 22, width - 55, 110, story.endTime, top, colours::kAdsAreas[line]);
    plot.ValueAxis();
    // Requested is drawn wide beneath the others, which often step up with it.
    plot.Steps(Cumulative(requested), colours::kRequested, 5.0);
    plot.Steps(Cumulative(fellBack), colours::kFellBack);
    plot.Steps(Cumulative(shown), colours::kShown);
    if (requested.empty() && shown.empty())
        canvas.Text(plot.Left() + plot.Width() / 2, plot.Top() + 50, "none asked for", "middle", 11,
                    "#888");
    Legend(canvas, 40, height - 6,
           {{fmt::format("requested {}", requested.size()), colours::kRequested},
            {fmt::format("shown {}", shown.size()), colours::kShown},
            {fmt::format("fell back {}", fellBack.size()), colours::kFellBack}});
    return canvas.Finish();
}

std::string RewardsChart(const PlayStory& story) {
    double top = 10.0;
    for (const auto& point : story.coins)
        top = std::max(top, point.value);
    const double width = 960;
    const double height = 190;
    SvgCanvas canvas(width, height, "Coins, coin requests and rewards over time");
    TimePlot plot(canvas, 60, 20, width - 80, 130, story.endTime, top * 1.1, colours::kRewardsArea);
    plot.ValueAxis();
    std::vector<std::pair<double, double>> balance;
    for (const auto& point : story.coins)
        balance.push_back({point.at, point.value});
    // Built by hand because Steps starts its line at 0, while a balance first seen as 50 at 20 s
    // has to be drawn at 50 from the beginning.
    if (!balance.empty()) {
        // The balance as first seen holds from the start.
        std::vector<std::pair<double, double>> line{{plot.X(0.0), plot.Y(balance.front().second)}};
        double value = balance.front().second;
        for (const auto& [t, v] : balance) {
            line.push_back({plot.X(t), plot.Y(value)});
            value = v;
            line.push_back({plot.X(t), plot.Y(value)});
        }
        line.push_back({plot.X(story.endTime), plot.Y(value)});
        canvas.Polyline(line, colours::kCoins, 3.0);
    } else {
        canvas.Text(plot.Left() + plot.Width() / 2, plot.Top() + 40,
                    "the coin balance did not change", "middle", 11, "#888");
    }
    // Requests stand on the bottom edge and rewards sit near the top, both at fixed heights; only
    // their x carries data.
    for (double at : story.coinRequests)
        canvas.Rect(plot.X(at) - 2, plot.Bottom() - 14, 4, 14, colours::kRequested,
                    fmt::format("{:.2f} s: asks for 10 coins by rewarded video", at));
    for (double at : story.rewardsGranted)
        Triangle(canvas, plot.X(at), plot.Top() + 10, 6, colours::kReward,
                 fmt::format("{:.2f} s: reward granted", at));
    Legend(canvas, 60, height - 6,
           {{"coins", colours::kCoins},
            {fmt::format("coin requests {}", story.coinRequests.size()), colours::kRequested},
            {fmt::format("rewards granted {}", story.rewardsGranted.size()), colours::kReward}});
    return canvas.Finish();
}

std::string RevenueChart(const PlayStory& story) {
    std::map<std::string, std::vector<std::pair<double, double>>> totals;
    double top = 0.0;
    for (const auto& value : story.paid) {
        auto& series = totals[value.format];
        // Micros are millionths: 1250000 adds 1.25 to the format's running sum. Each point holds
        // the total so far, as Steps expects.
        const double sum =
            (series.empty() ? 0.0 : series.back().second) + static_cast<double>(value.micros) / 1e6;
        series.push_back({value.at, sum});
        top = std::max(top, sum);
    }
    // The totals sent share the axis, so they widen the range too; otherwise circles above it
    // would be held at the top edge.
    for (const auto& send : story.troasSends)
        top = std::max(top, send.value);
    const double width = 960;
    const double height = 190;
    SvgCanvas canvas(width, height, "Revenue accumulated per format");
    TimePlot plot(canvas, 70, 20, width - 90, 130, story.endTime, top > 0 ? top * 1.1 : 0.01,
                  colours::kRevenueArea);
    plot.ValueAxis();
    std::vector<std::pair<std::string, const char*>> legend;
    std::size_t index = 0;
    for (const auto& [format, series] : totals) {
        // The map is sorted by format, so a format's colour depends on which others are present;
        // beyond six the colours repeat.
        const char* colour = kSeriesColours[index++ % kSeriesColours.size()];
        plot.Steps(series, colour);
        legend.push_back({format, colour});
    }
    for (const auto& send : story.troasSends)
        canvas.Circle(plot.X(send.at), plot.Y(send.value), 4, colours::kMilestone,
                      fmt::format("{:.2f} s: paid_ad_impressions_new {} {} {}", send.at,
                                  send.format, send.value, send.currency));
    if (totals.empty())
        canvas.Text(plot.Left() + plot.Width() / 2, plot.Top() + 60, "no paid values in this trace",
                    "middle", 11, "#888");
    legend.push_back({"tROAS total sent", colours::kMilestone});
    Legend(canvas, 70, height - 6, legend);
    return canvas.Finish();
}

std::string AnalyticsChart(const PlayStory& story) {
    // One bin more than the full minutes: 150 s gives 3, and so does exactly 120 s, where an event
    // at the very end needs the third bin.
    const auto minutes = static_cast<std::size_t>(std::floor(story.endTime / 60.0)) + 1;
    std::vector<int> service(minutes, 0), engine(minutes, 0);
    auto bin = [&](std::vector<int>& bins, double at) {
        bins[std::min(minutes - 1, static_cast<std::size_t>(std::max(0.0, at) / 60.0))] += 1;
    };
    for (double at : story.serviceEvents)
        bin(service, at);
    for (double at : story.engineEvents)
        bin(engine, at);
    int top = 1;
    for (std::size_t i = 0; i < minutes; ++i)
        top = std::max(top, service[i] + engine[i]);

    const double width = 960;
    const double height = 210;
    SvgCanvas canvas(width, height, "Analytics events per minute, with the session milestones");
    // The axis runs to the end of the last bin, not of the play, so that the last bar gets its
    // full width: a play of 150 s is drawn on 180.
    const double end = static_cast<double>(minutes) * 60.0;
    TimePlot plot(canvas, 50, 30, width - 70, 140, end, top * 1.15, colours::kAnalyticsArea);
    plot.ValueAxis();
    for (std::size_t i = 0; i < minutes; ++i) {
        const double x = plot.X(static_cast<double>(i) * 60.0) + 3;
        const double w = plot.X(60.0) - plot.X(0.0) - 6;
        const std::string title =
            fmt::format("minute {}: {} service, {} engine events", i + 1, service[i], engine[i]);
        // Service events stand on the axis with engine events on top: 4 and 3 fill 0 to 4 and 4 to
        // 7. This is why `top` is taken from the sum of both.
        canvas.Rect(x, plot.Y(service[i]), w, plot.Bottom() - plot.Y(service[i]),
                    colours::kServiceEvents, title);
        canvas.Rect(x, plot.Y(service[i] + engine[i]), w,
                    plot.Y(service[i]) - plot.Y(service[i] + engine[i]), colours::kEngineEvents,
                    title);
    }
    for (const auto& milestone : story.milestones) {
        // Markers sit above the plot, in the room left by starting it at 30, and use its time axis
        // but not its values.
        canvas.Line(plot.X(milestone.at), plot.Top() - 8, plot.X(milestone.at), plot.Top(),
                    colours::kMilestone, 1.5);
        canvas.Circle(plot.X(milestone.at), plot.Top() - 10, 3, colours::kMilestone,
                      fmt::format("{:.2f} s: {}", milestone.at, milestone.text));
    }
    Legend(
        canvas, 50, height - 6,
        {{fmt::format("analytics service {}", story.serviceEvents.size()), colours::kServiceEvents},
         {fmt::format("engine facility {}", story.engineEvents.size()), colours::kEngineEvents},
         {"milestone", colours::kMilestone}});
    return canvas.Finish();
}

}  // namespace app::report
