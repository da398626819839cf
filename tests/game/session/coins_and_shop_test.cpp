// The coin labels, the pay and fine buttons, and the weapon shop.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/session/coins_display.hpp"
#include "game/session/give_cash.hpp"
#include "game/session/saved_coin_manager.hpp"
#include "game/session/shop_manager.hpp"
#include "game/session/shop_trigger.hpp"
#include "game/session/take_cash.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/stored_settings.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/player_rig.hpp"
#include "platform/packages/player_weapons.hpp"
#include "platform/packages/weapon_pickup.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using game::SavedCoinManager;
using platform::LogLevel;

// The lowest balance has no positive counterpart in 32 bits, so code that wrote a minus sign and
// then the negated number would overflow on it.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// --- Coin labels --------------------------------------------------------------------------------

struct LabelCase {
    const char* current;
    std::int32_t coins;
    const char* shown;
};

// LabelText keeps what stands before the first "$" and writes "$" and the balance after it. Its
// result is a valid next input, which matters because the label is rewritten from its own text.
TEST(CoinsDisplayText, KeepsTheCaptionBeforeTheFirstDollarAndWritesTheBalance) {
    const LabelCase cases[] = {
        {"Coins $0", 250, "Coins $250"},    // the authored form
        {"Coins $250", 250, "Coins $250"},  // stable from frame to frame
        {"Coins", 5, "Coins$5"},            // no "$": appended
        {"Coins$5", 5, "Coins$5"},          // ... and it does not grow
        {"", 0, "$0"},
        {"$", 7, "$7"},
        {"A$B$C", -50, "A$-50"},  // only the first "$" counts
        {"Coins $0", kMin, "Coins $-2147483648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::CoinsDisplay::LabelText(c.current, c.coins), c.shown) << c.current;
}

// SavedCoinManager keeps the balance in static state, which outlives each engine. The fixture
// therefore forgets it on both sides of a test and gives the engine settings held in memory.
class CoinsFixture : public testing_support::EngineFixture {
  protected:
    CoinsFixture() {
        SavedCoinManager::ForgetLoadedBalance();
        engine.SetSettings(std::make_unique<platform::MemorySettings>());
    }
    // Without this, a later test in the same process could start with the balance this one loaded.
    ~CoinsFixture() override { SavedCoinManager::ForgetLoadedBalance(); }

    // A wallet that loads `saved` from "Coins".
    void Wallet(std::int32_t saved) {
        // The setting has to be there before the manager starts in the frame below, since that is
        // where the manager reads its opening balance.
        engine.Settings().SetInt("Coins", saved);
        engine.CreateObject("Wallet").AddBehaviour<SavedCoinManager>();
        Frames(1);
    }
    // The odd fallback tells a missing "Coins" key apart from a stored balance of 0.
    std::int32_t Stored() { return engine.Settings().GetInt("Coins", 12345); }
    // The cast holds only while the settings are the MemorySettings put in by the constructor; a
    // test that swaps in another type must not call this.
    int Saves() { return static_cast<platform::MemorySettings&>(engine.Settings()).SaveCount(); }
};

TEST_F(CoinsFixture, ALabelFollowsTheBalanceAndALabelWithoutTextIsOneErrorLine) {
    Wallet(40);
    auto& labelObject = engine.CreateObject("CoinLabel");
    auto& label = labelObject.AddBehaviour<platform::Text>();
    label.text = "Coins";
    labelObject.AddBehaviour<game::CoinsDisplay>();
    auto& bare = engine.CreateObject("Bare");
    bare.AddBehaviour<game::CoinsDisplay>();
    // Several frames, so that the label is rewritten from its own output and the bare object has
    // more than one chance to log.
    Frames(3);
    EXPECT_EQ(label.text, "Coins$40");
    SavedCoinManager::Add(engine, 60);
    Frames(1);
    EXPECT_EQ(label.text, "Coins$100");
    // Four frames have run by now, so the missing text is reported once and not once a frame.
    EXPECT_EQ(Errors(), 1u);
    EXPECT_TRUE(Logged(LogLevel::Error, "CoinsDisplay of 'Bare'"));
}

// --- Pay and fine -------------------------------------------------------------------------------

TEST_F(CoinsFixture, PayAndFineChangeTheSavedBalanceAndMayGoBelowZero) {
    Wallet(50);
    auto& buttons = engine.CreateObject("Cash");
    auto& give = buttons.AddBehaviour<game::GiveCash>();
    auto& take = buttons.AddBehaviour<game::TakeCash>();
    // Taken after Wallet, so that any save made while loading is left out of the count.
    const int saves = Saves();

    struct Step {
        void (*press)(game::GiveCash&, game::TakeCash&);
        std::int32_t balance;
    };
    // A fine takes 100 and a pay gives 100 or 200: 50 - 100 = -50, then -150, then -50, then -50 +
    // 200 = 150.
    const Step steps[] = {
        {[](game::GiveCash&, game::TakeCash& t) { t.Press(); }, -50},
        {[](game::GiveCash&, game::TakeCash& t) { t.Press(); }, -150},
        {[](game::GiveCash& g, game::TakeCash&) { g.Press(); }, -50},
        {[](game::GiveCash& g, game::TakeCash&) { g.PressFor200(); }, 150},
    };
    // Also the number of saves expected since the baseline: exactly one for each press.
    int n = 0;
    for (const auto& step : steps) {
        step.press(give, take);
        ++n;
        EXPECT_EQ(SavedCoinManager::coins, step.balance) << "step " << n;
        EXPECT_EQ(Stored(), step.balance) << "step " << n;
        EXPECT_EQ(Saves(), saves + n) << "every change is saved at once";
    }
}

TEST_F(CoinsFixture, TheFeedbackImageGoesThreeSecondsAfterTheFirstPress) {
    Wallet(0);
    auto& valid = engine.CreateObject("ValidInspection");
    auto& invalid = engine.CreateObject("InvalidInspection");
    valid.SetActive(false);
    invalid.SetActive(false);
    auto& buttons = engine.CreateObject("Cash");
    auto& give = buttons.AddBehaviour<game::GiveCash>();
    give.ValidInspection = &valid;
    auto& take = buttons.AddBehaviour<game::TakeCash>();
    take.invalidInspection = &invalid;

    give.Press();
    take.Press();
    EXPECT_TRUE(valid.ActiveSelf());
    EXPECT_TRUE(invalid.ActiveSelf());
    Run(1.0);
    // This press at 1.0 s must not restart the wait. The image is still up at 2.9 s and gone at
    // 3.1 s, whereas a restarted wait would keep it until 4.0 s.
    give.Press();
    Run(1.9);
    EXPECT_TRUE(valid.ActiveSelf());
    EXPECT_TRUE(invalid.ActiveSelf());
    Run(0.2);  // 3.1 s after the first presses
    EXPECT_FALSE(valid.ActiveSelf());
    EXPECT_FALSE(invalid.ActiveSelf());
    // 0 + 100 - 100 + 100: the second press pays even though its image was already showing.
    EXPECT_EQ(Stored(), 100);

    // Without images the coins still change.
    auto& plain = engine.CreateObject("Plain").AddBehaviour<game::GiveCash>();
    plain.Press();
    // Longer than the three seconds, so a delayed hide with no image to act on would have run and
    // shown up as an error.
    Run(3.5);
    EXPECT_EQ(Stored(), 200);
    EXPECT_EQ(Errors(), 0u);
}

// --- The shop -----------------------------------------------------------------------------------

class ShopFixture : public CoinsFixture {
  protected:
    ShopFixture() {
        engine.AddSystem<platform::PhysicsWorld>(engine);
        engine.SetFrameTime(0.02);
    }

    // Must run before a test touches the members below. The batch stays open to the end, so fields
    // set after AddBehaviour, such as shopItems and shopUI, are in place before the behaviours
    // start.
    void Build(bool withManager = true) {
        auto batch = engine.BeginBatch();
        platform::PlayerRigDefinition def;
        // Well outside the volume at the origin, so the panel stays closed until a test walks the
        // player in.
        def.position = {0, 0, -20};
        platform::Weapon baton;
        baton.name = "Baton";
        baton.owned = true;
        platform::Weapon rifle;
        rifle.name = "Rifle";
        rifle.weaponNumber = 5;
        rifle.maxAmmo = 30;
        def.weapons = {baton, rifle};
        rig = platform::MakePlayerRig(engine, def);

        auto& shop = engine.CreateObject("Shop");
        if (withManager) {
            manager = &shop.AddBehaviour<game::ShopManager>();
            // The two "Pistol" offers differ only in the pick-up, which shows which one a purchase
            // takes. "Shotgun" has an object without a pick-up, and "Empty" has no object at all.
            manager->shopItems = {Item("Pistol", true),
                                  Item("Shotgun", false),
                                  Item("Pistol", false),
                                  {"Empty", 10, {}}};
        }
        auto& volume = engine.CreateObject("Volume", &shop);
        volume.GetTransform().SetPosition({0, 0, 0});
        volume.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(3.0f)}, true);
        trigger = &volume.AddBehaviour<game::ShopTrigger>();
        panel = &engine.CreateObject("ShopPanel");
        panel->SetActive(false);
        trigger->shopUI = panel;
        entry = trigger->onShopEntered.AddListener([this] { ++entered; });
    }

    // The pick-up carries number 2 while a purchase gives number 5, so a test can tell that the
    // offer's own number is not the one used. The counter keeps object names distinct.
    game::ShopItem Item(const std::string& name, bool withPickup) {
        auto& object = engine.CreateObject("Offer" + std::to_string(offers++));
        if (withPickup)
            object.AddBehaviour<platform::WeaponPickup>().weaponNumber = 2;
        return {name, 100, &object};
    }

    // The frames after the teleport let the physics step notice the overlap, or its end, and the
    // trigger react before the test looks.
    void WalkTo(glm::vec3 at) {
        rig.controller->Teleport(at);
        Frames(3);
    }

    platform::PlayerRig rig;
    // Stays null after Build(false), so only tests that build with a manager may use it.
    game::ShopManager* manager = nullptr;
    game::ShopTrigger* trigger = nullptr;
    platform::SceneObject* panel = nullptr;
    int offers = 0;
    int entered = 0;
    platform::Connection entry;
};

