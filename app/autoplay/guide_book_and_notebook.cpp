// The autoplayer's reading of the guide book on the first day, its inspection of the travellers'
// luggage for the notebook, and its lunch at the booth: each only through the use key, taps and
// what shows.

#include <cmath>

#include <fmt/format.h>

#include "app/autoplay/autoplayer.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/transform.hpp"

namespace app {

namespace {

constexpr const char* kBookView = "GuideBookView";
constexpr const char* kBookNext = "GuideBookView/Next";
constexpr const char* kBookClose = "GuideBookView/Close";
constexpr const char* kNotebook = "Parking/PatrolCarOnDuty/Dashboard/Notebook";
// A spread is read for this long (scaled seconds), and a page turn is waited out in real time.
constexpr double kReadSeconds = 2.0;
constexpr double kTurnSeconds = 0.6;
// How long the book may take to answer the use key (an opening scene may come first).
constexpr double kBookWaitSeconds = 60.0;
// Where the officer stands to look at something on a table or desk: this far in front of it,
// on the booth's side (+Z).
constexpr float kStandOff = 1.1f;
// The inspection's ray is 2 m long; the bag is looked at from a little closer.
constexpr float kLuggageReach = 1.9f;

std::string DayPath(int day, const std::string& rest) {
    return fmt::format("Days/Day{}/{}", day, rest);
}

glm::vec3 InFrontOf(const platform::SceneObject& thing) {
    const glm::vec3 at = thing.GetTransform().Position();
    return {at.x, 0.0f, at.z + kStandOff};
}

}  // namespace

std::string Autoplayer::NotebookReads() const {
    const std::string text = TextOf(kNotebook);
    std::string entries;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (!line.empty() && line != "Notebook:")
            entries += (entries.empty() ? "" : ", ") + line;
        start = end + 1;
    }
    return entries.empty() ? "nothing yet" : entries;
}

platform::Routine Autoplayer::ReadGuideBook(int day) {
    const std::string item = DayPath(day, "GuideBook");
    if (!Shown(item))
        co_return;
    Expect("the guide book to open");
    const double since = GetEngine().GetTime().time;
    while (!Shown(kBookView)) {
        const auto* book = Shown(item);
        if (!book || GetEngine().GetTime().time - since > kBookWaitSeconds) {
            Stuck("the guide book did not open");
            co_return;
        }
        if (const auto eyes = Eyes();
            eyes && glm::distance(glm::vec2(eyes->x, eyes->z),
                                  glm::vec2(book->GetTransform().Position().x,
                                            book->GetTransform().Position().z)) > 1.8f) {
            platform::Routine walk = Walk(InFrontOf(*book));
            co_await walk;
        }
        if (const auto* still = Shown(item)) {
            platform::Routine use = UseItem(still->GetTransform().Position());
            co_await use;
        }
        if (!Shown(kBookView))
            co_await platform::WaitSeconds(1.0);
    }
    result_.guideBookReadings += 1;
    Narrate("Opens the guide book on the desk by the booth");

    // Spread by spread: the pages that show are read, then the next ones turned to.
    for (int spread = 0; spread < 8; ++spread) {
        std::vector<std::string> titles;
        int last = 0;
        for (int page = 1; GetEngine().FindByPath(fmt::format("{}/Page{}", kBookView, page));
             ++page)
            if (Shown(fmt::format("{}/Page{}", kBookView, page))) {
                titles.push_back("\"" + TextOf(fmt::format("{}/Page{}/Title", kBookView, page)) +
                                 "\"");
                last = page;
            }
        std::string read;
        for (const auto& title : titles)
            read += (read.empty() ? "" : ", ") + title;
        Narrate(fmt::format("Reads the guide book: {}", read.empty() ? "an empty spread" : read));
        co_await platform::WaitSeconds(kReadSeconds);
        if (!GetEngine().FindByPath(fmt::format("{}/Page{}", kBookView, last + 1)))
            break;
        {
            platform::Routine clear = WaitOutAds();
            co_await clear;
        }
        if (!Tap(kBookNext))
            break;
        co_await platform::WaitRealSeconds(kTurnSeconds);
        co_await platform::NextFrame();
    }

    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    Tap(kBookClose);
    co_await platform::NextFrame();
    if (Shown(kBookView)) {
        Stuck("the guide book did not close");
        co_return;
    }
    Narrate(Shown(DayPath(day, "LeverArrow")) ? "Closes the guide book: an arrow shows the lever"
                                              : "Closes the guide book");
}

platform::Routine Autoplayer::InspectLuggage(int day, int vehicle) {
    const auto* table = Shown(DayPath(day, "InspectionTable"));
    if (!table)
        co_return;
    platform::Ref<platform::SceneObject> bag;
    for (const auto* child : table->GetTransform().Children())
        if (child->Object().ActiveInHierarchy())
            bag = &child->Object();
    if (!bag)
        co_return;
    // The table stands by the booth, within reach of where the papers are checked; from further
    // off the officer steps up to it first, on its side toward the road.
    const glm::vec3 at = bag->GetTransform().Position();
    if (const auto eyes = Eyes(); eyes && glm::distance(*eyes, at) > kLuggageReach) {
        Expect(fmt::format("the officer to reach the luggage of vehicle {}", vehicle));
        platform::Routine walk = Walk({at.x + kStandOff, 0.0f, at.z});
        co_await walk;
    }
    if (!bag || !bag->ActiveInHierarchy())
        co_return;
    // Where the officer looked before (at the papers), to look there again afterwards: the next
    // steps start from the same view as without the luggage.
    const auto eyes = Eyes();
    const auto view = YawPitch();
    platform::Routine look = UseItem(at);
    co_await look;
    if (bag && bag->ActiveInHierarchy()) {
        // Something stood between his eyes and the bag (the lever's zone is solid while a vehicle
        // comes up): he steps up to the table and looks again.
        Expect(fmt::format("the officer to reach the luggage of vehicle {}", vehicle));
        platform::Routine step = Walk({at.x + kStandOff, 0.0f, at.z});
        co_await step;
        if (bag && bag->ActiveInHierarchy()) {
            platform::Routine again = UseItem(at);
            co_await again;
        }
    }
    if (bag && bag->ActiveInHierarchy()) {
        Stuck(fmt::format("the luggage of vehicle {} could not be inspected", vehicle));
        co_return;
    }
    result_.luggageInspected += 1;
    Narrate(fmt::format("Inspects the luggage of vehicle {}: the notebook reads {}", vehicle,
                        NotebookReads()));
    if (eyes && view) {
        const glm::vec2 r = glm::radians(*view);
        const glm::vec3 forward(std::sin(r.x) * std::cos(r.y), std::sin(r.y),
                                std::cos(r.x) * std::cos(r.y));
        platform::Routine back = Aim(*eyes + 3.0f * forward);
        co_await back;
    }
}

platform::Routine Autoplayer::EatLunch(int day) {
    const std::string path = DayPath(day, "Lunch/Sandwich");
    const auto* food = Shown(path);
    if (!food)
        co_return;
    Expect("the officer to reach the sandwich at the booth");
    platform::Routine walk = Walk(InFrontOf(*food));
    co_await walk;
    if (const auto* still = Shown(path)) {
        platform::Routine use = UseItem(still->GetTransform().Position());
        co_await use;
    }
    if (Shown(path)) {
        Narrate("Is not hungry: the sandwich stays on the desk");
        co_return;
    }
    result_.lunchesEaten += 1;
    Narrate("Eats the sandwich at the booth: the notebook reads " + NotebookReads());
}

}  // namespace app
