// Interaction objects: using one hides the first object where it stands and shows the second,
// exactly once however often it is used in the frame it removes itself; UnpackObj appears only
// for stuck arrows; the swap is the same with and without the ad controller.

#include "game/inspection/interaction_position_handler.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/packages/arrow.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/player_rig.hpp"
#include "platform/packages/use_action.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/shape.hpp"
#include "tests/support/ad_fixture.hpp"
#include "tests/support/engine_fixture.hpp"

namespace inspection_test {
namespace {

using ::testing::ElementsAre;

// A suspect standing in front of the player, and the prisoner he becomes in the van.
template <class Base>
class Arrest : public Base {
  protected:
    // Both systems go in before any object is created, and the batch stays open until the
    // constructor returns, so the objects' hooks see finished fields. The base class depends on
    // the template parameter, which is why engine is reached through this-> and AddSystem needs
    // the template keyword.
    Arrest() {
        auto& engine = this->engine;
        physics = &engine.template AddSystem<platform::PhysicsWorld>(engine);
        audio = &engine.template AddSystem<platform::AudioSystem>();
        auto batch = engine.BeginBatch();
        platform::PlayerRigDefinition rig;
        rig.position = {0, 0, 0};
        player = platform::MakePlayerRig(engine, rig);

        suspect = &engine.CreateObject("Suspect");
        // Two units ahead of the player at the origin. The capsule is 1.8 high and centred at 0.9,
        // so it spans heights 0 to 1.8 and the look target in UseSuspect, 1.2 up, falls inside it.
        suspect->GetTransform().SetPosition({0, 0, 2});
        suspect->AddBehaviour<platform::Shape>().kind = platform::ShapeKind::Capsule;
        suspect->AddBehaviour<platform::Collider>(
            platform::CapsuleShape{0.4f, 1.8f, platform::CapsuleAxis::Y, {0.0f, 0.9f, 0.0f}});
        // A child that gets no Shape: one test checks that it stays active when its parent is
        // hidden, another makes it the object to hide.
        cuffs = &engine.CreateObject("Cuffs", suspect);
        prisoner = &engine.CreateObject("Prisoner");
        prisoner->SetActive(false);
        // Attached after the prisoner is switched off, so the first OnEnable the recorder notes is
        // the one caused by the swap.
        this->RecorderOn(*prisoner);
        unpack = &engine.CreateObject("Unpack");
        unpack->SetActive(false);

        handler = &suspect->AddBehaviour<game::InteractionPositionHandler>();
        handler->ObjOne = suspect;
        handler->ObjTwo = prisoner;
        handler->UnpackObj = unpack;
        handler->pickupSound = "cuffs_click";
        handler->fullSound = "prisoner_sigh";
    }

    // Kept apart from the constructor so that a test can change the handler's fields, such as
    // removeOnUse or ObjOne, before the first frame runs.
    void Start() { this->Frames(2); }

    // Goes through the player's aim and use action rather than calling the handler, so the suspect
    // has to be reachable by the look ray as well as usable.
    platform::UseResult UseSuspect() {
        player.controller->LookAt(suspect->GetTransform().Position() + glm::vec3(0, 1.2f, 0));
        return player.use->Use();
    }

    // Keeps only the records that start a clip, in the order of the history; other audio actions
    // would otherwise break the exact sequences the tests compare.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> clips;
        for (const auto& r : audio->History())
            if (r.action == platform::AudioAction::OneShot ||
                r.action == platform::AudioAction::Play)
                clips.push_back(r.clip);
        return clips;
    }

    // Counts activations, not swaps: showing a prisoner who is already active adds nothing here.
    // Tests that must detect a repeated swap therefore look at the sounds or the log line as well.
    int PrisonerEnables() const {
        int n = 0;
        for (const auto& e : this->events)
            if (e == "Prisoner:OnEnable")
                ++n;
        return n;
    }

