// The use action: which item a look at the scenery reaches, how PickUpItem travels up the parent
// chain, and what it passes through.

#include "platform/packages/use_action.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/engine/scene_object.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/positional_sound.hpp"
#include "tests/platform/packages/packages_fixture.hpp"

namespace packages_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Outcome = platform::UseResult::Outcome;

// Height of the player's eyes. Scenery placed at this height with x = 0 lies on the line of sight
// of a player who has not turned.
constexpr float kEye = 1.6f;

class UseActionTest : public PackagesFixture {};

struct Piece {
    enum Kind { Item, Wall } kind;
    std::string name;
    float z;  // centre, straight ahead of the eyes
};

// The `picked` list serves twice: as the events expected in order, and by its size as the number
// of receivers.
struct UseCase {
    std::string name;
    std::vector<Piece> scenery;
    Outcome outcome;
    Events picked;
};

// Reach is measured to the near face, not the centre: an item at 2.65 is met at 2.45, inside 2.5,
// while one at 2.75 is met at 2.55, outside. A wall that is hit gives NotUsable, unlike an empty
// view, which gives NothingHit.
TEST_F(UseActionTest, ReachesTheNearestItemWithinReachAndNothingBehindAWall) {
    // Items are boxes of 0.4: their near face is 0.2 in front of their centre. Reach is 2.5.
    const std::vector<UseCase> cases = {
        {"nearest of two in reach",
         {{Piece::Item, "Near", 1.5f}, {Piece::Item, "Far", 2.2f}},
         Outcome::Used,
         {"Near PickUpItem"}},
        {"the nearer one even when made last",
         {{Piece::Item, "Far", 2.2f}, {Piece::Item, "Near", 1.0f}},
         Outcome::Used,
         {"Near PickUpItem"}},
        {"item behind a wall",
         {{Piece::Wall, "Wall", 1.0f}, {Piece::Item, "Item", 2.0f}},
         Outcome::NotUsable,
         {}},
        {"wall behind the item",
         {{Piece::Item, "Item", 1.5f}, {Piece::Wall, "Wall", 2.0f}},
         Outcome::Used,
         {"Item PickUpItem"}},
        {"item just within reach",
         {{Piece::Item, "Item", 2.65f}},
         Outcome::Used,
         {"Item PickUpItem"}},
        {"item out of reach", {{Piece::Item, "Item", 2.75f}}, Outcome::NothingHit, {}},
        {"nothing there", {}, Outcome::NothingHit, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case in a world of its own.
        for (auto* root : engine.Roots())
            root->Destroy();
        // Lets the destroyed roots, the last case's player among them, go before the new player
        // and scenery are made.
        Frames(1);
        events.clear();

        auto rig = Rig();
        for (const auto& piece : c.scenery) {
            if (piece.kind == Piece::Item)
                Item(piece.name, {0, kEye, piece.z});
            else
                Wall(piece.name, {0, kEye, piece.z}, {2.0f, 2.0f, 0.1f});
        }
        const platform::UseResult result = rig.use->Use();
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(events, c.picked);
        // Each item writes one event when it answers, so the two counts have to agree.
        EXPECT_EQ(result.receivers, static_cast<int>(c.picked.size()));
    }
}

TEST_F(UseActionTest, SendsUpTheParentChainSkippingObjectsWithoutTheOperation) {
    auto rig = Rig();
    auto& root = Make("Crate", {0, kEye, 2.0f});
    // The crate has no collider and cannot be hit itself. It can answer only because the call
    // travels up from the handle.
    root.AddBehaviour<RecordingItem>(events);
    // The lid has neither a collider nor the operation. The call must pass over it and go on to
    // the crate, not stop there.
    auto& middle = Make("Lid", {0, kEye, 2.0f}, &root);
    auto& leaf = Make("Handle", {0, kEye, 1.5f}, &middle);
    leaf.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(0.4f)});
    // The extra true registers an operation that takes the user, which is why "Player" appears in
    // this item's event and not in the crate's.
    leaf.AddBehaviour<RecordingItem>(events, true);

    const auto result = rig.use->Use();

    EXPECT_EQ(result.outcome, Outcome::Used);
    EXPECT_EQ(result.hitObject, &leaf);
    EXPECT_EQ(result.receivers, 2);
    // The hit object first, then its parents; an operation that takes the user gets the player's
    // object, one that takes nothing is called without it.
    EXPECT_THAT(events, ElementsAre("Handle PickUpItem Player", "Crate PickUpItem"));
}

