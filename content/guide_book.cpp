/*
 * Turns the JSON text of the rules into pages and builds from them the book on the desk, the
 * canvas it is read in and the objects its closing reveals. PlaceGuideBook loads the text, creates
 * the book's object, then lets BookView bind the canvas's close button to that object's
 * PickupDiary, so the item has to exist before the view. The parser reports a fault by throwing;
 * LoadGuideBook catches it and puts a one-page book in its place, so placing goes on either way.
 * The view, the arrow and both announcements are built inactive and handed to the item by pointer.
 */
#include "content/guide_book.hpp"

#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/timed_notice.hpp"
#include "content/ui_parts.hpp"
#include "game/inspection/notebook_scenario_handler.hpp"
#include "game/inspection/pickup_diary.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/packages/page_book.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/shape.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget.hpp"

namespace content {

namespace {

// The desk beside the booth's door, off the officer's ways to the lever, the counter and the
// office; the book lies on it within reach of the spawn point.
constexpr glm::vec3 kBookOnDesk{-4.2f, 0.95f, -3.5f};
// Sizes both the drawn box and the collider, so what is seen and what is hit stay the same.
constexpr glm::vec3 kBookSize{0.3f, 0.08f, 0.4f};
// Above the lever's post, pointing down at it.
constexpr glm::vec3 kArrowAboveLever{0.0f, 2.4f, 0.0f};
const glm::vec4 kBookCover{0.1f, 0.25f, 0.15f, 1.0f};
const platform::Color kPaper{0.93f, 0.89f, 0.78f, 1.0f};
const platform::Color kInk{0.12f, 0.1f, 0.08f, 1.0f};
// The sort order of the book's canvas: over the day's controls and the announcements, under the
// pause panel (whose button the HUD hides while reading anyway).
constexpr int kBookSortOrder = 8;

// Reads the list of texts under `key`. A missing key gives an empty list unless `required`, but a
// key that is there with the wrong type, null included, is an error even when optional. `where`
// only goes into the messages.
std::vector<std::string> Texts(const nlohmann::json& object, const char* key,
                               const std::string& where, bool required) {
    std::vector<std::string> out;
    const auto it = object.find(key);
    if (it == object.end()) {
        if (required)
            throw std::runtime_error(fmt::format("{}: \"{}\" is missing", where, key));
        return out;
    }
    if (!it->is_array())
        throw std::runtime_error(fmt::format("{}: \"{}\" is not a list", where, key));
    // One wrong element rejects the whole list: ["a", 3] throws, and no partial list gets out.
    for (const auto& line : *it) {
        if (!line.is_string())
            throw std::runtime_error(
                fmt::format("{}: \"{}\" holds something not a text", where, key));
        out.push_back(line.get<std::string>());
    }
    return out;
}

// A break goes in front of a line only once there is some text: {"a", "", "b"} gives a, a blank
// line and b, while empty lines at the start leave no trace.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

platform::SceneObject& InkLabel(platform::Engine& engine, platform::SceneObject& parent,
                                std::string name, std::string text, glm::vec2 anchor,
                                glm::vec2 position, glm::vec2 size, int fontSize,
                                platform::TextAlignment alignment) {
    auto& label = MakeLabel(engine, parent, std::move(name), std::move(text), anchor, position,
                            size, fontSize);
    // The colour and alignment are set over whatever MakeLabel chose; the returned label lets a
    // caller change them again, as the view's title does with its colour.
    auto& widget = *label.GetBehaviour<platform::Text>();
    widget.color = kInk;
    widget.alignment = alignment;
    return label;
}

GuideBookText LoadGuideBook(platform::Engine& engine) {
    const std::string* text = engine.GetResources().FindDocument(kGuideBookDocument);
    try {
        // Thrown inside the try so that a missing document and a malformed one end in the same log
        // message and the same substitute book.
        if (!text)
            throw std::runtime_error("no such document");
        return ParseGuideBook(*text);
    } catch (const std::exception& e) {
        engine.GetLog().Error(fmt::format("document \"{}\": {}; the guide book has no rules",
                                          kGuideBookDocument, e.what()));
        // Keeps what ParseGuideBook guarantees, at least one page, so the view is built the same
        // way for the substitute.
        return {"Guide book", {{"Missing pages", {"The rules could not be read."}, {}}}};
    }
}

// The book view: its pages in spreads of two, and the controls under them.
platform::SceneObject& BookView(platform::Engine& engine, const GuideBookText& book,
                                game::PickupDiary& item, game::NotebookScenarioHandler* notebook) {
    auto& view = MakeCanvas(engine, std::string(kGuideBookView), kBookSortOrder);
    auto& cover = MakeFullPanel(engine, view, "Cover");
    cover.GetBehaviour<platform::Panel>()->color = platform::Color{0.05f, 0.08f, 0.06f, 0.95f};
    auto& paper = MakeFullPanel(engine, view, "Paper");
    paper.GetBehaviour<platform::Widget>()->Place({0.5f, 0.55f}, {0.0f, 0.0f}, {1700.0f, 820.0f});
    paper.GetBehaviour<platform::Panel>()->color = kPaper;
    InkLabel(engine, view, "Title", book.title, {0.5f, 0.93f}, {0.0f, 0.0f}, {1600.0f, 80.0f}, 52,
             platform::TextAlignment::MiddleCenter)
        .GetBehaviour<platform::Text>()
        ->color = kPaper;

    auto& pages = view.AddBehaviour<platform::PageBook>();
    for (std::size_t i = 0; i < book.pages.size(); ++i) {
        // Even indices go left, odd ones right: pages 1 and 2 form a spread, page 3 is on the left
        // again. Pages 1 and 3 thus share a place and must not be shown together. With an odd
        // count the last page has no neighbour.
        const bool left = i % 2 == 0;
        const glm::vec2 anchor{left ? 0.28f : 0.72f, 0.55f};
        auto& page = engine.CreateObject(fmt::format("Page{}", i + 1), &view);
        InkLabel(engine, page, "Title", book.pages[i].title, anchor, {0.0f, 330.0f},
                 {780.0f, 80.0f}, 46, platform::TextAlignment::MiddleCenter);
        InkLabel(engine, page, "Body", Joined(book.pages[i].lines), anchor, {0.0f, -40.0f},
                 {780.0f, 620.0f}, 34, platform::TextAlignment::UpperLeft);
        InkLabel(engine, page, "Number", std::to_string(i + 1), anchor, {0.0f, -370.0f},
                 {200.0f, 50.0f}, 28, platform::TextAlignment::MiddleCenter);
        // The order of these pointers is the order the pages are turned in, so they are added as
        // they are built.
        pages.pages.push_back(&page);
    }

    const glm::vec2 bottom{0.5f, 0.0f};
    const glm::vec2 size{360.0f, 110.0f};
    // The actions are bound by name, so the compiler does not notice when a name here and the one
    // the target answers to drift apart.
    MakeButton(engine, view, "Previous", "PREVIOUS", bottom, {-520.0f, 90.0f}, size)
        .onClick.AddSceneAction(pages, "PreviousPage");
    MakeButton(engine, view, "Next", "NEXT", bottom, {520.0f, 90.0f}, size)
        .onClick.AddSceneAction(pages, "NextPage");
    // Not a child of the book item: the view outlives any use of it.
    auto& close = MakeButton(engine, view, "Close", "CLOSE", bottom, {0.0f, 90.0f}, size);
    close.onClick.AddSceneAction(item, "OnCloseBtn");
    // The notebook is optional; without it the close button only tells the book item that reading
    // is over.
    if (notebook)
        close.onClick.AddSceneAction(*notebook, "loadNotebook");
    view.SetActive(false);
    return view;
}

}  // namespace

GuideBookText ParseGuideBook(std::string_view text) {
    // With the last argument false, bad syntax gives a discarded value instead of the library's
    // own exception, so it shares the message of a document whose top level is not an object.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        throw std::runtime_error("not a JSON object");
    GuideBookText book;
    const auto title = document.find("title");
    if (title == document.end() || !title->is_string())
        throw std::runtime_error("\"title\" is missing or not a text");
    book.title = title->get<std::string>();
    const auto pages = document.find("pages");
    // Refusing an empty list here means that a book returned from this function has a first page
    // to show.
    if (pages == document.end() || !pages->is_array() || pages->empty())
        throw std::runtime_error("\"pages\" is missing, empty or not a list");
    for (std::size_t i = 0; i < pages->size(); ++i) {
        // Messages count pages from one, like the numbers printed in the book: a fault in pages[1]
        // reads "page 2: ...".
        const std::string where = fmt::format("page {}", i + 1);
        const auto& page = (*pages)[i];
        if (!page.is_object())
            throw std::runtime_error(where + ": not an object");
        const auto pageTitle = page.find("title");
        if (pageTitle == page.end() || !pageTitle->is_string())
            throw std::runtime_error(where + ": \"title\" is missing or not a text");
        // A page must have its lines, though the list may be empty; "covers" may be left out and
        // is then empty.
        book.pages.push_back({pageTitle->get<std::string>(), Texts(page, "lines", where, true),
                              Texts(page, "covers", where, false)});
    }
    return book;
}

void PlaceGuideBook(platform::Engine& engine, const GuideBookSurroundings& around) {
    // Needs no check here: a document that could not be read has already become the substitute
    // book.
    const GuideBookText book = LoadGuideBook(engine);
    // The batch lives until the function returns, so everything below is created inside it.
    auto batch = engine.BeginBatch();

    auto& object = engine.CreateObject("GuideBook", around.day);
    object.GetTransform().SetPosition(kBookOnDesk);
    auto& shape = object.AddBehaviour<platform::Shape>();
    shape.kind = platform::ShapeKind::Box;
    shape.size = kBookSize;
    shape.colour = kBookCover;
    object.AddBehaviour<platform::Collider>(platform::BoxShape{kBookSize});
    auto& voice = object.AddBehaviour<platform::AudioSource>();

    auto& item = object.AddBehaviour<game::PickupDiary>();
    // The close control is bound to the book: it stays on the desk after reading.
    item.removeOnUse = false;
    item.VehiclesToCheck = around.vehicles;
    item.Env = around.world;
    item.padCanvas = around.hud;
    item.audioSource = &voice;
    item.letsStartAudio = "lets_start";
    item.pickupSound = "book_open";
    // The two refer to each other: the view's close button calls the item, and the item holds the
    // view as the object to show.
    item.DiaryObj = &BookView(engine, book, item, around.notebook);

    if (around.lever) {
        // A lever without a child of this name leaves HandleTrigger as it was; the arrow is still
        // made.
        if (auto* trigger = around.lever->GetTransform().Find("HandleTrigger"))
            item.HandleTrigger = &trigger->Object();
        auto& arrow = engine.CreateObject("LeverArrow", around.day);
        // The arrow belongs to the day, not to the lever, so its place is worked out once, 2.4
        // above the lever's position, and does not follow a lever moved later.
        arrow.GetTransform().SetPosition(around.lever->GetTransform().Position() +
                                         kArrowAboveLever);
        auto& arrowShape = arrow.AddBehaviour<platform::Shape>();
        arrowShape.kind = platform::ShapeKind::Box;
        arrowShape.size = {0.25f, 0.6f, 0.25f};
        arrowShape.colour = {1.0f, 0.8f, 0.1f, 1.0f};
        arrow.SetActive(false);
        item.ArrowHandle = &arrow;
    }

    // The two notices stand at different heights, 0.7 and 0.62 of the canvas, and each has its own
    // time, 6 and 8 seconds. Without a canvas neither is made and the item's two fields stay
    // unset.
    if (around.announcements) {
        auto& announcement = MakeLabel(engine, *around.announcements, "LeverAnnouncement",
                                       "Pull the lever (F) to call the first vehicle up",
                                       {0.5f, 0.7f}, {0.0f, 0.0f}, {1400.0f, 90.0f}, 44);
        announcement.AddBehaviour<TimedNotice>().seconds = 6.0;
        announcement.SetActive(false);
        item.announcementDiaryClose = &announcement;
        auto& duty = MakeLabel(engine, *around.announcements, "FirstDuty",
                               "Accept only papers whose three pairs agree", {0.5f, 0.62f},
                               {0.0f, 0.0f}, {1400.0f, 80.0f}, 40);
        duty.AddBehaviour<TimedNotice>().seconds = 8.0;
        duty.SetActive(false);
        // Despite the field's name, what it gets here is a plain timed label.
        item.afterDiaryCutScene = &duty;
    }
}

}  // namespace content