TEST_F(ShopFixture, ThePlayerWalksInBuysTheFirstOfferOfThatNameAndWalksOut) {
    Build();
    Frames(1);
    EXPECT_FALSE(panel->ActiveSelf());
    WalkTo({0, 0, 0});
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(entered, 1);

    // No wallet is built here, so the balance is compared with itself before the purchase and not
    // with a fixed number. The offer's price is 100, which a charge would show.
    const std::int32_t coins = SavedCoinManager::coins;
    trigger->OnBuyButtonClick("Pistol");
    // Every offer hands over weapon number 5, and buying is free.
    EXPECT_TRUE(rig.weapons->HasWeapon(5));
    EXPECT_EQ(rig.weapons->ActiveWeapon()->weaponNumber, 5);
    EXPECT_EQ(SavedCoinManager::coins, coins);
    // A clean log also proves that the first "Pistol" was taken: the second has no pick-up and
    // would log an error, as "Shotgun" does.
    EXPECT_EQ(Errors(), 0u);
    EXPECT_TRUE(log->Texts(LogLevel::Warning).empty());

    WalkTo({0, 0, -20});
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(entered, 1);
}

TEST_F(ShopFixture, ObjectsThatAreNotThePlayerDoNotOpenThePanel) {
    Build();
    auto& crate = engine.CreateObject("Crate");
    crate.SetTag("Car");
    // In the middle of the volume while the player stays at z = -20, so only the crate could open
    // the panel.
    crate.GetTransform().SetPosition({0, 0, 0});
    crate.AddBehaviour<platform::Collider>(platform::SphereShape{0.4f});
    Frames(3);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(entered, 0);
}

