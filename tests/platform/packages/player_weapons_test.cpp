// The player's weapons and weapon pick-ups: granting, switching, firing along the view, and
// handing a pick-up's weapon to the player found through the main camera.

#include "platform/packages/player_weapons.hpp"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "platform/engine/scene_object.hpp"
#include "platform/packages/decal.hpp"
#include "platform/packages/decal_pool.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/use_action.hpp"
#include "platform/packages/weapon_pickup.hpp"
#include "tests/platform/packages/packages_fixture.hpp"

namespace packages_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Outcome = platform::FireResult::Outcome;

// Takes damage and records it.
class Target : public platform::Behaviour {
  public:
    // Keeps a pointer to the caller's list, so the list has to outlive the target. The operation
    // is registered by name because a shot delivers its damage by name, without knowing this type.
    explicit Target(Events& e) : events_(&e) {
        RegisterOperation("ApplyDamage", &Target::ApplyDamage);
    }
    void ApplyDamage(float damage) {
        events_->push_back(fmt::format("{} ApplyDamage {}", Object().Name(), damage));
    }

  private:
    Events* events_;
};

// Leaves `ammo` at its default. The two rounds a test sees after a grant come from `maxAmmo`,
// which the grant fills in.
platform::Weapon MakeWeapon(std::string name, int number, bool usesAmmo, int maxAmmo,
                            float damage) {
    platform::Weapon w;
    w.name = std::move(name);
    w.weaponNumber = number;
    w.usesAmmo = usesAmmo;
    w.maxAmmo = maxAmmo;
    w.damage = damage;
    return w;
}

// The numbers have gaps, so a weapon is found by its number and not by its place in the list, and
// 7 can stand for an unknown one. Granting everything reports the weapons in this order.
std::vector<platform::Weapon> Arsenal() {
    return {MakeWeapon("Knife", 1, false, 0, 25), MakeWeapon("Pistol", 5, true, 2, 75),
            MakeWeapon("FlashLight", 10, false, 0, 0)};
}

// Builds a player who owns this arsenal but carries none of it yet. Weapon notifications go to
// `seen`, while damage goes to the inherited `events`, so each can be compared alone. Members are
// destroyed in reverse order, so both connections go before the list their listeners write to.
class WeaponsTest : public PackagesFixture {
  protected:
    WeaponsTest() {
        platform::PlayerRigDefinition def;
        def.weapons = Arsenal();
        rig = Rig(def);
        given = rig.weapons->onWeaponGiven.AddListener(
            [this](int n) { seen.push_back(fmt::format("given {}", n)); });
        switched = rig.weapons->onActiveWeaponChanged.AddListener(
            [this](int n) { seen.push_back(fmt::format("active {}", n)); });
    }

    platform::PlayerRig rig;
    Events seen;
    platform::Connection given;
    platform::Connection switched;
};

TEST_F(WeaponsTest, GrantingOneOrAllAndSwitching) {
    auto& w = *rig.weapons;
    EXPECT_EQ(w.ActiveWeapon(), nullptr);
    EXPECT_FALSE(w.SelectWeapon(5));  // not carried yet

    // The first weapon granted to empty hands also becomes active, and "given" is reported before
    // "active".
    EXPECT_TRUE(w.GiveWeapon(5));
    EXPECT_EQ(w.ActiveWeapon()->name, "Pistol");
    EXPECT_EQ(w.ActiveWeapon()->ammo, 2);
    EXPECT_FALSE(w.GiveWeapon(7));  // no such weapon: a warning
    EXPECT_TRUE(log->ContainsSubstring("no weapon number 7"));

    // Reports a grant for all three weapons, including the pistol that is already carried.
    w.GiveAllWeaponsAndAmmo();  // the active weapon stays
    EXPECT_EQ(w.ActiveWeapon()->name, "Pistol");
    EXPECT_TRUE(w.HasWeapon(1) && w.HasWeapon(10));
    EXPECT_TRUE(w.SelectWeapon(10));
    EXPECT_TRUE(w.SelectWeapon(10));  // already active: no event

    // The refused selection, the unknown number and the repeated selection of 10 add nothing here.
    // The middle three grants come from the single call that gives everything.
    EXPECT_THAT(seen,
                ElementsAre("given 5", "active 5", "given 1", "given 5", "given 10", "active 10"));
}

// Unlike the test above, nothing is in hand here, so granting everything must also choose a
// weapon.
TEST_F(WeaponsTest, GivingAllWithNoneActiveActivatesTheFirst) {
    rig.weapons->GiveAllWeaponsAndAmmo();
    EXPECT_EQ(rig.weapons->ActiveWeapon()->weaponNumber, 1);
}

