// The autoplayer's part of the story: what a player does when the story asks something of him,
// and what he reads of it on screen.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/autoplay/autoplayer.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene_object.hpp"

namespace app {

namespace {

constexpr const char* kOpening = "OpeningCutScene";
constexpr const char* kOpeningCaption = "OpeningCutScene/Canvas/Strip/Caption";
constexpr const char* kSkip = "OpeningCutScene/Canvas/Skip";
constexpr const char* kTouchControls = "TouchControls";
// How often the opening cut scene is skipped with its control rather than watched.
constexpr double kSkipChance = 0.5;

std::string InDay(int day, const std::string& rest) {
    return fmt::format("Days/Day{}/Story/{}", day, rest);
}

// The story's texts as a player reads them, each with the words the narrative puts before it.
struct StoryText {
    const char* path;  // below Days/DayN/Story
    const char* said;
};
constexpr StoryText kStoryTexts[] = {
    {"OfficeGuidance/Objectives/Frame/Announcement", "The loudspeaker"},
    {"OfficeGuidance/Objectives/Frame/Text", "Objective"},
    {"StorageCanvas/StoragePanel/Text", "The storage"},
    {"StorageCanvas/AttackPanel/Text", "Alarm at the storage"},
    {"AttackCanvas/Radio", "The radio"},
    {"AttackCanvas/EnemyPanel/Text", "Alarm"},
    {"AttackCanvas/WinPanel/Text", "Won"},
    {"AttackCanvas/DayEndAnnouncement", "Announcement"},
};

}  // namespace

void Autoplayer::WatchStory() {
    // Every story text comes up with an object shown: between changes of what shows there is
    // nothing new to read.
    const std::uint64_t version = GetEngine().StructureVersion();
    if (version == storyReadAt_)
        return;
    storyReadAt_ = version;
    const int day = DayShowing();
    std::vector<std::string> shown;
    if (day > 0)
        for (const StoryText& story : kStoryTexts) {
            const std::string text = TextOf(InDay(day, story.path));
            if (text.empty())
                continue;
            std::string line = fmt::format("{}: \"{}\"", story.said, text);
            if (std::find(storyShown_.begin(), storyShown_.end(), line) == storyShown_.end())
                Narrate(line);
            shown.push_back(std::move(line));
        }
    const bool objectivesWereShown =
        std::find(storyShown_.begin(), storyShown_.end(), "objectives") != storyShown_.end();
    const bool objectivesShown = day > 0 && Shown(InDay(day, "OfficeGuidance/Objectives/Frame"));
    if (objectivesShown)
        shown.emplace_back("objectives");
    else if (objectivesWereShown && day > 0 && Shown(InDay(day, "OfficeGuidance")))
        Narrate("The objective list is done");
    storyShown_ = std::move(shown);
}

platform::Routine Autoplayer::MeetTheOpening() {
    if (!Shown(kOpening))
        co_return;
    Narrate(fmt::format("The opening cut scene plays: \"{}\"", TextOf(kOpeningCaption)));
    {
        // An ad still over the screen is closed first: the skip control lies under it.
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    bool skipped = false;
    const bool wantsToSkip = GetEngine().GetRandom().Chance(kSkipChance);
    if (wantsToSkip) {
        // The menu's ad may still cover the opening.
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    if (wantsToSkip && Shown(kSkip)) {
        Narrate("Taps Skip: skipping the cut scene is offered for a rewarded video");
        skipped = Tap(kSkip);
        result_.cutSceneSkips += skipped ? 1 : 0;
    }
    Expect("the opening cut scene to end");
    co_await platform::WaitUntil([this] { return !Shown(kOpening); });
    if (!skipped)
        result_.cutScenesWatched += 1;
    Narrate(Shown(kTouchControls)
                ? "The cut scene is over: the officer has the controls, the touch pad shows"
                : "The cut scene is over: the officer has the controls");
}

platform::Routine Autoplayer::MeetTheAnnouncement(int day) {
    const auto* marking = Shown(InDay(day, "Loudspeaker/Marking"));
    if (!marking)
        co_return;
    Narrate("Walks onto the loudspeaker's marking by the road");
    Expect("the announcement of the loudspeaker");
    const std::string text = InDay(day, "OfficeGuidance/Objectives/Frame/Announcement");
    std::function<bool()> heard = [this, text] { return Shown(text) != nullptr; };
    platform::Routine walk = Walk(marking->GetTransform().Position(), 0.4f, heard);
    co_await walk;
    co_await platform::NextFrame();
    if (!Shown(text)) {
        Stuck("the loudspeaker gave no announcement");
        co_return;
    }
    result_.announcements += 1;
    const auto* lever = Shown(fmt::format("Days/Day{}/Checkpoint/Lever", day));
    if (!lever)
        co_return;
    Narrate(Shown(InDay(day, "OfficeGuidance/Arrow")) ? "Follows the arrow back to the office"
                                                      : "Walks back to the office");
    Expect("the officer to get back to the office");
    platform::Routine back =
        Walk(lever->GetTransform().Position() + glm::vec3(0.4f, 0.0f, 0.0f), 0.4f);
    co_await back;
}

platform::Routine Autoplayer::VisitStorage(int day) {
    const auto* marking = Shown(InDay(day, "Storage/Door/Marking"));
    if (!marking)
        co_return;
    Narrate("Walks to the storage");
    Expect("the storage to open");
    const std::string panel = InDay(day, "StorageCanvas/StoragePanel");
    std::function<bool()> open = [this, panel] { return Shown(panel) != nullptr; };
    platform::Routine walk = Walk(marking->GetTransform().Position(), 0.4f, open);
    co_await walk;
    co_await platform::NextFrame();
    if (!Shown(panel)) {
        Stuck("the storage did not open");
        co_return;
    }
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    Narrate("Checks the crates");
    Tap(panel + "/CheckCrates");
    Expect("the raiders at the storage");
    const std::string alarm = InDay(day, "StorageCanvas/AttackPanel");
    // A named awaiter: a capture that owns memory must not be a temporary of a co_await.
    platform::WaitUntil alarmShows([this, alarm] { return Shown(alarm) != nullptr; });
    co_await alarmShows;
    co_await platform::NextFrame();
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    if (Tap(alarm + "/Fight")) {
        result_.wavesDrivenOff += 1;
        Narrate("Drives the raiders off the storage");
    }
    co_await platform::NextFrame();
}

platform::Routine Autoplayer::DefendTheWatchPost(int day) {
    const auto* marking = Shown(InDay(day, "WatchPost/Marking"));
    if (!marking)
        co_return;
    Narrate("Walks to the old watch post");
    Expect("the alarm at the watch post");
    const std::string warning = InDay(day, "AttackCanvas/EnemyPanel");
    std::function<bool()> alarm = [this, warning] { return Shown(warning) != nullptr; };
    platform::Routine walk = Walk(marking->GetTransform().Position(), 0.4f, alarm);
    co_await walk;
    if (!Shown(warning)) {
        Stuck("no alarm at the watch post");
        co_return;
    }
    Expect("the raiders to come");
    const std::string raiders = InDay(day, "Faction");
    // A named awaiter: a capture that owns memory must not be a temporary of a co_await.
    platform::WaitUntil raidersShows([this, raiders] { return Shown(raiders) != nullptr; });
    co_await raidersShows;
    Narrate("Raiders surround the watch post: the officer holds his ground");
    Expect("the attack on the watch post to be held off");
    const std::string win = InDay(day, "AttackCanvas/WinPanel");
    // A named awaiter: a capture that owns memory must not be a temporary of a co_await.
    platform::WaitUntil winShows([this, win] { return Shown(win) != nullptr; });
    co_await winShows;
    co_await platform::NextFrame();
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    if (Tap(win + "/Continue")) {
        result_.attacksHeld += 1;
        Narrate("Taps Continue: the raiders are gone");
    }
    co_await platform::NextFrame();
}

}  // namespace app
