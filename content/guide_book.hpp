#pragma once
// The guide book on the first day: the book on the desk by the booth (PickupDiary), the view it
// is read in (a page-turning book with its previous, next and close controls), the arrow to the
// lever and the announcement and first duty its closing shows. Its pages come from the document
// "GuideBook" (content/data/guide_book.json): the rules the papers at the counter are judged by.

#include <string>
#include <string_view>
#include <vector>

namespace game {
class NotebookScenarioHandler;
}
namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace content {

inline constexpr std::string_view kGuideBookDocument = "GuideBook";
inline constexpr std::string_view kGuideBookView = "GuideBookView";

struct GuideBookPage {
    std::string title;
    std::vector<std::string> lines;
    std::vector<std::string> covers;  // the kinds of disagreement the page explains
};

struct GuideBookText {
    std::string title;
    std::vector<GuideBookPage> pages;
};

// Throws std::runtime_error naming what is wrong.
GuideBookText ParseGuideBook(std::string_view text);

// What the book hides while it is read and shows when it is closed.
struct GuideBookSurroundings {
    platform::SceneObject* day = nullptr;            // the first day's layout: the book lies there
    platform::SceneObject* world = nullptr;          // the environment
    platform::SceneObject* vehicles = nullptr;       // the day's queue
    platform::SceneObject* hud = nullptr;            // the on-screen controls
    platform::SceneObject* lever = nullptr;          // the lever, whose trigger and arrow show
    platform::SceneObject* announcements = nullptr;  // a canvas for the announcement
    game::NotebookScenarioHandler* notebook = nullptr;  // moved onto the patrol car on closing
};

// A missing or broken document is a logged error and a book with a page saying so.
void PlaceGuideBook(platform::Engine& engine, const GuideBookSurroundings& surroundings);

}  // namespace content
