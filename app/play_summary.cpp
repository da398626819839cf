/*
 * Collects the figures of a play and renders them as a table or as JSON. While the play runs, a
 * log sink counts events by matching the wording of the information lines, so a reworded message
 * silently stops its counter. Afterwards Gather merges those counts with the autoplayer's result,
 * the watch's judgement and the state of the engine's systems into one plain struct. Both
 * renderings go through PrintPlayed, which keeps the trace's lines identical to the printed ones.
 */
#include "app/play_summary.hpp"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <variant>

#include <fmt/format.h>

#include "ads/ad_controller.hpp"
#include "app/app.hpp"
#include "content/day_events.hpp"
#include "game/inspection/notebook_script.hpp"
#include "game/session/day_manager.hpp"
#include "game/session/saved_coin_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/ad_sdk.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/engine_analytics.hpp"
#include "platform/services/remote_config_service.hpp"

namespace app {

namespace {

// The number after `prefix` at the start of `text`, or 0.
int AmountAfter(std::string_view text, std::string_view prefix) {
    if (!text.starts_with(prefix))
        return 0;
    text.remove_prefix(prefix.size());
    int amount = 0;
    // Parsing stops at the first character that is not a digit, so "GiveCash: 10 coins" yields 10.
    // When no number follows, or it does not fit an int, from_chars leaves the amount at its
    // initial 0. A leading minus is accepted; a leading space or plus is not.
    std::from_chars(text.data(), text.data() + text.size(), amount);
    return amount;
}

}  // namespace

// The tally is shared between the log and the caller, so its counts stay readable for as long as
// the caller holds the pointer. It starts from zero and sees only lines written after this call.
std::shared_ptr<PlayTally> PlayTally::Attach(platform::Engine& engine) {
    auto tally = std::make_shared<PlayTally>();
    engine.GetLog().AddSink(tally);
    return tally;
}

// The tests are separate ifs, not a chain, and a line that matches none of them changes nothing.
// The counters are atomic one by one, not as a group: a reader on another thread may see a total
// raised before the figure that belongs to it.
void PlayTally::Write(platform::LogLevel level, std::string_view text) {
    if (level != platform::LogLevel::Info)
        return;
    // A line without the prefix adds 0, so both sums can be updated without a test.
    paid_ += AmountAfter(text, "GiveCash: ");
    fined_ += AmountAfter(text, "TakeCash: ");
    if (text.starts_with("ShopManager: weapon "))
        ++weapons_;
    // The opening word alone is not enough: other lines may begin with "Tyre ", and only those
    // that also tell of a burst are counted.
    if (text.starts_with("Tyre ") && text.find(" bursts") != std::string_view::npos)
        ++tyres_;
    if (text.starts_with("DestructibleBarrier of ") &&
        text.find(" breaks ") != std::string_view::npos)
        ++barriers_;
    // One line feeds two counters. A parking line containing "reached 12 " adds one delivery and
    // 12 waypoints; without "reached " the delivery still counts and the waypoints stay as they
    // were.
    if (text.starts_with("The delivery car parks")) {
        ++deliveries_;
        if (const auto at = text.find("reached "); at != std::string_view::npos)
            trafficWaypoints_ += AmountAfter(text.substr(at), "reached ");
    }
    if (text.starts_with("The booth door swings open") ||
        text.starts_with("The office door swings open"))
        ++doorSwings_;
    // Only the line that closes the chain counts, so the steps reported along the way do not
    // inflate the number of checks.
    if (text.starts_with("Guided check: ") && text.ends_with("the chain is done"))
        ++guidedChecks_;
    if (text.starts_with("The officer walks into the armoury"))
        ++armouryVisits_;
    if (text.starts_with("DayNightCycle: night falls"))
        ++nightfalls_;
    if (text.starts_with("InternetCheck: no internet;"))
        ++connectivityDialogs_;
    if (text.starts_with("CarReset: '"))
        ++vanResets_;
    if (text.starts_with("Cross promotion: store page opened for ")) {
        ++storePages_;
        // Nested in the store page test, so the widget count is a part of the total and not an
        // addition to it.
        if (text.ends_with("widget"))
            ++storePagesFromWidgets_;
    }
}

// Must run while the app and its engine are still alive, since it reads their systems directly. A
// system that is absent leaves its fields at the defaults, so a smaller setup still yields a
// complete summary, with zeros in those places.
PlaySummary PlaySummary::Gather(App& app, const AutoplayResult& result, const PlayWatch& watch,
                                const PlayTally* tally) {
    auto& engine = app.GetEngine();
    const auto& requested = watch.Requested();
    PlaySummary s;
    s.judgement = watch.Judgement();
    s.stuckSteps = result.stuckSteps;
    s.daysPlayed = result.daysPlayed;
    s.arrests = result.arrests;
    s.prisonersTransferred = result.prisonersTransferred;
    s.coinRequests = result.coinRequests;
    s.cutScenesWatched = result.cutScenesWatched;
    s.cutSceneSkips = result.cutSceneSkips;
    s.announcements = result.announcements;
    s.wavesDrivenOff = result.wavesDrivenOff;
    s.attacksHeld = result.attacksHeld;
    s.guideBookReadings = result.guideBookReadings;
    s.luggageInspected = result.luggageInspected;
    s.lunchesEaten = result.lunchesEaten;
    // The separator is chosen by whether text has been gathered yet, which gives "a 2, b 1" with
    // no comma at either end. An absent notebook and one without items both leave the string
    // empty, and the table prints "empty" for it.
    if (const auto* notebook = game::NotebookScript::Registered(engine))
        for (const auto& [name, count] : notebook->Items())
            s.notebook += fmt::format("{}{} {}", s.notebook.empty() ? "" : ", ", name, count);
    if (auto* manager = game::DayManager::instance.Get())
        s.days = static_cast<int>(manager->levels.size());

    if (auto* cloud = engine.GetSystem<platform::AnalyticsService>()) {
        // Events are recognised by their exact reported names, or by a prefix where the name
        // carries a varying tail. Renaming an event in the game therefore needs the same change
        // here.
        for (const auto& event : cloud->Events()) {
            if (event.name == "Accepted_Car_Documents")
                ++s.accepted;
            if (event.name == "Rejected_Car_Documents")
                ++s.rejected;
            if (event.name == "Watch_Rewarded_Video_For_10Coins_Successful")
                ++s.rewardsGranted;
            if (event.name == "Picked_Up_Guide_Book")
                ++s.guideBookOpened;
            if (event.name == "Guide_Book_Closed")
                ++s.guideBookClosed;
            if (event.name.starts_with("Showing_Ad_After___"))
                ++s.timedAds;
            if (event.name.starts_with("Session_")) {
                ++s.sessionMilestones;
                // Overwritten at each match, so the last milestone in the order of the event list
                // remains.
                s.lastSessionMilestone = event.name;
            }
            if (event.name == "Ads_Analysis")
                for (const auto& param : event.params) {
                    // A parameter can hold other types than a string; get_if then gives null and
                    // the two tests below add 0. The parameter's own name is not looked at, only
                    // its value.
                    const auto* value = std::get_if<std::string>(&param.value);
                    s.promotionsInterstitial += value && *value == "CP_INTERSTITIAL" ? 1 : 0;
                    s.promotionsRewarded += value && *value == "CP_REWARD" ? 1 : 0;
                }
        }
        s.analyticsEvents += cloud->EventCount();
    }
    // Added to the count of the first service, so the printed figure is the sum over both.
    if (auto* facility = engine.GetSystem<platform::EngineAnalytics>())
        s.analyticsEvents += facility->EventCount();

    // By AdType: static and interstitial ads are both interstitials to the SDK, so they share a
    // line; the others have one each.
    const auto* sdk = engine.GetSystem<platform::AdSdk>();
    // Without an ad SDK nothing counts as opened, and every request then shows up as fallen back.
    auto opened = [sdk](platform::AdFormat format) { return sdk ? sdk->Counts(format).opened : 0; };
    // The indexes into requested are AdType values, so the order of these lines depends on that
    // enum. The last member, fellBack, is filled in below once all four lines exist.
    s.ads[0] = {"static + interstitial", requested[0] + requested[1],
                opened(platform::AdFormat::Interstitial), 0};
    s.ads[1] = {"rewarded", requested[2], opened(platform::AdFormat::Rewarded), 0};
    s.ads[2] = {"rewarded interstitial", requested[3],
                opened(platform::AdFormat::RewardedInterstitial), 0};
    s.ads[3] = {"app-open", requested[4], opened(platform::AdFormat::AppOpen), 0};
    // Clamped at 0 because a format can be shown more often than it was requested.
    for (auto& line : s.ads)
        line.fellBack = std::max(0, line.requested - line.shown);
    // An offer of a rewarded video loads both rewarded formats: the rewarded interstitials shown
    // beyond their own requests served rewarded requests, which did not fall back.
    const int servedInstead = std::max(0, s.ads[2].shown - s.ads[2].requested);
    // Replaces the loop's value for this line, so it has to come after the loop. With 5 rewarded
    // requests and 3 shown, and 1 rewarded interstitial request and 2 shown, one was served
    // instead: 5 - 3 - 1 leaves 1 fallen back, not 2.
    s.ads[1].fellBack = std::max(0, s.ads[1].requested - s.ads[1].shown - servedInstead);

    // Without a controller or a finished report the field keeps its default text, "not fetched".
    if (const auto* controller = ads::LiveAdController(); controller && controller->lastFetchReport)
        s.remoteConfig = controller->lastFetchReport->outcome;
    // Counts whatever remote values read as true through AsBool, with no list of which names are
    // meant to be switches.
    if (const auto* remote = engine.GetSystem<platform::RemoteConfigService>())
        for (const auto& [name, value] : remote->AllValues())
            if (value.AsBool())
                ++s.switchesOn;

    const auto& banners = watch.Banners();
    s.banners = {BannerLine{"standard", banners[0]}, BannerLine{"adaptive", banners[1]},
                 BannerLine{"native", banners[2]}};

    s.coins = game::SavedCoinManager::coins;
    // Without a tally these fields stay 0, and the table cannot tell that from a play in which
    // nothing of the kind happened.
    if (tally) {
        s.coinsPaid = tally->CoinsPaid();
        s.coinsFined = tally->CoinsFined();
        s.weaponsTaken = tally->WeaponsTaken();
        s.tyresBurst = tally->TyresBurst();
        s.barriersBroken = tally->BarriersBroken();
        s.trafficWaypoints = tally->TrafficWaypoints();
        s.deliveriesParked = tally->DeliveriesParked();
        s.doorSwings = tally->DoorSwings();
        s.guidedChecks = tally->GuidedChecks();
        s.armouryVisits = tally->ArmouryVisits();
        s.nightfalls = tally->Nightfalls();
        s.connectivityDialogs = tally->ConnectivityDialogs();
        s.vanResets = tally->VanResets();
        s.storePagesOpened = tally->StorePagesOpened();
        s.storePagesFromWidgets = tally->StorePagesFromWidgets();
    }
    s.contrabandFound = result.contrabandFound;
    s.carDrives = result.carDrives;
    s.promotionsClosed = result.promotionsClosed;
    s.countDownsWaited = result.countDownsWaited;
    s.warnings = engine.GetLog().Count(platform::LogLevel::Warning);
    s.errors = engine.GetLog().Count(platform::LogLevel::Error);
    s.faults = engine.FaultCount();
    // Taken once, so the virtual and the real time come from the same moment and their ratio is
    // consistent.
    const auto summary = app.GetSummary();
    s.virtualSeconds = summary.virtualSeconds;
    s.realSeconds = summary.realSeconds;
    return s;
}

void PlaySummary::Print(std::ostream& out) const {
    PrintPlayed(out);
    out << fmt::format("  real seconds         {:.2f}\n", realSeconds);
    // 600 virtual seconds in 4 real ones print as "150x". A real time of 0 prints "0x" instead of
    // dividing by zero.
    out << fmt::format("  speed-up             {:.0f}x\n",
                       realSeconds > 0.0 ? virtualSeconds / realSeconds : 0.0);
}

// Leaves out the real time and the speed-up, so that these do not make the traces of two equal
// plays differ.
nlohmann::json PlaySummary::TraceFields() const {
    std::stringstream printed;
    PrintPlayed(printed);
    nlohmann::json lines = nlohmann::json::array();
    // getline drops the line breaks, and the break at the very end of the text produces no empty
    // last entry.
    for (std::string line; std::getline(printed, line);)
        lines.push_back(line);
    nlohmann::json adLines = nlohmann::json::array();
    for (const auto& line : ads)
        adLines.push_back({{"format", line.format},
                           {"requested", line.requested},
                           {"shown", line.shown},
                           {"fellBack", line.fellBack}});
    // nlohmann/json turns a braced list into an object only if every element is a pair that starts
    // with a string. One entry of another shape would make the whole record an array.
    return {{"lines", std::move(lines)},
            {"daysPlayed", daysPlayed},
            {"days", days},
            {"accepted", accepted},
            {"rejected", rejected},
            {"ads", std::move(adLines)},
            {"arrests", arrests},
            {"prisonersTransferred", prisonersTransferred},
            {"coinRequests", coinRequests},
            {"cutScenesWatched", cutScenesWatched},
            {"cutSceneSkips", cutSceneSkips},
            {"announcements", announcements},
            {"wavesDrivenOff", wavesDrivenOff},
            {"attacksHeld", attacksHeld},
            {"rewardsGranted", rewardsGranted},
            {"tyresBurst", tyresBurst},
            {"contrabandFound", contrabandFound},
            {"barriersBroken", barriersBroken},
            {"carDrives", carDrives},
            {"coins", coins},
            {"analyticsEvents", analyticsEvents},
            {"warnings", warnings},
            {"errors", errors},
            {"faults", faults},
            {"virtualSeconds", virtualSeconds},
            {"promotions",
             {{"interstitial", promotionsInterstitial},
              {"rewarded", promotionsRewarded},
              {"closed", promotionsClosed},
              {"storePagesOpened", storePagesOpened}}}};
}

void PlaySummary::PrintPlayed(std::ostream& out) const {
    out << "Summary of the play\n";
    out << fmt::format("  days played          {} of {}\n", daysPlayed, days);
    // The total is derived from the accepted and rejected events that were reported, whereas the
    // decisions below come from the watch's own button listeners. The two lines are counted
    // independently.
    out << fmt::format("  vehicles processed   {} ({} accepted, {} rejected)\n",
                       accepted + rejected, accepted, rejected);
    out << fmt::format("  decisions            {} ({} correct, {} wrong)\n", judgement.decisions,
                       judgement.correct, judgement.wrong);
    out << fmt::format("  travellers           {} ({} decided on papers that do not match)\n",
                       judgement.travellers.size(), judgement.mismatches);
    out << fmt::format("  stuck steps          {}\n", stuckSteps);
    // The heading is indented by 2 with a column of 24, the rows by 4 with a column of 22. Both
    // reach 26 characters, so the numbers line up; change the widths together.
    out << fmt::format("  {:<24} {:>9} {:>6} {:>10}\n", "ads", "requested", "shown", "fell back");
    for (const auto& line : ads)
        out << fmt::format("    {:<22} {:>9} {:>6} {:>10}\n", line.format, line.requested,
                           line.shown, line.fellBack);
    out << fmt::format("  remote configuration {}, {} switch{} on\n", remoteConfig, switchesOn,
                       switchesOn == 1 ? "" : "es");
    out << fmt::format("  timed ads asked for  {}\n", timedAds);
    out << fmt::format("  session milestones   {}{}\n", sessionMilestones,
                       sessionMilestones > 0 ? " (last " + lastSessionMilestone + ")" : "");
    out << fmt::format("  {:<24} {:>9} {:>6} {:>10}\n", "banners", "requested", "shown", "hidden");
    for (const auto& line : banners)
        out << fmt::format("    {:<22} {:>9} {:>6} {:>10}\n", line.kind, line.counts.requested,
                           line.counts.shown, line.counts.hidden);
    out << fmt::format("  arrests              {} ({} taken to the labour camp)\n", arrests,
                       prisonersTransferred);
    out << fmt::format("  coins asked for      {} time{}\n", coinRequests,
                       coinRequests == 1 ? "" : "s");
    out << fmt::format(
        "  story                cut scenes {} watched, {} skip taps; announcements {}; raider "
        "waves driven off {}; attacks held {}\n",
        cutScenesWatched, cutSceneSkips, announcements, wavesDrivenOff, attacksHeld);
    out << fmt::format("  rewards granted      {}\n", rewardsGranted);
    out << fmt::format("  coins paid, fined    +{}, -{} (cash buttons)\n", coinsPaid, coinsFined);
    out << fmt::format("  weapons taken        {} (Vlad's shop)\n", weaponsTaken);
    out << fmt::format("  tyres burst          {} ({} with contraband found)\n", tyresBurst,
                       contrabandFound);
    out << fmt::format("  barriers broken      {} ({} drive{} in his own car)\n", barriersBroken,
                       carDrives, carDrives == 1 ? "" : "s");
    out << fmt::format(
        "  traffic              {} waypoints reached on the loops, {} deliveries "
        "parked\n",
        trafficWaypoints, deliveriesParked);
    out << fmt::format("  doors swung open     {} (booth and office, for the supply carts)\n",
                       doorSwings);
    out << fmt::format("  guided checks        {} (the papers of the first day)\n", guidedChecks);
    // The constant counts days from 0, so 1 is added to print the day as the player knows it.
    out << fmt::format("  armoury visits       {} (every weapon, on day {})\n", armouryVisits,
                       content::kArmouryDay + 1);
    out << fmt::format(
        "  scene events         nightfalls {}, connectivity dialogs {}, van resets {}\n",
        nightfalls, connectivityDialogs, vanResets);
    // The readings come from the autoplayer, the opened and closed figures from analytics events,
    // so a difference between them shows where a reading went unreported.
    out << fmt::format("  guide book           read {} time{} ({} opened, {} closed)\n",
                       guideBookReadings, guideBookReadings == 1 ? "" : "s", guideBookOpened,
                       guideBookClosed);
    out << fmt::format("  notebook             {} ({} bag{} inspected, {} lunch{} eaten)\n",
                       notebook.empty() ? "empty" : notebook, luggageInspected,
                       luggageInspected == 1 ? "" : "s", lunchesEaten,
                       lunchesEaten == 1 ? "" : "es");
    out << fmt::format(
        "  house promotions     {} shown ({} for interstitial ads, {} for rewarded ads), {} "
        "closed ({} after the reward count-down)\n",
        promotionsInterstitial + promotionsRewarded, promotionsInterstitial, promotionsRewarded,
        promotionsClosed, countDownsWaited);
    out << fmt::format("  store pages opened   {} ({} from the menu's promotions)\n",
                       storePagesOpened, storePagesFromWidgets);
    out << fmt::format("  coins                {}\n", coins);
    out << fmt::format("  analytics events     {}\n", analyticsEvents);
    out << fmt::format("  warnings, errors     {}, {} ({} engine faults)\n", warnings, errors,
                       faults);
    out << fmt::format("  virtual seconds      {:.2f}\n", virtualSeconds);
}

}  // namespace app
