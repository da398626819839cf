/*
 * Turns a trace into a PlayStory in one forward pass, then answers totals from what was gathered.
 * ReadStory hands each record to a StoryReader, which sends it by kind to a handler that adds to
 * the story. Some facts span several records, so the reader carries state between them: the
 * vehicle and document checks awaiting a decision, the request whose reason is being looked for,
 * and the revenue send whose format is not yet known. Records must therefore come in the order
 * they were written. The const methods of PlayStory recompute their answers at each call.
 */
#include "app/report/play_story.hpp"

#include <algorithm>
#include <charconv>
#include <regex>

namespace app::report {

namespace {

constexpr std::string_view kTroasPrefix = "tROAS";

// The game's type names here and the SDK's format names in AdLineOfFormat lead to the same indices
// into kAdLines, so requests and openings can be set against each other. -1 marks an unknown name
// and must be tested for before indexing.
int AdLineOfType(const std::string& type) {
    if (type == "STATIC" || type == "INTERSTITIAL")
        return 0;
    if (type == "REWARDED")
        return 1;
    if (type == "REWARDED_INTERSTITIAL")
        return 2;
    if (type == "OPEN_AD")
        return 3;
    return -1;
}

int AdLineOfFormat(const std::string& format) {
    if (format == "interstitial")
        return 0;
    if (format == "rewarded")
        return 1;
    if (format == "rewarded_interstitial")
        return 2;
    if (format == "app_open")
        return 3;
    return -1;
}

std::optional<double> Number(const std::string& text) {
    double value = 0.0;
    const char* begin = text.data();
    while (begin < text.data() + text.size() && *begin == ' ')
        ++begin;
    const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    if (ec != std::errc() || end == begin)
        return std::nullopt;
    return value;
}

// A whole number from text the trace holds; 0 when it is none or out of range.
int Whole(const std::string& text) {
    // from_chars leaves the value alone on failure, so the 0 set here comes back; digits followed
    // by other text still count.
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The game's milestones of a session, among its analytics events.
bool IsMilestone(const std::string& name) {
    static const std::regex pattern(
        "^(GameplayStart|Game_Started|Game_Version|User_Started_Playing_Gameplay|"
        "All_Vehicles_Deactivated|Day_\\d+_Training_Complete|Contraband_Day_\\d+_Start|"
        "Session_.*|Cutscene_.*|Skipping_Start_CutScene|Day1_First_Announcement_Start|"
        "Prisoners_Transferred_.*|Reached_.*)$");
    return std::regex_match(name, pattern);
}

// Reads the records in order; the state of what is under way lives here.
class StoryReader {
  public:
    explicit StoryReader(PlayStory& story) : story_(story) {}

    void Read(const TraceRecord& r) {
        story_.records += 1;
        // The latest time wins, not the last record's, so a record out of order cannot shorten the
        // play.
        story_.endTime = std::max(story_.endTime, r.rt);
        // Collecting lasts through the log and ad records of the request's own frame. It is ended
        // before the dispatch, so that a new request in this same record can start it again.
        if (collecting_ && (r.frame != collectFrame_ || (r.kind != "log" && r.kind != "ad")))
            collecting_ = false;
        if (r.kind == "narrative")
            Narrative(r);
        else if (r.kind == "analytics")
            Analytics(r);
        else if (r.kind == "log")
            Log(r);
        else if (r.kind == "ad")
            Ad(r);
        else if (r.kind == "settings")
            Setting(r);
        else if (r.kind == "scene")
            story_.milestones.push_back({r.rt, "Scene \"" + r.Text("name") + "\""});
        else if (r.kind == "summary")
            story_.summary = r.fields;
    }

  private:
    void Narrative(const TraceRecord& r) {
        // The day begins with or without the number of days in the game.
        static const std::regex dayBegins("^Day (\\d+)(?: of (\\d+))? begins");
        static const std::regex dayCompleted("^Day (\\d+) completed");
        static const std::regex drives("^Drives the police van to the labour camp with (\\d+)");
        static const std::regex handsOver("^Hands (\\d+) prisoners? over");
        static const std::regex asked("^Ad asked for: (\\S+)");
        static const std::regex outcome("^Ad (\\S+) (shown|fell back)");
        // The balance as the coin label shows it ("Coins $140"), or as an older play said it.
        static const std::regex coins("^(?:Coins: |The coin label reads \"[^$\"]*\\$)(-?\\d+)");
        const std::string text = r.Text("text");
        story_.narrative.push_back({r.rt, text});
        std::smatch m;
        // The sentences are tried in turn and the first that fits takes the record; the text is
        // already kept in `narrative` either way.
        if (std::regex_search(text, m, dayBegins)) {
            story_.days.push_back({Whole(m[1]), r.rt, std::nullopt});
            if (m[2].matched)
                story_.daysInGame = Whole(m[2]);
            story_.milestones.push_back({r.rt, text});
        } else if (std::regex_search(text, m, dayCompleted)) {
            const int number = Whole(m[1]);
            // A completed day keeps its first time when the sentence comes again.
            for (auto& day : story_.days)
                if (day.number == number && !day.completed)
                    day.completed = r.rt;
            story_.milestones.push_back({r.rt, text});
        } else if (text.starts_with("Arrests ")) {
            story_.arrests.push_back({r.rt, text});
        } else if (std::regex_search(text, m, drives)) {
            story_.vanTrips.push_back({r.rt, std::nullopt, Whole(m[1])});
        } else if (std::regex_search(text, m, handsOver)) {
            // A handover with no trip under way still needs an entry, so one is made that departs
            // and arrives at the same time. Otherwise the last trip is closed, and the number
            // handed over replaces the number it set out with.
            if (story_.vanTrips.empty() || story_.vanTrips.back().arrives)
                story_.vanTrips.push_back({r.rt, std::nullopt, 0});
            story_.vanTrips.back().arrives = r.rt;
            story_.vanTrips.back().prisoners = Whole(m[1]);
        } else if (std::regex_search(text, m, asked)) {
            AdRequest request;
            request.at = r.rt;
            request.type = m[1];
            request.line = AdLineOfType(request.type);
            story_.adRequests.push_back(std::move(request));
            collecting_ = true;
            collectFrame_ = r.frame;
        } else if (std::regex_search(text, m, outcome)) {
            // The outcome names only the type, so it goes to the oldest request of that type still
            // open: of two open REWARDED requests the first is settled and the second waits for
            // the next outcome. A shown ad drops the reason gathered so far; a fallback keeps it
            // and gets the general one only if none was found.
            for (auto& request : story_.adRequests)
                if (!request.shown && request.type == m[1].str()) {
                    request.shown = m[2] == "shown";
                    request.settledAt = r.rt;
                    if (*request.shown)
                        request.reason.clear();
                    else if (request.reason.empty())
                        request.reason = "no ad opened in time";
                    break;
                }
        } else if (std::regex_search(text, m, coins)) {
            story_.coins.push_back({r.rt, static_cast<double>(Whole(m[1]))});
        } else if (text.starts_with("Every day is played") || text == "The game asked to quit") {
            story_.milestones.push_back({r.rt, text});
        }
    }

    void Analytics(const TraceRecord& r) {
        const std::string name = r.Text("name");
        const bool engine = r.Text("channel") == "engine";
        (engine ? story_.engineEvents : story_.serviceEvents).push_back(r.rt);
        // Events of the engine channel never count as decisions, coin requests, rewards or revenue
        // sends; milestones are taken from either channel.
        if (!engine) {
            if (name == "Accepted_Car_Documents" || name == "Rejected_Car_Documents")
                Decide(r.rt, name == "Accepted_Car_Documents");
            else if (name == "Reward_Coins_Click")
                story_.coinRequests.push_back(r.rt);
            else if (name == "Watch_Rewarded_Video_For_10Coins_Successful")
                story_.rewardsGranted.push_back(r.rt);
            else if (name == "paid_ad_impressions_new")
                PaidSent(r);
        }
        if (IsMilestone(name))
            story_.milestones.push_back({r.rt, name});
    }

    // Judges the checks Log gathered since the vehicle came up. With three checks of which one
    // mismatched, papersAgree is false, and turning the vehicle back makes Correct() true. With no
    // check seen papersAgree stays empty and the decision is not judged. The checks are cleared at
    // the end so that the next vehicle does not inherit them.
    void Decide(double at, bool accepted) {
        Decision d;
        d.at = at;
        d.day = story_.days.empty() ? 0 : story_.days.back().number;
        d.vehicle = vehicle_;
        d.accepted = accepted;
        if (checks_ > 0)
            d.papersAgree = mismatch_.empty();
        d.mismatch = mismatch_;
        story_.decisions.push_back(std::move(d));
        checks_ = 0;
        mismatch_.clear();
    }

    void Log(const TraceRecord& r) {
        static const std::regex waits("/Vehicle(\\d+)/[^']*' waits at the checkpoint");
        const std::string level = r.Text("level");
        const std::string text = r.Text("text");
        if (level == "warning" || level == "error")
            story_.problems.push_back({r.rt, r.line, level, text});
        std::smatch m;
        if (text.starts_with("Document check: ")) {
            checks_ += 1;
            // Only the first mismatch is kept; 16 is the length of "Document check: ".
            if (text.ends_with("Mismatch!") && mismatch_.empty())
                mismatch_ = text.substr(16);
        } else if (text.ends_with("waits at the checkpoint") && std::regex_search(text, m, waits)) {
            // A new vehicle also drops checks left over from one that got no decision.
            vehicle_ = Whole(m[1]);
            checks_ = 0;
            mismatch_.clear();
        }
        // The controller's own lines right after a request tell why it fell back, warnings first.
        if (collecting_ && !story_.adRequests.empty()) {
            auto& reason = story_.adRequests.back().reason;
            const bool serious = level == "warning" || level == "error";
            if (reason.empty() || (serious && !reasonSerious_)) {
                reason = text;
                reasonSerious_ = serious;
            }
        }
    }

    void Ad(const TraceRecord& r) {
        const std::string call = r.Text("call");
        const std::string format = r.Text("format");
        const int line = AdLineOfFormat(format);
        // Openings of an unknown format are left out because AdLineTotals indexes by this line
        // without a test; rewards are kept even with -1.
        if (call == "opened" && line >= 0)
            story_.adOpened.push_back({r.rt, line, format});
        else if (call == "reward")
            story_.adRewards.push_back({r.rt, line, format});
        else if (call == "paid") {
            PaidValue value;
            value.at = r.rt;
            value.format = format;
            const std::string result = r.Text("result");
            // Splits at spaces: "1250 USD x" gives 1250 and USD. With no second space the length
            // passed is huge and substr stops at the end of the text; with no space at all the
            // currency stays empty.
            const auto space = result.find(' ');
            value.micros = static_cast<long long>(Number(result.substr(0, space)).value_or(0.0));
            if (space != std::string::npos)
                value.currency = result.substr(space + 1, result.find(' ', space + 1) - space - 1);
            story_.paid.push_back(std::move(value));
        } else if (call == "failed" || call == "show-failed") {
            // The SDK's own word is the best reason for the requests of its format still open.
            for (auto& request : story_.adRequests)
                if (!request.shown && request.line == line && line >= 0)
                    request.reason = "ad SDK: " + r.Text("result");
        }
    }

    void PaidSent(const TraceRecord& r) {
        TroasSend send;
        send.at = r.rt;
        const auto params = r.fields.value("params", nlohmann::json::object());
        if (params.contains("value") && params["value"].is_number())
            send.value = params["value"].get<double>();
        if (params.contains("currency") && params["currency"].is_string())
            send.currency = params["currency"].get<std::string>();
        if (params.contains("network") && params["network"].is_string())
            send.network = params["network"].get<std::string>();
        story_.troasSends.push_back(std::move(send));
        // Kept as an index, since a later push_back may move the vector's elements. Setting uses
        // it to fill in the format.
        unattributedSend_ = story_.troasSends.size() - 1;
    }

    void Setting(const TraceRecord& r) {
        const std::string key = r.Text("key");
        const auto value = r.fields.find("value");
        const std::string text =
            value != r.fields.end() && value->is_string() ? value->get<std::string>() : "";
        if (key.starts_with(kTroasPrefix)) {
            // What follows the prefix is the format: the key tROASREWARDED stores its points under
            // REWARDED.
            const std::string format = key.substr(kTroasPrefix.size());
            const double total = Number(text).value_or(0.0);
            story_.troas[format].push_back({r.rt, total});
            // A sent total is followed by its format's store going back to 0.
            if (unattributedSend_ && total == 0.0) {
                // The first zero after a send claims it; the reset keeps later zeros from renaming
                // it.
                story_.troasSends[*unattributedSend_].format = format;
                unattributedSend_.reset();
            }
        } else if (key == "Coins") {
            if (auto coins = Number(text))
                story_.coins.push_back({r.rt, *coins});
        }
    }

    PlayStory& story_;
    int vehicle_ = 0;
    int checks_ = 0;
    std::string mismatch_;
    bool collecting_ = false;
    bool reasonSerious_ = false;
    std::int64_t collectFrame_ = 0;
    std::optional<std::size_t> unattributedSend_;
};

}  // namespace

std::array<AdTotals, kAdLines.size()> PlayStory::AdLineTotals() const {
    std::array<AdTotals, kAdLines.size()> totals{};
    for (const auto& request : adRequests)
        if (request.line >= 0)
            totals[static_cast<std::size_t>(request.line)].requested += 1;
    for (const auto& opened : adOpened)
        totals[static_cast<std::size_t>(opened.line)].shown += 1;
    // As the summary counts: what was asked for and not shown.
    for (auto& line : totals)
        line.fellBack = std::max(0, line.requested - line.shown);
    // Rewarded interstitials shown beyond their own requests served rewarded requests.
    const int servedInstead = std::max(0, totals[2].shown - totals[2].requested);
    // With 5 rewarded requests and 2 shown, and rewarded interstitials at 1 requested and 3 shown,
    // 2 served instead, so 1 fell back.
    totals[1].fellBack = std::max(0, totals[1].requested - totals[1].shown - servedInstead);
    return totals;
}

int PlayStory::Accepted() const {
    return static_cast<int>(std::count_if(decisions.begin(), decisions.end(),
                                          [](const auto& d) { return d.accepted; }));
}

int PlayStory::Rejected() const {
    return static_cast<int>(decisions.size()) - Accepted();
}

// A trip still under way when the trace ends adds nothing, even though its number is known from
// the departure.
int PlayStory::Prisoners() const {
    int total = 0;
    for (const auto& trip : vanTrips)
        if (trip.arrives)
            total += trip.prisoners;
    return total;
}

std::size_t PlayStory::Count(const std::string& level) const {
    return static_cast<std::size_t>(std::count_if(problems.begin(), problems.end(),
                                                  [&](const auto& p) { return p.level == level; }));
}

PlayStory ReadStory(const TraceFile& trace) {
    PlayStory story;
    StoryReader reader(story);
    for (const auto& record : trace.records)
        reader.Read(record);
    return story;
}

}  // namespace app::report
