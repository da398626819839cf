// The notebook: counts in first-recorded order and the text they make, a hidden or missing
// display, the shared notebook and the objects it may live on, and loadNotebook moving the
// display onto a vehicle.

#include "game/inspection/notebook_script.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/inspection/notebook_scenario_handler.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/engine_fixture.hpp"

namespace inspection_test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Shared by every notebook test below. The engine comes from the base fixture, and Placed builds
// the usual notebook, so a test only builds its own when the layout itself matters.
class Notebook : public testing_support::EngineFixture {
  protected:
    Notebook() {
        // An empty scene to change to: whatever is still found after loading it was carried across
        // the change.
        engine.RegisterScene("Elsewhere", [](platform::Engine&) {});
    }

    platform::Text& TextOn(platform::SceneObject& parent, const std::string& name) {
        return engine.CreateObject(name, &parent).AddBehaviour<platform::Text>();
    }
    // A root "Notebook" with its page as a child, made the way a scene places it.
    game::NotebookScript& Placed(const std::string& name = "Notebook") {
        // The batch stays open until the return, so object, page and script are made as one group.
        // The page is added before the script because the script takes its display from its
        // children.
        auto batch = engine.BeginBatch();
        auto& object = engine.CreateObject(name);
        page = &TextOn(object, "Page");
        return object.AddBehaviour<game::NotebookScript>();
    }

    // The page of the notebook Placed made last; null until Placed is called.
    platform::Text* page = nullptr;
};

TEST_F(Notebook, CountsEachNameInTheOrderItWasFirstRecorded) {
    auto& notebook = Placed();
    // The names are chosen so that sorting them, or moving the latest to the end, would put
    // "InteractiveObject" first. Keeping "Usable" in front shows that a repeat raises the count
    // and leaves the line in place.
    for (const char* name : {"Usable", "InteractiveObject", "Usable"})
        notebook.AddItemToNotebook(name);
    EXPECT_THAT(notebook.Items(), ElementsAre(Pair("Usable", 2), Pair("InteractiveObject", 1)));
    EXPECT_EQ(page->text, "Notebook:\nUsable: 2\nInteractiveObject: 1\n");

    // The same name again and again is one line; a name is written as it is, never read as a
    // format.
    for (int i = 0; i < 3; ++i)
        notebook.AddItemToNotebook("{0} {1:>9} %s");
    EXPECT_EQ(page->text, "Notebook:\nUsable: 2\nInteractiveObject: 1\n{0} {1:>9} %s: 3\n");
    EXPECT_TRUE(log->Texts(platform::LogLevel::Warning).empty());
}

// Counting and writing are separate: a write that finds no visible display warns and gives up, but
// the count has already gone up.
TEST_F(Notebook, AHiddenOrMissingDisplayStopsOnlyTheWriting) {
    auto& notebook = Placed();
    notebook.AddItemToNotebook("Usable");
    page->Object().SetActive(false);
    notebook.AddItemToNotebook("Usable");
    notebook.AddItemToNotebook("InteractiveObject");
    EXPECT_EQ(page->text, "Notebook:\nUsable: 1\n") << "a hidden page is not written";
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "NotebookText is null or has been destroyed."));

    notebook.SetNotebookText(nullptr);
    // One warning for each write that failed: two items added while the page was hidden, then the
    // display set to null.
    EXPECT_EQ(log->Texts(platform::LogLevel::Warning).size(), 3u);

    // The next display shown gets every count.
    auto& board = engine.CreateObject("Board");
    auto& other = TextOn(board, "Text");
    // Setting a display writes to it at once, without waiting for another item. "Usable: 2"
    // includes the one recorded while the page was hidden.
    notebook.SetNotebookText(&other);
    EXPECT_EQ(other.text, "Notebook:\nUsable: 2\nInteractiveObject: 1\n");
}