TEST_F(UseActionTest, DisabledItemsDoNotAnswer) {
    auto rig = Rig();
    auto& item = Item("Item", {0, kEye, 1.5f});
    // Only the behaviour is disabled and the collider stays, so the look still hits the item. That
    // makes the outcome NotUsable, not NothingHit.
    item.GetBehaviour<RecordingItem>()->SetEnabled(false);

    EXPECT_EQ(rig.use->Use().outcome, Outcome::NotUsable);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(UseActionTest, AnItemThatIgnoresThePlayersCapsuleIsStillUsed) {
    auto rig = Rig();
    auto& item = Item("Item", {0, kEye, 1.5f});
    // Ignoring the capsule is a matter of collisions between those two colliders, for example so
    // that a player can walk through an item. The look must not take it over.
    world.IgnoreCollision(*item.GetBehaviour<platform::Collider>(), *rig.controller->Capsule());

    EXPECT_TRUE(rig.use->Use().Used());
    EXPECT_THAT(events, ElementsAre("Item PickUpItem"));
}

TEST_F(UseActionTest, LooksPastThePlayersOwnColliders) {
    auto rig = Rig();
    // A held weapon's collider right in front of the eyes.
    auto& held = Make("Rifle", {0, kEye, 0.6f}, rig.player);
    held.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(0.3f)});
    // With an operation of its own, the rifle would show up in the events if the look stopped at
    // it.
    held.AddBehaviour<RecordingItem>(events);
    Item("Item", {0, kEye, 1.5f});

    EXPECT_TRUE(rig.use->Use().Used());
    EXPECT_THAT(events, ElementsAre("Item PickUpItem"));
}

TEST_F(UseActionTest, FollowsTheViewAfterATurn) {
    auto rig = Rig();
    Item("Ahead", {0, kEye, 1.5f});
    Item("Right", {1.5f, kEye, 0});
    // Low, but within reach: from the eyes it is 1.4 down and 1.2 forward, about 1.84 to its
    // centre.
    Item("Below", {0, 0.2f, 1.2f});

    // A positive turn goes to the right, from +Z to +X. "Ahead" must not appear in the events,
    // which shows that the look uses the current view and not the starting one.
    rig.controller->Turn(90.0f);
    rig.use->Use();
    rig.controller->LookAt({0, 0.2f, 1.2f});
    rig.use->Use();

    EXPECT_THAT(events, ElementsAre("Right PickUpItem", "Below PickUpItem"));
}

TEST_F(UseActionTest, TheUseKeyUsesOncePerPress) {
    // The returned rig is not needed, since its objects live in the engine and the key reaches the
    // use action there.
    Rig();
    Item("Item", {0, kEye, 1.5f});

    input.Press(platform::Key::E);
    Frames(3);  // held: it went down once
    input.Release(platform::Key::E);
    // The frame between release and press lets the key be seen as up, so that the next press
    // counts as a new one.
    Frames(1);
    input.Press(platform::Key::E);
    Frames(1);

    EXPECT_THAT(events, ElementsAre("Item PickUpItem", "Item PickUpItem"));
}

TEST_F(UseActionTest, ADeadPlayerUsesNothing) {
    auto rig = Rig();
    // Keeps the player dead. With a restart on death there could be a living player again by the
    // time Use is called.
    rig.controller->restartOnDeath = false;
    Item("Item", {0, kEye, 1.5f});
    rig.controller->ApplyDamage(1000.0f);

    EXPECT_EQ(rig.use->Use().outcome, Outcome::NoPlayer);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(UseActionTest, PlaysItsSoundThroughTheAudioSystemOnlyWhenSomethingWasUsed) {
    auto rig = Rig();
    rig.use->useSound = "use";
    // The wall is hit but has nothing to use, so this Use must stay silent.
    Wall("Wall", {0, kEye, 1.0f}, {2, 2, 0.1f});
    rig.use->Use();
    EXPECT_TRUE(audio.History().empty());

    engine.FindByName("Wall")->Destroy();
    // The wall has to be gone before the next Use, as it would hide the item behind it.
    Frames(1);
    Item("Item", {0, kEye, 1.5f});
    rig.use->Use();
    ASSERT_EQ(audio.History().size(), 1u);
    EXPECT_EQ(audio.History()[0].clip, "use");
    // The sound comes from a one-shot sound object, not from the player or the item, so it does
    // not depend on the item staying alive.
    EXPECT_EQ(audio.History()[0].object, std::string(platform::PositionalSound::kObjectName));
}

TEST_F(UseActionTest, AnItemThatDestroysItselfStillLetsItsParentsAnswer) {
    // Usable items destroy their own object when used; the parents were chosen before.
    class SelfRemoving : public platform::Behaviour {
      public:
        explicit SelfRemoving(Events& e) : events_(&e) {
            // The event is written before the object is destroyed, and Destroy is called from
            // inside the operation while the use action is still working through its receivers.
            RegisterOperation("PickUpItem", [this](platform::OperationArgs) {
                events_->push_back("Bottle PickUpItem");
                Object().Destroy();
            });
        }
        Events* events_;
    };
    auto rig = Rig();
    // The shelf has no collider, so the look hits the bottle and the shelf is reached as its
    // parent.
    auto& shelf = Make("Shelf", {0, kEye, 1.5f});
    shelf.AddBehaviour<RecordingItem>(events);
    auto& bottle = Make("Bottle", {0, kEye, 1.5f}, &shelf);
    bottle.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(0.4f)});
    bottle.AddBehaviour<SelfRemoving>(events);

    EXPECT_EQ(rig.use->Use().receivers, 2);
    // The bottle's removal is complete after this frame, so the search by name below finds
    // nothing.
    Frames(1);
    EXPECT_THAT(events, ElementsAre("Bottle PickUpItem", "Shelf PickUpItem"));
    EXPECT_EQ(engine.FindByName("Bottle"), nullptr);
}

}  // namespace
}  // namespace packages_test
