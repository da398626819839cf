// The custody in the authored gameplay scene: suspects arrested at the checkpoint ride in the
// police van to the labour camp, are handed over there and the officer gets out, with and without
// the ad controller.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_constants.hpp"
#include "ads/ad_controller.hpp"
#include "app/app_config.hpp"
#include "app/app_options.hpp"
#include "app/platform_setup.hpp"
#include "content/gameplay_scene.hpp"
#include "content/labour_camp.hpp"
#include "content/police_van.hpp"
#include "content/scenes.hpp"
#include "game/inspection/pick_police_van.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/use_action.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/ui/click.hpp"
#include "tests/content/gameplay_fixture.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using ::testing::ElementsAre;
using VanState = game::pickPoliceVan::VanState;

// Plays an arrest from the checkpoint to the labour camp: suspects are used, the van is boarded
// and driven with the W key, and the panels' buttons hand over the prisoners and let the officer
// out. The helpers go through the use action, the input system and UI clicks, so the tests follow
// the paths a player's input takes. The order is fixed by the game's state: arrest, board, drive
// until the van stops, transfer, leave. Frames are run between steps because effects such as
// removed objects are checked only after a frame has passed.
class Custody : public testing_support::GameplayFixture {
  protected:
    Custody() {
        player = engine.FindByPath("Officer")->GetBehaviour<platform::FirstPersonPlayer>();
        van = engine.FindByPath("PoliceVan")->GetBehaviour<game::pickPoliceVan>();
    }

