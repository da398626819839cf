// What every usable item shares: reached by the use action only within reach, the player looked
// up through the main camera with the item's collider kept off the player's capsule, the item's
// sounds, what is stuck in it freed and the item removed after use.

#include "game/inspection/usable_item.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/packages/arrow.hpp"
#include "platform/packages/decal.hpp"
#include "platform/packages/decal_pool.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/object_pool.hpp"
#include "platform/packages/positional_sound.hpp"
#include "platform/packages/use_action.hpp"
#include "tests/platform/packages/packages_fixture.hpp"

namespace inspection_test {
namespace {

using ::testing::ElementsAre;
using Outcome = platform::UseResult::Outcome;

constexpr float kEye = 1.6f;

// An item that records its uses and follows the conventions as the game's items do.
class Crate : public game::UsableItem {
  public:
    // The log belongs to the fixture and not to the crate, so recorded names can still be read
    // after the crate has been removed. The vector has to outlive any use of the crate.
    explicit Crate(std::vector<std::string>& uses) : uses_(&uses) {}

    std::string pickupSound = "crate_pickup";
    game::ItemUser user;

    // The result is kept for the tests to inspect. It converts to false when no player was found.
    void OnStart() override { user = LookUpPlayer(); }
    // The use is recorded without any check for an earlier one, so a log with a single entry
    // proves that a repeated call was stopped before it got here. The sound comes before the
    // removal because it is played from the item itself.
    void PickUpItem() override {
        uses_->push_back(Object().Name());
        PlayItemSound(pickupSound);
        RemoveIfUsedUp();
    }

  private:
    std::vector<std::string>* uses_;
};

class UsableItemTest : public packages_test::PackagesFixture {
  protected:
    // The cube is 0.4 wide, so its near face lies 0.2 before the given position. The flag is set
    // before a frame runs, and so before the tests use the crate.
    platform::SceneObject& MakeCrate(const std::string& name, glm::vec3 position,
                                     bool removeOnUse = true) {
        auto& o = Make(name, position);
        o.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(0.4f)});
        o.AddBehaviour<Crate>(uses).removeOnUse = removeOnUse;
        return o;
    }
    std::vector<std::string> uses;
};

TEST_F(UsableItemTest, TheUseActionPicksAnItemOnlyWithinReach) {
    struct Case {
        std::string name;
        float z;  // the crate's centre straight ahead; its near face is 0.2 nearer
        bool wallInFront;
        Outcome outcome;
    };
    // The two middle cases bracket the reach: centres at 2.65 and 2.75 put the near faces at 2.45
    // and 2.55, and only the first is hit. In the last case the wall's face at 0.95 comes before
    // the crate's at 1.8, so something is hit but it cannot be used, which is a different outcome
    // from hitting nothing.
    const std::vector<Case> cases = {
        {"close by", 1.0f, false, Outcome::Used},
        {"just within reach", 2.65f, false, Outcome::Used},
        {"just out of reach", 2.75f, false, Outcome::NothingHit},
        {"far away", 6.0f, false, Outcome::NothingHit},
        {"behind a wall", 2.0f, true, Outcome::NotUsable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one engine, so the previous rig, crate and wall are destroyed and a
        // frame is run for that to take effect before the next set is built.
        for (auto* root : engine.Roots())
            root->Destroy();
        Frames(1);
        uses.clear();
        auto rig = Rig();
        MakeCrate("Crate", {0, kEye, c.z});
        if (c.wallInFront)
            Wall("Wall", {0, kEye, 1.0f}, {2.0f, 2.0f, 0.1f});
        Frames(1);

        EXPECT_EQ(rig.use->Use().outcome, c.outcome);
        EXPECT_EQ(uses.size(), c.outcome == Outcome::Used ? 1u : 0u);
    }
}

TEST_F(UsableItemTest, BeforeTheFirstFrameTheItemFindsThePlayerAndStopsBlockingIt) {
    auto rig = Rig();
    // The crate spans heights 0.7 to 1.1 and stands on the straight line to the walk's goal at z
    // 4, so it would be in the way if the collision were not ignored.
    auto& crate = MakeCrate("Crate", {0, 0.9f, 2.0f});
    Frames(1);
    const auto* item = crate.GetBehaviour<Crate>();
    EXPECT_EQ(item->user.officer.Get(), rig.controller);
    EXPECT_EQ(item->user.playerObj.Get(), rig.player);
    EXPECT_TRUE(world.IsCollisionIgnored(*crate.GetBehaviour<platform::Collider>(),
                                         *rig.controller->Capsule()));

    // The player walks straight through it.
    rig.controller->WalkTo({0, 0, 4.0f});
    Frames(100);
    EXPECT_EQ(rig.controller->GetWalkState(), platform::WalkState::Arrived);
}

TEST_F(UsableItemTest, WithoutAPlayerTheLookupWarnsAndTheItemStillWorks) {
    // No rig is built, so there is no main camera to find a player through. There is no use action
    // either, which is why the pickup is invoked by name further down.
    auto& crate = MakeCrate("Crate", {0, 0, 2.0f}, false);
    Frames(1);
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "no player found through the main camera"));
    EXPECT_FALSE(crate.GetBehaviour<Crate>()->user);
    crate.GetBehaviour<Crate>()->Invoke("PickUpItem");
    EXPECT_THAT(uses, ElementsAre("Crate"));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(UsableItemTest, ItsSoundPlaysAtTheItemWithTheItemsSettingsAndOutlivesIt) {
    auto rig = Rig();
    const platform::Ref<platform::SceneObject> crate(MakeCrate("Crate", {0, kEye, 1.5f}));
    Frames(1);
    ASSERT_TRUE(rig.use->Use().Used());
    // The sound sits on an object of its own, found by its fixed name, and that lets it go on
    // after the crate is gone.
    auto* sound = engine.FindByName(platform::PositionalSound::kObjectName);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetTransform().Position(), glm::vec3(0, kEye, 1.5f));
    const auto* source = sound->GetBehaviour<platform::AudioSource>();
    ASSERT_NE(source, nullptr);
    // Crate sets none of these values itself, so they come from the shared code behind
    // PlayItemSound.
    EXPECT_FLOAT_EQ(source->volume, 0.75f);
    EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(source->pitch, 1.0f);
    EXPECT_FLOAT_EQ(source->minDistance, 1.0f);
    EXPECT_FLOAT_EQ(source->maxDistance, 500.0f);
    Frames(1);
    EXPECT_FALSE(crate);
    EXPECT_NE(engine.FindByName(platform::PositionalSound::kObjectName), nullptr);

    // An optional sound left empty plays nothing.
    auto& quiet = MakeCrate("Quiet", {0, kEye, 1.5f});
    quiet.GetBehaviour<Crate>()->pickupSound.clear();
    Frames(1);
    // The history is not cleared between the two crates, so silence shows as a count that does not
    // grow.
    const auto before = audio.History().size();
    ASSERT_TRUE(rig.use->Use().Used());
    EXPECT_EQ(audio.History().size(), before);
}