TEST_F(Notebook, TakesTheFirstTextAmongItsChildrenInactiveOnesIncluded) {
    game::NotebookScript* made = nullptr;
    platform::Text* inner = nullptr;
    {
        auto batch = engine.BeginBatch();
        auto& object = engine.CreateObject("Notebook");
        auto& hidden = engine.CreateObject("Cover", &object);
        inner = &TextOn(hidden, "Inner");
        // "Inner" now sits one level down under an inactive parent, while "Second" is an active
        // direct child. Only a depth-first search that includes inactive objects reaches "Inner"
        // first.
        hidden.SetActive(false);
        TextOn(object, "Second");
        made = &object.AddBehaviour<game::NotebookScript>();
    }
    auto& notebook = *made;
    EXPECT_EQ(notebook.notebookText.Get(), inner);

    // With no children at all the display stays unset, and the script warns instead of failing.
    auto& bare = engine.CreateObject("Bare").AddBehaviour<game::NotebookScript>();
    EXPECT_FALSE(bare.notebookText);
    EXPECT_TRUE(Logged(platform::LogLevel::Warning,
                       "Text component not found among children. Make sure the Text component is "
                       "a child of the NotebookScript SceneObject."));
}

TEST_F(Notebook, TheSharedNotebookIsMadeWhenNoneExistsAndOutlivesTheScene) {
    auto& shared = game::NotebookScript::Instance(engine);
    EXPECT_EQ(shared.Object().Path(), "Notebook");
    EXPECT_EQ(&game::NotebookScript::Instance(engine), &shared);
    // Recorded before the scene change, so the check afterwards covers the contents as well as the
    // object's identity.
    shared.AddItemToNotebook("Usable");

    ASSERT_TRUE(engine.LoadSceneNow("Elsewhere"));
    Frames(1);
    auto& again = game::NotebookScript::Instance(engine);
    EXPECT_EQ(&again, &shared);
    EXPECT_THAT(again.Items(), ElementsAre(Pair("Usable", 1)));
}

TEST_F(Notebook, OnlyANotebookOnARootObjectIsAdopted) {
    auto& car = engine.CreateObject("Car");
    auto& dashboard = engine.CreateObject("Dashboard", &car);
    // Made before the root notebook, so being first is not enough to become the shared one.
    auto& onCar = dashboard.AddBehaviour<game::NotebookScript>();
    // The name differs from "Notebook" on purpose: being on a root object decides, not the name.
    auto& placed = Placed("Pocketbook");
    auto& shared = game::NotebookScript::Instance(engine);
    EXPECT_EQ(&shared, &placed);
    EXPECT_NE(&shared, &onCar);
    EXPECT_TRUE(Logged(platform::LogLevel::Info, "'Car/Dashboard' is not on a root object"));

    ASSERT_TRUE(engine.LoadSceneNow("Elsewhere"));
    Frames(1);
    EXPECT_EQ(engine.FindByPath("Car"), nullptr) << "the car stays in its scene";
    EXPECT_NE(engine.FindByPath("Pocketbook"), nullptr);
}

// loadNotebook, with the scene's "TextW" as it may be: the display always ends on car2's widget.
class LoadNotebook : public Notebook {
  protected:
    game::NotebookScenarioHandler& Scenario() {
        auto batch = engine.BeginBatch();
        auto& parking = engine.CreateObject("Parking");
        car1 = &engine.CreateObject("Car1", &parking);
        car2 = &engine.CreateObject("Car2", &parking);
        // An inactive text placed ahead of the dashboard. The tests expect the dashboard, so the
        // lookup on car2 must pass over inactive texts, unlike the script's own search among its
        // children.
        auto& hiddenScreen = engine.CreateObject("Screen", car2);
        TextOn(hiddenScreen, "Off");
        hiddenScreen.SetActive(false);
        dashboard = &TextOn(*car2, "Dashboard");
        auto& handler =
            engine.CreateObject("Scenario").AddBehaviour<game::NotebookScenarioHandler>();
        handler.car1 = car1;
        handler.car2 = car2;
        return handler;
    }

