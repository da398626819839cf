// The document panel of the gameplay scene with the travellers' papers: every traveller's papers
// checked on the panel give the results their fields call for, the papers on the booth's counter
// are within the officer's reach and open the panel, and papers placed on a vehicle bring their
// own traveller.

#include "content/document_panel.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ad_constants.hpp"
#include "app/app_config.hpp"
#include "app/app_options.hpp"
#include "app/platform_setup.hpp"
#include "content/gameplay_scene.hpp"
#include "content/passport_documents.hpp"
#include "content/passports.hpp"
#include "content/scenes.hpp"
#include "game/inspection/button_click_handler.hpp"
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

TEST_F(DocumentPanelScene, EveryTravellersPapersCheckOutAsTheirFieldsSay) {
    const auto& table = content::TravellerPapersTable();
    int agreeing = 0;
    for (const auto& papers : table)
        agreeing += papers.Agree() ? 1 : 0;
    // The day needs both kinds.
    EXPECT_GT(agreeing, 0);
    EXPECT_LT(agreeing, static_cast<int>(table.size()));

    At("DocumentCanvas/DocumentPanel").SetActive(true);
    Frames(1);  // the panel listens to its fields from its first frame
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& papers = content::PapersOf(i);
        SCOPED_TRACE(papers.traveller);
        content::ShowPapers(*handler, papers);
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
            EXPECT_EQ(handler->resultText->text, pair.agree ? "Match!" : "Mismatch!") << pair.first;
        }
    }
    // Past the end of the table the papers start over.
    EXPECT_EQ(&content::PapersOf(table.size() + 1), &content::PapersOf(1));
}

TEST_F(DocumentPanelScene, ThePapersOnTheCounterAreInReachAndOpenThePanel) {
    auto& papers = At(std::string(content::kPassportObject));
    ASSERT_TRUE(UseItem(papers).Used());
    EXPECT_TRUE(At("DocumentCanvas/DocumentPrompt").ActiveSelf());
    EXPECT_TRUE(At("DocumentCanvas/CloseDocumentsButton").ActiveSelf());
    EXPECT_EQ(Value(kPanel + "Permit/GrantedTo"), content::PapersOf(0).grantedTo);
    EXPECT_EQ(Value(kPanel + "Passport/PassportNumber"), content::PapersOf(0).passportNumber);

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
    ASSERT_TRUE(UseItem(At(std::string(content::kPassportObject))).Used());
    Tap("DocumentCanvas/ShowDocumentsButton");
    Frames(1);
    Tap(kPanel + "Permit/GrantedTo");
    Tap(kPanel + "Passport/Name");
    ASSERT_EQ(handler->resultText->text, "Match!");

    // A vehicle at the stop point with the third traveller's papers on its dashboard.
    auto& vehicle = engine.CreateObject("Vehicle");
    vehicle.GetTransform().SetPosition(player->GetTransform().Position() + glm::vec3(0, 0, 1.5f));
    auto& papers = content::MakePassport(engine, &vehicle, 2, {0.0f, 1.2f, 0.0f});
    Frames(1);
    EXPECT_EQ(papers.Path(), "Vehicle/Documents");
    ASSERT_TRUE(UseItem(papers).Used());
    EXPECT_EQ(Value(kPanel + "Permit/GrantedTo"), content::PapersOf(2).grantedTo);
    EXPECT_EQ(Value(kPanel + "Passport/PassportNumber"), content::PapersOf(2).passportNumber);
    EXPECT_EQ(handler->resultText->text, "");
    Frames(1);
    EXPECT_TRUE(At(kPanel + "Lines").GetTransform().Children().empty());
    EXPECT_EQ(
        At(kPanel + "Permit/GrantedTo").GetBehaviour<platform::Button>()->TargetGraphic()->color,
        platform::kWhite);
    EXPECT_TRUE(At("DocumentCanvas/DocumentPrompt").ActiveSelf());

    // The lorry driver's passport number has two digits swapped.
    Tap(kPanel + "Passport/PassportNumber");
    Tap(kPanel + "Permit/PassportNum");
    EXPECT_EQ(handler->resultText->text, "Mismatch!");
}

}  // namespace
