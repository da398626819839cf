// The guide book and the notebook as the gameplay scene places them: the book read and closed on
// the first day with its view, lever arrow and announcements; its rules are those the travellers'
// papers are judged by; the notebook moves onto the patrol car and counts the luggage inspected
// and the lunch eaten; and it goes on counting in the next scene.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "content/embedded_documents.hpp"
#include "content/guide_book.hpp"
#include "content/passports.hpp"
#include "game/inspection/notebook_script.hpp"
#include "game/inspection/pickup_diary.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/page_book.hpp"
#include "platform/packages/use_action.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "tests/content/gameplay_fixture.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class GuideBookScene : public testing_support::GameplayFixture {
  protected:
    platform::SceneObject& At(const std::string& path) {
        auto* object = engine.FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    platform::FirstPersonPlayer& Officer() {
        return *At("Officer").GetBehaviour<platform::FirstPersonPlayer>();
    }
    void Tap(const std::string& path) {
        At(path).GetBehaviour<platform::Button>()->onClick.Invoke();
    }
    void PressE() {
        auto& input = *engine.GetSystem<platform::Input>();
        input.Press(platform::Key::E);
        input.Release(platform::Key::E);
        Frames(2);
    }
    std::string Dashboard() {
        return At("Parking/PatrolCarOnDuty/Dashboard/Notebook")
            .GetBehaviour<platform::Text>()
            ->text;
    }
};

TEST_F(GuideBookScene, TheBookIsReadAndClosedOnTheFirstDay) {
    auto& officer = Officer();
    officer.LookAt(At("Days/Day1/GuideBook").GetTransform().Position());
    Frames(2);
    ASSERT_TRUE(At("Officer").GetBehaviour<platform::UseAction>()->Use().Used());
    EXPECT_TRUE(At("GuideBookView").ActiveSelf());
    EXPECT_FALSE(At("World").ActiveSelf());
    EXPECT_FALSE(At("Days/Day1/Checkpoint/Queue").ActiveSelf());
    EXPECT_FALSE(At("HUD").ActiveSelf());
    EXPECT_FALSE(At("Officer").ActiveSelf());
    EXPECT_EQ(At("GuideBookView").GetBehaviour<platform::PageBook>()->SpreadCount(), 2);

    Tap("GuideBookView/Close");
    Frames(1);
    EXPECT_FALSE(At("GuideBookView").ActiveSelf());
    for (const char* shown :
         {"World", "Days/Day1/Checkpoint/Queue", "HUD", "Officer", "Days/Day1/LeverArrow",
          "Days/Day1/Checkpoint/Lever/HandleTrigger", "GameplayAnnouncements/LeverAnnouncement",
          "GameplayAnnouncements/FirstDuty"})
        EXPECT_TRUE(At(shown).ActiveInHierarchy()) << shown;
    // The notebook is on the patrol car's dashboard now.
    EXPECT_EQ(engine.FindByPath("Parking/PatrolCar"), nullptr);
    EXPECT_EQ(Dashboard(), "Notebook:\n");
    Run(8.5);
    EXPECT_FALSE(At("GameplayAnnouncements/LeverAnnouncement").ActiveSelf()) << "shown a while";
    EXPECT_EQ(Errors(), 0u);
}

TEST(GuideBookDocument, ItsRulesCoverEveryWayTheTravellersPapersDisagree) {
    const auto book = content::ParseGuideBook(*content::EmbeddedDocument("guide_book.json"));
    std::set<std::string> covered;
    for (const auto& page : book.pages)
        covered.insert(page.covers.begin(), page.covers.end());
    const auto days = content::ParseTravellers(*content::EmbeddedDocument("travellers.json"));
    for (const auto& day : days)
        for (const auto& papers : day)
            if (!papers.mismatch.empty()) {
                EXPECT_TRUE(covered.contains(papers.mismatch))
                    << papers.traveller << ": " << papers.mismatch;
            }
}

TEST(GuideBookDocument, ABrokenOneIsRefusedWithAReason) {
    for (const char* text : {"", "[]", R"({"title": "T", "pages": []})",
                             R"({"title": "T", "pages": [{"title": "P", "lines": [1]}]})"})
        EXPECT_THROW(content::ParseGuideBook(text), std::runtime_error) << text;
}

TEST_F(GuideBookScene, TheLuggageAndTheLunchAreCountedAndTheCountsGoOn) {
    // The first vehicle up: its bag lies on the inspection table while it waits.
    auto& input = *engine.GetSystem<platform::Input>();
    input.Press(platform::Key::F);
    input.Release(platform::Key::F);
    Run(3.0);
    auto& bag = At("Days/Day1/InspectionTable/Bag1");
    ASSERT_TRUE(bag.ActiveSelf());
    Officer().LookAt(bag.GetTransform().Position());
    Frames(2);
    PressE();
    EXPECT_FALSE(bag.ActiveSelf());
    EXPECT_TRUE(log->Contains("Interaction Triggered"));

    Officer().UpdateHunger(20.0f);
    Officer().LookAt(At("Days/Day1/Lunch/Sandwich").GetTransform().Position());
    Frames(2);
    ASSERT_TRUE(At("Officer").GetBehaviour<platform::UseAction>()->Use().Used());
    Frames(1);
    EXPECT_EQ(engine.FindByPath("Days/Day1/Lunch/Sandwich"), nullptr) << "eaten";
    EXPECT_FLOAT_EQ(Officer().HungerPoints(), 5.0f);

    auto* notebook = game::NotebookScript::Registered(engine);
    ASSERT_NE(notebook, nullptr);
    EXPECT_THAT(notebook->Items(), ElementsAre(Pair("InteractiveObject", 1), Pair("Usable", 1)));

    // The next scene load keeps the notebook, and shows it on the new scene's dashboard.
    engine.LoadSceneNow(content::kGameplayScene);
    Frames(2);
    EXPECT_EQ(game::NotebookScript::Registered(engine), notebook);
    EXPECT_EQ(Dashboard(), "Notebook:\nInteractiveObject: 1\nUsable: 1\n");
    EXPECT_EQ(engine.FindBehaviours<game::NotebookScript>().size(), 1u);
    EXPECT_EQ(Errors(), 0u);
}

}  // namespace
