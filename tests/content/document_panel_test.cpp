// The document panel of the gameplay scene with the travellers' papers: every traveller's papers
// checked on the panel give the results their fields call for, each day's table holds its own
// travellers with a few careful mismatches, the papers on the booth's counter are within the
// officer's reach and open the panel, and new papers start the panel fresh.

#include "content/document_panel.hpp"

#include <cctype>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ad_constants.hpp"
#include "app/app_config.hpp"
#include "app/app_options.hpp"
#include "app/platform_setup.hpp"
#include "content/checkpoint_queue.hpp"
#include "content/gameplay_scene.hpp"
#include "content/passport_documents.hpp"
#include "content/passports.hpp"
#include "content/scenes.hpp"
#include "game/inspection/button_click_handler.hpp"
#include "game/session/day_manager.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/use_action.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/click.hpp"
#include "platform/ui/line.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

const std::string kPanel = "DocumentCanvas/DocumentPanel/";

class DocumentPanelScene : public testing_support::EngineFixture {
  protected:
    DocumentPanelScene() {
        ads::AdConstants::RestoreInitialValues();
        app::AppOptions options;
        options.dataDir = folder.Path();
        app::InstallPlatform(engine, options, app::AppConfig());
        content::RegisterScenes(engine);
        engine.LoadSceneNow(content::kGameplayScene);
        Frames(2);
        // The second day: the first day's guided check would take the fields in its own order.
        game::DayManager::instance->SetActiveLevel(1);
        Frames(1);
        player = platform::FirstPersonPlayer::FindThroughMainCamera(engine);
        handler = engine.FindByPath("DocumentCanvas/DocumentPanel")
                      ->GetBehaviour<game::ButtonClickHandler>();
    }
    ~DocumentPanelScene() override { ads::AdConstants::RestoreInitialValues(); }

    platform::SceneObject& At(const std::string& path) {
        auto* object = engine.FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    platform::ClickResult Tap(const std::string& path) { return platform::Click(engine, At(path)); }
    // The player turns to the object's collider and uses what the view meets.
    platform::UseResult UseItem(platform::SceneObject& item) {
        player->LookAt(item.GetTransform().Position());
        return player->Object().GetBehaviourInChildren<platform::UseAction>()->Use();
    }
    // What a field shows, read while the panel may still be closed.
    std::string Value(const std::string& field) {
        const auto* text = At(field).GetBehaviourInChildren<platform::Text>(true);
        return text ? text->text : "(no text)";
    }

    testing_support::TempFolder folder;
    platform::FirstPersonPlayer* player = nullptr;
    game::ButtonClickHandler* handler = nullptr;
};

// What the pair that disagrees shows for each kind of mismatch the authors name.
bool DiffersAsNamed(const std::string& kind, const std::string& first, const std::string& second) {
    if (first == second)
        return false;
    if (kind == "trailing blank")
        return second == first + " " || first == second + " ";
    if (kind == "letter case") {
        auto lower = [](std::string text) {
            for (char& c : text)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return text;
        };
        return lower(first) == lower(second);
    }
    if (kind == "swapped digits") {
        if (first.size() != second.size())
            return false;
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < first.size(); ++i)
            if (first[i] != second[i])
                at.push_back(i);
        return at.size() == 2 && at[1] == at[0] + 1 && first[at[0]] == second[at[1]] &&
               first[at[1]] == second[at[0]] &&
               std::isdigit(static_cast<unsigned char>(first[at[0]]));
    }
    if (kind == "different date" || kind == "misspelt name")
        return true;
    return false;
}