TEST_F(ShopFixture, BadOffersAreALogLineAndGiveNothing) {
    Build();
    Frames(1);
    struct Case {
        const char* item;
        LogLevel level;
        const char* line;
    };
    const Case cases[] = {
        {"pistol", LogLevel::Warning, "Item not found in shop!"},  // names are case-sensitive
        {"Shotgun", LogLevel::Error, "has no weapon pick-up"},
        {"Empty", LogLevel::Error, "has no weapon object"},
    };
    for (const auto& c : cases) {
        // Each case counts its own lines; without this the "Shotgun" error would still be there
        // when "Empty" is checked.
        log->Clear();
        trigger->OnBuyButtonClick(c.item);
        EXPECT_TRUE(Logged(c.level, c.line)) << c.item;
        // Warnings and errors are added up, so a second line at the other level fails the case
        // too.
        EXPECT_EQ(log->Texts(LogLevel::Warning).size() + Errors(), 1u) << c.item;
    }
    EXPECT_FALSE(rig.weapons->HasWeapon(5));
}

TEST_F(ShopFixture, WithoutAShopManagerABuyIsOneErrorLine) {
    Build(false);
    Frames(1);
    trigger->OnBuyButtonClick("Pistol");
    EXPECT_EQ(Errors(), 1u);
    EXPECT_TRUE(Logged(LogLevel::Error, "no shop manager"));
    EXPECT_FALSE(rig.weapons->HasWeapon(5));
}

TEST_F(ShopFixture, TheChosenWeaponIsStoredUnderWpnWithoutASave) {
    Build();
    Frames(1);
    // The choice reaches the settings at once, but the save count must stay at this value, unlike
    // a coin change, which saves each time.
    const int saves = Saves();
    manager->selectWeapon(3);
    EXPECT_EQ(engine.Settings().GetInt("wpn", -1), 3);
    EXPECT_EQ(Saves(), saves);
}

}  // namespace