TEST_F(WeaponsTest, FiringSendsDamageUpTheChainMarksTheSurfaceAndUsesAmmunition) {
    // The car has no collider, so the shot can only strike the tyre, and the car gets its damage
    // as the tyre's parent.
    auto& car = Make("Car", {0, 1.6f, 6});
    car.AddBehaviour<Target>(events);
    // `Make` sets the position after parenting and in world space, so the tyre stands at z = 5 and
    // not at 6 + 5 = 11. Its height of 1.6 puts it level with the player's eyes.
    auto& tyre = Make("Tyre", {0, 1.6f, 5}, &car);
    tyre.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(1.0f)});
    tyre.AddBehaviour<Target>(events);
    rig.weapons->GiveWeapon(5);

    const auto first = rig.weapons->Fire();
    EXPECT_EQ(first.outcome, Outcome::Hit);
    EXPECT_EQ(first.hitObject, &tyre);
    // Counts the objects that accepted the damage: the tyre that was hit, then its parent.
    EXPECT_EQ(first.receivers, 2);
    EXPECT_EQ(rig.weapons->Fire().outcome, Outcome::Hit);
    // An empty weapon sends no damage and leaves no mark, which is why four damage lines and two
    // decals are expected below, not six and three.
    EXPECT_EQ(rig.weapons->Fire().outcome, Outcome::NoAmmo);  // two rounds only

    EXPECT_THAT(events, ElementsAre("Tyre ApplyDamage 75", "Car ApplyDamage 75",
                                    "Tyre ApplyDamage 75", "Car ApplyDamage 75"));
    // Each hit left a decal on the tyre's face, which follows the tyre.
    const auto decals = tyre.GetBehavioursInChildren<platform::Decal>(true);
    // Stops the test here on a wrong count, since the next line indexes the list.
    ASSERT_EQ(decals.size(), 2u);
    // The box is 1 unit deep around z = 5, so its near face is at 5 - 0.5 = 4.5. The tolerance
    // leaves room for a small gap between decal and surface.
    EXPECT_NEAR(decals[0]->Object().GetTransform().Position().z, 4.5f, 0.01f);
}

TEST_F(WeaponsTest, TheFireKeyFiresOncePerPressAndOnlyWithInput) {
    auto& tyre = Make("Tyre", {0, 1.6f, 5});
    tyre.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(1.0f)});
    tyre.AddBehaviour<Target>(events);
    // The knife uses no ammunition, so a surplus shot would show up as another damage line and
    // could not be hidden by an empty weapon.
    rig.weapons->GiveWeapon(1);
    input.Press(rig.weapons->fireKey);
    Frames(3);  // held: one shot
    input.Release(rig.weapons->fireKey);
    // A frame with the key up makes the next press a new one, so its lack of effect is due to
    // `useInput` alone.
    Frames(1);
    rig.weapons->useInput = false;
    input.Press(rig.weapons->fireKey);
    input.Release(rig.weapons->fireKey);
    Frames(2);
    EXPECT_THAT(events, ElementsAre("Tyre ApplyDamage 25"));
}

TEST_F(WeaponsTest, FiringWithoutAWeaponOrAtNothing) {
    EXPECT_EQ(rig.weapons->Fire().outcome, Outcome::NoWeapon);
    rig.weapons->GiveWeapon(1);
    EXPECT_EQ(rig.weapons->Fire().outcome, Outcome::Missed);  // knives need no ammunition
    EXPECT_EQ(rig.weapons->Fire().outcome, Outcome::Missed);
}

TEST_F(WeaponsTest, APickUpHandsItsWeaponToThePlayerFoundThroughTheMainCamera) {
    // Placed at eye height straight ahead, where using along the view reaches it.
    auto& knife = Make("Knife", {0, 1.6f, 1.5f});
    knife.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(0.4f)});
    auto& pickup = knife.AddBehaviour<platform::WeaponPickup>();
    pickup.weaponNumber = 1;
    pickup.pickupSound = "pickup";
    Events picked;
    auto c = pickup.onPickedUp.AddListener(
        [&](int n) { picked.push_back(fmt::format("picked {}", n)); });

    EXPECT_TRUE(rig.use->Use().Used());
    // Gives the engine a frame to carry out the removal before the object is looked up by name.
    Frames(1);

    EXPECT_TRUE(rig.weapons->HasWeapon(1));
    EXPECT_THAT(picked, ElementsAre("picked 1"));
    EXPECT_EQ(engine.FindByName("Knife"), nullptr);  // removed on use
    // `front()` on an empty history would be undefined behaviour, so the test stops here if no
    // sound was played.
    ASSERT_FALSE(audio.History().empty());
    EXPECT_EQ(audio.History().front().clip, "pickup");
    // The test sets no volume, so this is the one the pick-up uses by default.
    EXPECT_FLOAT_EQ(audio.History().front().volume, 0.75f);
}

// `HandOver` is called directly, so the offer needs no collider and can stand off to the side at x
// = 10. Removing the object belongs to being used, not to handing over.
TEST_F(WeaponsTest, AShopRewritesTheNumberAndHandsOverWithoutRemovingTheOffer) {
    auto& offer = Make("ShopRifle", {10, 0, 0});
    auto& pickup = offer.AddBehaviour<platform::WeaponPickup>();
    pickup.weaponNumber = 5;
    EXPECT_TRUE(pickup.HandOver());
    EXPECT_TRUE(pickup.HandOver());  // again: ammunition filled again
    Frames(1);
    EXPECT_NE(engine.FindByName("ShopRifle"), nullptr);
    // The second hand-over reports a grant again but no change of active weapon, because the
    // pistol is already in hand.
    EXPECT_THAT(seen, ElementsAre("given 5", "active 5", "given 5"));
}

TEST_F(WeaponsTest, AFailedHandOverLeavesThePickUpInPlace) {
    // The pick-up reaches the player through the camera's tag, so changing the tag breaks that
    // path while the rig itself stays complete.
    rig.camera->SetTag("Untagged");  // the player can no longer be found
    auto& knife = Make("Knife", {0, 1.6f, 1.5f});
    knife.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(0.4f)});
    knife.AddBehaviour<platform::WeaponPickup>().weaponNumber = 1;

    // The result is not checked: the test is about what remains after the hand-over fails. The
    // knife must stay so that the weapon is not lost.
    rig.use->Use();
    Frames(1);

    EXPECT_NE(engine.FindByName("Knife"), nullptr);
    EXPECT_TRUE(log->ContainsSubstring("no player with weapons found through the main camera"));
    EXPECT_THAT(seen, IsEmpty());
}

}  // namespace
}  // namespace packages_test