TEST_F(DocumentPanelScene, EachDayHasItsOwnTravellersWithAFewCarefulMismatches) {
    const content::TravellersByDay days = content::LoadTravellers(engine);
    ASSERT_EQ(days.size(), static_cast<std::size_t>(content::kDayCount));
    std::set<std::string> everyone;
    int mismatches = 0;
    for (std::size_t d = 0; d < days.size(); ++d) {
        SCOPED_TRACE("day " + std::to_string(d + 1));
        ASSERT_EQ(days[d].size(), static_cast<std::size_t>(content::kQueueLength));
        int today = 0;
        for (const auto& papers : days[d]) {
            SCOPED_TRACE(papers.traveller);
            EXPECT_TRUE(everyone.insert(papers.traveller).second) << "a traveller comes twice";
            EXPECT_EQ(papers.grantedTo, papers.traveller);
            const std::pair<const std::string*, const std::string*> pairs[] = {
                {&papers.grantedTo, &papers.name},
                {&papers.validTo, &papers.dateOfExpiry},
                {&papers.passportNum, &papers.passportNumber}};
            int differing = 0;
            for (const auto& [first, second] : pairs) {
                if (*first == *second)
                    continue;
                ++differing;
                EXPECT_TRUE(DiffersAsNamed(papers.mismatch, *first, *second))
                    << "'" << *first << "' against '" << *second << "' is no " << papers.mismatch;
            }
            EXPECT_EQ(differing, papers.mismatch.empty() ? 0 : 1);
            EXPECT_EQ(papers.Agree(), papers.mismatch.empty());
            today += papers.Agree() ? 0 : 1;
        }
        // Three accepted vehicles still cross the line and show the way to the end of the day.
        EXPECT_LE(today, 3);
        EXPECT_GE(today, 1);
        mismatches += today;
    }
    EXPECT_GE(mismatches, 6);
}

TEST(TravellersDocument, MalformedTablesAreRejectedWithTheirPlace) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"not json", "not valid JSON"},
        {R"({"days": 3})", "\"days\" is missing or not a list"},
        {R"({"days": [[{"traveller": "A"}]]})", "day 1, traveller 1: \"permit\" is missing"},
        {R"({"days": [[], [{"traveller": "A", "permit": {"grantedTo": "A", "validTo": "x",
            "passportNum": 1}}]]})",
         "day 2, traveller 1: \"passportNum\" is missing or not a text"},
    };
    for (const auto& c : cases) {
        try {
            content::ParseTravellers(c.text);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message)) << c.text;
        }
    }
}

TEST_F(DocumentPanelScene, EveryTravellersPapersCheckOutAsTheirFieldsSay) {
    At("DocumentCanvas/DocumentPanel").SetActive(true);
    Frames(1);  // the panel listens to its fields from its first frame
    for (const auto& day : content::LoadTravellers(engine)) {
        for (const auto& papers : day) {
            SCOPED_TRACE(papers.traveller);
            content::ShowNewPapers(*handler, papers);
            const struct {
                std::string first, second;
                bool agree;
            } pairs[] = {
                {"Permit/GrantedTo", "Passport/Name", papers.grantedTo == papers.name},
                {"Permit/ValidTo", "Passport/DateofExp", papers.validTo == papers.dateOfExpiry},
                {"Permit/PassportNum", "Passport/PassportNumber",
                 papers.passportNum == papers.passportNumber},
            };
            for (const auto& pair : pairs) {
                ASSERT_TRUE(Tap(kPanel + pair.first).Clicked());
                ASSERT_TRUE(Tap(kPanel + pair.second).Clicked());
                EXPECT_EQ(handler->resultText->text, pair.agree ? "Match!" : "Mismatch!")
                    << pair.first;
            }
        }
    }
}

// New papers while a field is selected: the panel starts fresh, so the next tap selects anew
// instead of pairing with the field of the papers before.
TEST_F(DocumentPanelScene, NewPapersClearTheSelectionToo) {
    const auto days = content::LoadTravellers(engine);
    At("DocumentCanvas/DocumentPanel").SetActive(true);
    Frames(1);
    content::ShowNewPapers(*handler, days[0][0]);
    Tap(kPanel + "Permit/GrantedTo");
    ASSERT_NE(handler->LastClickedButton(), nullptr);
    content::ShowNewPapers(*handler, days[0][1]);
    EXPECT_EQ(handler->LastClickedButton(), nullptr);
    Tap(kPanel + "Passport/Name");
    EXPECT_EQ(handler->resultText->text, "");
    Tap(kPanel + "Permit/GrantedTo");
    EXPECT_EQ(handler->resultText->text, "Mismatch!");  // Mira Castel against Mira Castell
}