TEST_F(UsableItemTest, AfterUseItFreesWhatIsStuckInItAndGoesAndIsNotUsedTwice) {
    auto rig = Rig();
    auto& crate = MakeCrate("Crate", {0, kEye, 1.5f});
    auto& decals = Make("Decals", {}).AddBehaviour<platform::DecalPool>();
    // The crate's near face is at 1.3, so the decal lies 0.01 in front of it, facing back towards
    // the player.
    platform::Decal* decal = decals.Place({0, kEye, 1.29f}, {0, 0, -1}, &crate);
    // At x 0.1 the thin arrow stays clear of the straight line along which Use() looks, so the
    // crate is what gets hit.
    auto& arrowObject = Make("Arrow", {0.1f, kEye, 1.3f});
    arrowObject.AddBehaviour<platform::RigidBody>();
    arrowObject.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(0.02f, 0.02f, 0.6f)});
    auto& arrow = arrowObject.AddBehaviour<platform::Arrow>();
    arrow.StickInto(crate);
    Frames(1);

    // Two uses in the frame the item asked to go: the second finds it used up.
    ASSERT_TRUE(rig.use->Use().Used());
    crate.GetBehaviour<Crate>()->Invoke("PickUpItem", std::vector<std::string>{"Player"});
    EXPECT_THAT(uses, ElementsAre("Crate"));
    EXPECT_TRUE(crate.GetBehaviour<Crate>()->UsedUp());

    const platform::Ref<platform::SceneObject> gone(crate);
    Frames(1);
    EXPECT_FALSE(gone);
    // The decal was placed on the crate but is not destroyed with it: it goes back to the main
    // pool, switched off and ready for reuse.
    EXPECT_EQ(decal->Holder().Parent(), &platform::ObjectPool::Main(engine).Object());
    EXPECT_FALSE(decal->Holder().ActiveSelf());
    // The arrow ends up as a root object with a solid, non-kinematic body, so physics can let it
    // fall, and its tag is now the usable one.
    EXPECT_EQ(arrowObject.Parent(), nullptr);
    EXPECT_EQ(arrowObject.Tag(), "Usable");
    EXPECT_TRUE(arrow.falling);
    EXPECT_FALSE(arrowObject.GetBehaviour<platform::RigidBody>()->IsKinematic());
    EXPECT_FALSE(arrowObject.GetBehaviour<platform::Collider>()->IsTrigger());
}

// Two uses without a frame between them both count here, because an item that stays is not marked
// used up. Invoke accepts no argument or just the user; a second argument throws.
TEST_F(UsableItemTest, AnItemKeptAfterUseIsUsedAgainAndTakesNoMoreThanTheUser) {
    auto rig = Rig();
    auto& crate = MakeCrate("Crate", {0, kEye, 1.5f}, false);
    Frames(1);
    ASSERT_TRUE(rig.use->Use().Used());
    ASSERT_TRUE(rig.use->Use().Used());
    Frames(1);
    EXPECT_FALSE(crate.IsDestroyed());
    EXPECT_THAT(uses, ElementsAre("Crate", "Crate"));
    EXPECT_THROW(crate.GetBehaviour<Crate>()->Invoke("PickUpItem",
                                                     std::vector<std::string>{"Player", "more"}),
                 platform::BadOperationArgs);
}

}  // namespace
}  // namespace inspection_test