    // For objects that have to exist; a missing one is reported with its path. Tests that expect
    // an object to be gone ask FindByPath directly.
    platform::SceneObject& At(std::string_view path) const {
        auto* object = engine.FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    // Stands at `stand` and uses `item` as the use key would.
    bool Use(glm::vec3 stand, std::string_view item) {
        player->Teleport(stand);
        // Lets the new position take effect before the view is aimed from it.
        Frames(1);
        auto& target = At(item);
        const auto* collider = target.GetBehaviour<platform::Collider>();
        // The shape is a variant, and each alternative has a centre in the collider's local space.
        const glm::vec3 centre =
            std::visit([](const auto& s) { return s.centre; }, collider->Shape());
        // Aims at the collider's centre in world space, because an object's origin may lie at its
        // edge or at its feet, where the use ray could miss.
        player->LookAt(target.GetTransform().TransformPoint(centre));
        // The result is kept before the next frame, as a successful use may remove the target, as
        // it does with an arrested suspect.
        const bool used = player->Object().GetBehaviour<platform::UseAction>()->Use().Used();
        Frames(1);
        return used;
    }

    // Holds the key until the van leaves the Driving state, for at most 60 * 15 = 900 frames,
    // which is 15 virtual seconds at the fixture's 1/60. Running out of frames is not reported
    // here, so callers that need the arrival check for Stopped themselves.
    void DriveToTheCamp() {
        auto* input = engine.GetSystem<platform::Input>();
        input->Press(platform::Key::W);
        for (int i = 0; i < 60 * 15 && van->State() == VanState::Driving; ++i)
            Frames(1);
        input->Release(platform::Key::W);
        Frames(1);
    }

    bool Click(std::string_view path) { return platform::Click(engine, At(path)).Clicked(); }

    // A step towards the road from a suspect, on the ground.
    glm::vec3 BySuspect(std::string_view path) const {
        // Only x and z come from the suspect; y is set to the ground. A suspect at x = 4 would be
        // approached from x = 5.5.
        const glm::vec3 at = At(path).GetTransform().Position();
        return {at.x + 1.5f, 0.0f, at.z};
    }
    bool Arrest(std::string_view suspect) { return Use(BySuspect(suspect), suspect); }
    // Stands at the side door but aims at the van's own collider, since the van's root is the item
    // that is used.
    bool Board() { return Use(At("PoliceVan/SideDoor").GetTransform().Position(), "PoliceVan"); }

    std::vector<std::string> VanEvents() const {
        std::vector<std::string> names;
        // The search is case-sensitive and keeps the order in which the events were recorded.
        for (const auto& e : engine.GetSystem<platform::AnalyticsService>()->Events())
            if (e.name.find("Police_Van") != std::string::npos)
                names.push_back(e.name);
        return names;
    }

    platform::FirstPersonPlayer* player = nullptr;
    game::pickPoliceVan* van = nullptr;
};

TEST_F(Custody, TheVanIsAuthoredToTravelWithThePlayerAndStay) {
    ASSERT_NE(van, nullptr);
    // The van item is the van's root: it moves with the van, and its close control stays bound.
    EXPECT_EQ(van->PoliceVan.Get(), &van->Object());
    // With no parent, the van can travel without any other object moving it.
    EXPECT_EQ(van->Object().Parent(), nullptr);
    EXPECT_FALSE(van->removeOnUse);
    // A kinematic body is moved by code and not pushed about by forces or contacts.
    EXPECT_TRUE(van->Object().GetBehaviour<platform::RigidBody>()->IsKinematic());
    EXPECT_EQ(van->HandGuiObject.Get(), engine.FindByName("Crosshair"));
    EXPECT_EQ(van->EngineAudioSource.Get(), engine.FindByName("All Audio Sources", true));
    // The player rides as the van's child and is set down at its position, so their colliders
    // overlap. Without the ignored pair, physics would push them apart.
    EXPECT_TRUE(engine.GetSystem<platform::PhysicsWorld>()->IsCollisionIgnored(
        *van->Object().GetBehaviour<platform::Collider>(), *player->Capsule()));
    EXPECT_EQ(At("LabourCamp/TransferPoint").Tag(), "Transfer");
    EXPECT_TRUE(log->Texts(platform::LogLevel::Warning).empty());
}

TEST_F(Custody, ArrestedSuspectsRideToTheCampAndAreHandedOver) {
    ASSERT_TRUE(Arrest("Suspects/Suspect1"));
    ASSERT_TRUE(Arrest("Suspects/Suspect2"));
    // The suspect leaves the checkpoint for good, and the matching prisoner in the van is switched
    // on in its place.
    EXPECT_EQ(engine.FindByPath("Suspects/Suspect1"), nullptr);
    EXPECT_TRUE(At("PoliceVan/Prisoners/Prisoner1").ActiveSelf());
    EXPECT_TRUE(At("PoliceVan/Prisoners/Prisoner2").ActiveSelf());

    ASSERT_TRUE(Board());
    EXPECT_EQ(van->State(), VanState::Driving);
    EXPECT_EQ(player->Object().Parent(), &van->Object());
    EXPECT_TRUE(At("TravelScenario").ActiveSelf());
    DriveToTheCamp();
    // Tells a real arrival from a drive that merely ran out of frames.
    ASSERT_EQ(van->State(), VanState::Stopped);
    EXPECT_TRUE(At("FinalCutScene").ActiveSelf());
    EXPECT_FALSE(At("TravelScenario").ActiveSelf());
    // The prisoners ride along.
    EXPECT_LT(At("PoliceVan/Prisoners/Prisoner1").GetTransform().Position().x,
              content::kLabourCampPosition.x + 10.0f);

    ASSERT_TRUE(Click("FinalCutScene/TransferPrisoners"));
    Frames(1);
    EXPECT_TRUE(At("LabourCamp/Yard/Prisoner1").ActiveSelf());
    EXPECT_TRUE(At("LabourCamp/Yard/Prisoner2").ActiveSelf());
    // The handover removes the prisoners from the van as well as showing them in the yard, so
    // nobody is counted in both places.
    EXPECT_EQ(engine.FindByPath("PoliceVan/Prisoners/Prisoner1"), nullptr);

    ASSERT_TRUE(Click("FinalCutScene/LeaveVan"));
    Frames(1);
    EXPECT_EQ(van->State(), VanState::Parked);
    EXPECT_FALSE(At("FinalCutScene").ActiveSelf());
    EXPECT_TRUE(player->Object().ActiveSelf());
    // The officer must be detached again, or the parked van would still carry him.
    EXPECT_EQ(player->Object().Parent(), nullptr);
    EXPECT_LT(glm::distance(player->GetTransform().Position(), van->GetTransform().Position()),
              0.05f);
    // The exact list shows that arrests, the drive and the handover add no van events of their
    // own.
    EXPECT_THAT(VanEvents(), ElementsAre("Day_01_Entered_Police_Van", "Day_01_Exited_Police_Van"));
    EXPECT_TRUE(log->Texts(platform::LogLevel::Error).empty());
}

// Arrests the second suspect only, so a handover that went by number of prisoners instead of by
// which ones would show the wrong figure in the yard.
TEST_F(Custody, OnlyThePrisonersAboardAreHandedOver) {
    ASSERT_TRUE(Arrest("Suspects/Suspect2"));
    ASSERT_TRUE(Board());
    DriveToTheCamp();
    ASSERT_TRUE(Click("FinalCutScene/TransferPrisoners"));
    Frames(1);
    EXPECT_FALSE(At("LabourCamp/Yard/Prisoner1").ActiveSelf());
    EXPECT_TRUE(At("LabourCamp/Yard/Prisoner2").ActiveSelf());
    // Still waiting at the checkpoint.
    EXPECT_TRUE(At("Suspects/Suspect1").ActiveSelf());
}

TEST_F(Custody, LeavingOnTheWayStopsTheVanWhereItIs) {
    ASSERT_TRUE(Board());
    auto* input = engine.GetSystem<platform::Input>();
    input->Press(platform::Key::W);
    // Long enough to get more than 3 units from the parking place, which the position check below
    // needs, yet short of the camp.
    Run(1.5);
    input->Release(platform::Key::W);
    ASSERT_TRUE(Click("TravelScenario/CloseButton"));
    Frames(1);
    EXPECT_EQ(van->State(), VanState::Parked);
    EXPECT_FALSE(At("TravelScenario").ActiveSelf());
    EXPECT_LT(van->GetTransform().Position().x, content::kPoliceVanParking.x - 3.0f);
    EXPECT_LT(glm::distance(player->GetTransform().Position(), van->GetTransform().Position()),
              0.05f);
    // The final scene belongs to the arrival at the camp, so getting out on the way must not open
    // it.
    EXPECT_FALSE(At("FinalCutScene").ActiveSelf());
}

TEST_F(Custody, WithoutTheAdControllerTheArrestAndTheRideWorkTheSame) {
    ASSERT_NE(ads::LiveAdController(), nullptr);
    engine.Destroy(ads::LiveAdController()->Object());
    // Destruction takes effect with the frame, and only then does the live controller read as
    // null.
    Frames(1);
    ASSERT_EQ(ads::LiveAdController(), nullptr);

    ASSERT_TRUE(Arrest("Suspects/Suspect1"));
    EXPECT_TRUE(At("PoliceVan/Prisoners/Prisoner1").ActiveSelf());
    ASSERT_TRUE(Board());
    DriveToTheCamp();
    ASSERT_EQ(van->State(), VanState::Stopped);
    ASSERT_TRUE(Click("FinalCutScene/TransferPrisoners"));
    // Follows the transfer with no frame between, so leaving must not undo a handover made in the
    // same frame.
    ASSERT_TRUE(Click("FinalCutScene/LeaveVan"));
    Frames(1);
    EXPECT_TRUE(At("LabourCamp/Yard/Prisoner1").ActiveSelf());
    EXPECT_TRUE(player->Object().ActiveSelf());
    // Without the controller no van events are recorded, while the ride itself goes on unchanged.
    EXPECT_TRUE(VanEvents().empty());
    // The log text is spelt with a small "police", unlike the event names, so the filter in
    // VanEvents would not cover it.
    EXPECT_FALSE(log->ContainsSubstring("Entered_police_Van"));
    EXPECT_TRUE(log->Texts(platform::LogLevel::Error).empty());
}

}  // namespace