TEST_F(DocumentPanelScene, ThePapersOnTheCounterAreInReachAndOpenThePanel) {
    auto& papers = At(std::string(content::kPassportObject));
    const content::TravellerPapers first = content::LoadTravellers(engine)[0][0];
    papers.GetBehaviour<content::PassportDocuments>()->HandOver(first);
    ASSERT_TRUE(UseItem(papers).Used());
    EXPECT_TRUE(At("DocumentCanvas/DocumentPrompt").ActiveSelf());
    EXPECT_TRUE(At("DocumentCanvas/CloseDocumentsButton").ActiveSelf());
    EXPECT_EQ(Value(kPanel + "Permit/GrantedTo"), first.grantedTo);
    EXPECT_EQ(Value(kPanel + "Passport/PassportNumber"), first.passportNumber);

    ASSERT_TRUE(Tap("DocumentCanvas/ShowDocumentsButton").Clicked());
    EXPECT_TRUE(At("DocumentCanvas/DocumentPanel").ActiveInHierarchy());
    Frames(1);
    ASSERT_TRUE(Tap(kPanel + "Passport/Name").Clicked());
    ASSERT_TRUE(Tap(kPanel + "Permit/GrantedTo").Clicked());
    EXPECT_EQ(handler->resultText->text, "Match!");
    Frames(1);
    const auto& lines = At(kPanel + "Lines").GetTransform().Children();
    ASSERT_EQ(lines.size(), 1u);
    const auto* line = lines[0]->Object().GetBehaviour<platform::Line>();
    ASSERT_EQ(line->points.size(), 100u);
    EXPECT_EQ(line->points.front(),
              game::ButtonClickHandler::FieldPosition(
                  *At(kPanel + "Passport/Name").GetBehaviour<platform::Button>()));

    // Close puts the prompt and the panel away; the papers stay on the counter for the next look.
    ASSERT_TRUE(Tap("DocumentCanvas/CloseDocumentsButton").Clicked());
    Frames(1);
    EXPECT_FALSE(At("DocumentCanvas/DocumentPrompt").ActiveSelf());
    EXPECT_FALSE(At("DocumentCanvas/ShowDocumentsButton").ActiveSelf());
    EXPECT_FALSE(At("DocumentCanvas/DocumentPanel").ActiveSelf());
    EXPECT_NE(engine.FindByPath(std::string(content::kPassportObject)), nullptr);
    // Reopened on the same papers, the last check still shows.
    ASSERT_TRUE(UseItem(papers).Used());
    EXPECT_EQ(handler->resultText->text, "Match!");
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(DocumentPanelScene, PapersOnAVehicleBringTheirOwnTravellerAndClearTheLastCheck) {
    // The counter's papers checked first.
    const auto days = content::LoadTravellers(engine);
    auto& counter = At(std::string(content::kPassportObject));
    counter.GetBehaviour<content::PassportDocuments>()->HandOver(days[0][0]);
    ASSERT_TRUE(UseItem(counter).Used());
    Tap("DocumentCanvas/ShowDocumentsButton");
    Frames(1);
    Tap(kPanel + "Permit/GrantedTo");
    Tap(kPanel + "Passport/Name");
    ASSERT_EQ(handler->resultText->text, "Match!");

    // A vehicle at the stop point with the fourth traveller's papers on its dashboard.
    auto& vehicle = engine.CreateObject("Vehicle");
    vehicle.GetTransform().SetPosition(player->GetTransform().Position() + glm::vec3(0, 0, 1.5f));
    auto& papers = content::MakePassport(engine, &vehicle, days[0][3], {0.0f, 1.2f, 0.0f});
    Frames(1);
    EXPECT_EQ(papers.Path(), "Vehicle/Documents");
    ASSERT_TRUE(UseItem(papers).Used());
    EXPECT_EQ(Value(kPanel + "Permit/GrantedTo"), days[0][3].grantedTo);
    EXPECT_EQ(Value(kPanel + "Passport/PassportNumber"), days[0][3].passportNumber);
    EXPECT_EQ(handler->resultText->text, "");
    Frames(1);
    EXPECT_TRUE(At(kPanel + "Lines").GetTransform().Children().empty());
    EXPECT_EQ(
        At(kPanel + "Permit/GrantedTo").GetBehaviour<platform::Button>()->TargetGraphic()->color,
        platform::kWhite);
    EXPECT_TRUE(At("DocumentCanvas/DocumentPrompt").ActiveSelf());

    // Leni Sorokin's passport expired a year before her permit runs out.
    Tap(kPanel + "Passport/DateofExp");
    Tap(kPanel + "Permit/ValidTo");
    EXPECT_EQ(handler->resultText->text, "Mismatch!");
}

}  // namespace