    platform::PhysicsWorld* physics = nullptr;
    platform::AudioSystem* audio = nullptr;
    platform::PlayerRig player;
    platform::SceneObject* suspect = nullptr;
    platform::SceneObject* cuffs = nullptr;
    platform::SceneObject* prisoner = nullptr;
    platform::SceneObject* unpack = nullptr;
    game::InteractionPositionHandler* handler = nullptr;
};

using InteractionObjects = Arrest<testing_support::EngineFixture>;

TEST_F(InteractionObjects, HidesTheFirstWhereItStandsAndShowsTheSecond) {
    // The suspect has to outlive its use here, since the checks below read its shape, collider and
    // child.
    handler->removeOnUse = false;
    Start();
    // The player's capsule passes through the item even before it is used, while the collider
    // itself stays in the world for the look ray to find.
    EXPECT_TRUE(physics->IsCollisionIgnored(*suspect->GetBehaviour<platform::Collider>(),
                                            *player.controller->Capsule()));
    ASSERT_TRUE(UseSuspect().Used());
    EXPECT_FALSE(suspect->GetBehaviour<platform::Shape>()->Visible());
    // Invisible, but still there: its object, collider and children stay active.
    EXPECT_TRUE(suspect->ActiveSelf());
    EXPECT_TRUE(suspect->GetBehaviour<platform::Collider>()->InWorld());
    EXPECT_TRUE(cuffs->ActiveSelf());
    EXPECT_TRUE(prisoner->ActiveSelf());
    // Nothing is stuck in the suspect, so there is no arrow to unpack.
    EXPECT_FALSE(unpack->ActiveSelf());
    // Further frames show that the two clips are not repeated later on.
    Frames(3);
    EXPECT_THAT(Sounds(), ElementsAre("cuffs_click", "prisoner_sigh"));
    EXPECT_TRUE(
        log->Contains("InteractionPositionHandler of 'Suspect': hides 'Suspect', shows "
                      "'Prisoner'"));
}

TEST_F(InteractionObjects, SwapsExactlyOnceWhenUsedTwiceInTheFrameItGoes) {
    Start();
    // Turns false once the object is destroyed, which a raw pointer cannot show.
    const platform::Ref<platform::SceneObject> item(suspect);
    ASSERT_TRUE(UseSuspect().Used());
    // Still in the world until the frame ends: the key and a bound control in the same frame.
    ASSERT_TRUE(UseSuspect().Used());
    // The third attempt in the same frame, this time by method name and without the player's aim.
    // All three must add up to one swap.
    handler->Invoke("PickUpItem");
    Frames(1);
    EXPECT_FALSE(item);
    EXPECT_EQ(PrisonerEnables(), 1);
    EXPECT_THAT(Sounds(), ElementsAre("cuffs_click", "prisoner_sigh"));
    // The enable count alone would stay at 1 even after a second swap, so the log line and the two
    // clips are what prove that the repeats did nothing.
    EXPECT_EQ(log->CountOf("InteractionPositionHandler of 'Suspect': hides 'Suspect', shows "
                           "'Prisoner'"),
              1u);
    // Gone: nothing left to use.
    EXPECT_NE(UseSuspect().outcome, platform::UseResult::Outcome::Used);
}

// The counterpart of the test above: with removeOnUse off, each use is a full swap with its own
// pair of sounds. Two uses give four clips, yet one OnEnable, because the prisoner is already
// active the second time.
TEST_F(InteractionObjects, AnItemThatStaysSwapsAgainWithoutShowingTheSecondTwice) {
    handler->removeOnUse = false;
    Start();
    UseSuspect();
    Frames(1);
    UseSuspect();
    Frames(1);
    EXPECT_EQ(PrisonerEnables(), 1);
    EXPECT_THAT(Sounds(),
                ElementsAre("cuffs_click", "prisoner_sigh", "cuffs_click", "prisoner_sigh"));
}

TEST_F(InteractionObjects, ShowsUnpackObjOnlyWhenItLetsGoOfStuckArrows) {
    struct Case {
        bool arrow;
        bool removeOnUse;
        bool unpackShown;
    };
    // Both conditions are needed. Removal without an arrow and an arrow on an item that stays each
    // leave UnpackObj hidden; only the last case, with both, shows it.
    for (const Case c :
         {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "arrow " << c.arrow << ", removeOnUse " << c.removeOnUse);
        auto& item = engine.CreateObject("Crate");
        item.GetTransform().SetPosition({3, 0, 3});
        auto& shown = engine.CreateObject("Shown");
        shown.SetActive(false);
        auto& unpacked = engine.CreateObject("Unpacked");
        unpacked.SetActive(false);
        if (c.arrow) {
            // Ends with this block, so the arrow is complete, body and collider included, and its
            // hooks have run before the handler is added to the crate.
            auto batch = engine.BeginBatch();
            auto& a = engine.CreateObject("Arrow", &item);
            a.AddBehaviour<platform::RigidBody>();
            a.AddBehaviour<platform::Collider>(platform::BoxShape{{0.05f, 0.05f, 0.6f}});
            a.AddBehaviour<platform::Arrow>();
        }
        // ObjOne is left unset on the crate; the second object must be shown all the same.
        auto& crate = item.AddBehaviour<game::InteractionPositionHandler>();
        crate.ObjTwo = &shown;
        crate.UnpackObj = &unpacked;
        crate.removeOnUse = c.removeOnUse;
        Frames(1);
        crate.PickUpItem();
        // Checked before another frame runs: the swap and the unpacking happen inside the call,
        // not when the item is removed.
        EXPECT_TRUE(shown.ActiveSelf());
        EXPECT_EQ(unpacked.ActiveSelf(), c.unpackShown);
        // With removeOnUse off the crate would stay, so the test removes it itself. The frame that
        // follows completes the removal before the next case creates another object of the same
        // name.
        engine.Destroy(item);
        Frames(1);
    }
}

TEST_F(InteractionObjects, AnObjectWithoutAShapeIsWarnedAbout) {
    // The cuffs have no Shape and there is no second object, so the call can neither hide nor show
    // anything. That must end in a warning naming the full path, not in an error.
    handler->ObjOne = cuffs;
    handler->ObjTwo = nullptr;
    Start();
    handler->PickUpItem();
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "'Suspect/Cuffs' has no Shape to hide"));
    EXPECT_EQ(Errors(), 0u);
}

// The arrest is the same with the ad controller beside it: the swap asks for no ad and reports
// nothing itself (the HUD's arrest button does both).
using InteractionObjectsWithAds = Arrest<testing_support::AdFixture>;

TEST_F(InteractionObjectsWithAds, AnArrestSwapsTheSameAndReportsNothingItself) {
    // Declared before the listener that captures it by reference, so it is destroyed after the
    // connection.
    std::vector<ads::AdType> asked;
    auto listening = controller.onShowAd.AddListener([&](ads::AdType t) { asked.push_back(t); });
    Start();
    // Taken after Start, so whatever is reported during start-up does not count against the swap.
    const auto before = CloudNames().size();
    ASSERT_TRUE(UseSuspect().Used());
    Frames(1);
    EXPECT_TRUE(prisoner->ActiveSelf());
    EXPECT_EQ(PrisonerEnables(), 1);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(CloudNames().size(), before);
    EXPECT_EQ(Errors(), 0u);
}

}  // namespace
}  // namespace inspection_test