    // Filled in by Scenario and null before it; each call points them at newly made objects.
    platform::SceneObject* car1 = nullptr;
    platform::SceneObject* car2 = nullptr;
    platform::Text* dashboard = nullptr;
};

TEST_F(LoadNotebook, EndsWithCarTwosWidgetWhateverTextWIs) {
    enum class TextW { WithText, WithoutText, Missing };
    struct Case {
        const char* what;
        TextW textW;
        const char* warning;  // nullptr: none
    };
    const Case cases[] = {
        {"TextW with a text widget", TextW::WithText, nullptr},
        {"TextW without one", TextW::WithoutText,
         "Text component not found on the specified SceneObject."},
        {"no TextW", TextW::Missing, "SceneObject with the specified name not found."},
    };
    // Each pass builds its own notebook, "TextW" and vehicles under the same names, so it must
    // clear all of them away before the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The warnings are compared as a whole list below, so those of the previous case must not
        // remain.
        log->Clear();
        auto& shared = Placed();
        // Recorded before the display moves, so the dashboard can only show it if the existing
        // counts are written to the new display.
        shared.AddItemToNotebook("InteractiveObject");
        platform::Text* textW = nullptr;
        if (c.textW != TextW::Missing) {
            auto& object = engine.CreateObject("TextW");
            if (c.textW == TextW::WithText)
                textW = &object.AddBehaviour<platform::Text>();
        }
        auto& handler = Scenario();
        handler.loadNotebook();

        EXPECT_EQ(shared.notebookText.Get(), dashboard);
        EXPECT_EQ(dashboard->text, "Notebook:\nInteractiveObject: 1\n");
        if (textW) {
            // Moving on to the dashboard does not blank the display that was used in between.
            EXPECT_EQ(textW->text, "Notebook:\nInteractiveObject: 1\n") << "written, then left";
        }
        // car2 gets a notebook script of its own, but it does not replace the shared one, which
        // still holds the counts.
        EXPECT_NE(car2->GetBehaviour<game::NotebookScript>(), nullptr);
        EXPECT_EQ(&game::NotebookScript::Instance(engine), &shared);
        EXPECT_EQ(log->Texts(platform::LogLevel::Warning),
                  c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
        Frames(1);
        EXPECT_EQ(engine.FindByPath("Parking/Car1"), nullptr);

        ASSERT_TRUE(engine.LoadSceneNow("Elsewhere"));
        Frames(1);
        // The script on car2 is not on a root object, so it does not carry the vehicle into the
        // next scene.
        EXPECT_EQ(engine.FindByPath("Parking"), nullptr) << "the vehicle is not kept";
        // The shared notebook outlives the scene change, so it is destroyed by hand; otherwise the
        // next pass would start with the old one still in place.
        engine.Destroy(shared.Object());
        Frames(1);
    }
}

TEST_F(LoadNotebook, ASecondCallAddsNoSecondNotebook) {
    Placed();
    engine.CreateObject("TextW").AddBehaviour<platform::Text>();
    auto& handler = Scenario();
    handler.loadNotebook();
    // By the end of this frame Car1 is gone, so the second call runs with one of the handler's two
    // cars missing and must still log no error.
    Frames(1);
    handler.loadNotebook();
    // The second call finds the script the first one put on car2, keeps it and says so in the log.
    // The display ends on the dashboard again.
    EXPECT_EQ(car2->GetBehaviours<game::NotebookScript>().size(), 1u);
    EXPECT_TRUE(Logged(platform::LogLevel::Info, "adds no second one"));
    EXPECT_EQ(game::NotebookScript::Instance(engine).notebookText.Get(), dashboard);
    EXPECT_EQ(Errors(), 0u);
}

}  // namespace
}  // namespace inspection_test
