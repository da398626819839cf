/*
 * Builds the shop as two branches under its day: the stock in the world, and the panel on a
 * canvas. One table of offers feeds both, so each row yields a weapon on the counter, an entry in
 * the manager's stock and a buy button. The entrance's trigger joins the branches: it holds the
 * manager and the panel, and receives the purchases. The days and the gameplay HUD must exist
 * beforehand, since the shop hangs from the one and reports to the other.
 */
#include "content/vlad_shop.hpp"

#include <string>

#include "content/scene_parts.hpp"
#include "content/ui_parts.hpp"
#include "game/session/shop_manager.hpp"
#include "game/session/shop_trigger.hpp"
#include "game/session/ui_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ref.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/player_weapons.hpp"
#include "platform/packages/weapon_pickup.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/shape.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget.hpp"

namespace content {

namespace {

// The price is written twice, as a number for the stock and as text in the caption, so change both
// together.
struct Offer {
    const char* itemName;
    const char* caption;
    int price;
    int weaponNumber;  // what the buy button notes under "wpn"
    float x;           // on the counter
};

constexpr Offer kOffers[] = {
    {.itemName = "Pistol", .caption = "PISTOL  $100", .price = 100, .weaponNumber = 2, .x = -1.2f},
    {.itemName = "Shotgun", .caption = "SHOTGUN  $250", .price = 250, .weaponNumber = 3, .x = 0.0f},
    {.itemName = "Rifle",
     .caption = "RIFLE  $500",
     .price = 500,
     .weaponNumber = kShopWeaponNumber,
     .x = 1.2f},
};

constexpr glm::vec2 kCentre{0.5f, 0.5f};
// Clear of the accept and reject controls (bottom right) and of the action buttons (right).
constexpr glm::vec2 kPanelSize{900.0f, 600.0f};
// In the canvas's 1920 x 1080 units: a height of 600 centred 40 up covers -260 to 340 about the
// middle of the screen.
constexpr glm::vec2 kPanelPosition{0.0f, 40.0f};
constexpr glm::vec2 kBuyButton{520.0f, 90.0f};

// Looks the player up at the moment of the call, so the shop can be built before there is one. If
// the player, his weapons or the number is not found, the text falls back to the number, such as
// "weapon 3".
std::string WeaponName(platform::Engine& engine, int number) {
    if (auto* player = platform::FirstPersonPlayer::FindThroughMainCamera(engine))
        if (auto* weapons = player->Weapons())
            if (auto* weapon = weapons->Find(number))
                return weapon->name;
    return "weapon " + std::to_string(number);
}

}  // namespace

// Day objects count from 1 and the index from 0, so index 2 gives "Day3". The rest of the path
// must match the names used in PlaceVladShop.
std::string VladShopPanelPath() {
    return "Days/Day" + std::to_string(kVladShopDay + 1) + "/VladShopCanvas/ShopPanel";
}

std::string VladShopEntrancePath() {
    return "Days/Day" + std::to_string(kVladShopDay + 1) + "/VladShop/Entrance";
}

// If the day or the HUD is missing, it logs an error and creates nothing. It does not look for an
// earlier shop, so a second call would add another.
void PlaceVladShop(platform::Engine& engine) {
    auto* day = engine.FindByPath("Days/Day" + std::to_string(kVladShopDay + 1));
    auto* ui = engine.FindBehaviour<game::UiManager>(true);
    if (!day || !ui) {
        engine.GetLog().Error("Vlad's shop needs the days and the gameplay HUD: build them first");
        return;
    }

    // The stock, in the hut south of the booth, its door facing the officer's post.
    auto& shop = engine.CreateObject("VladShop", day);
    shop.GetTransform().SetPosition(kVladShopEntrance);
    auto& manager = shop.AddBehaviour<game::ShopManager>();
    VisiblePart(engine, "Hut", shop, {0.0f, 1.5f, -3.5f}, platform::ShapeKind::Box, {5, 3, 3},
                {0.45f, 0.3f, 0.2f, 1.0f});
    VisiblePart(engine, "Vlad", shop, {0.0f, 0.9f, -1.6f}, platform::ShapeKind::Capsule,
                {0.8f, 1.8f, 0.8f}, {0.6f, 0.2f, 0.2f, 1.0f});
    auto& counter =
        VisiblePart(engine, "Counter", shop, {0.0f, 0.5f, -1.0f}, platform::ShapeKind::Box,
                    {3.6f, 1.0f, 0.6f}, {0.3f, 0.2f, 0.1f, 1.0f});

    // Centred on the shop's own origin, so the volume reaches 1.5 to each side of
    // kVladShopEntrance.
    auto& entrance = engine.CreateObject("Entrance", &shop);
    entrance.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(3.0f, 3.0f, 3.0f)},
                                              true);
    auto& trigger = entrance.AddBehaviour<game::ShopTrigger>();
    trigger.shopManager = &manager;
    trigger.onShopEntered.AddSceneAction(*ui, "ReachVladShop");

    // The panel: on a canvas of the day, so that it goes with the day.
    auto& canvasObject = engine.CreateObject("VladShopCanvas", day);
    // Same scaling as MakeCanvas, with a sort order of 8.
    auto& canvas = canvasObject.AddBehaviour<platform::Canvas>();
    canvas.sortOrder = 8;
    canvas.referenceResolution = {1920.0f, 1080.0f};
    canvas.matchWidthOrHeight = 0.5f;
    auto& panel = engine.CreateObject("ShopPanel", &canvasObject);
    panel.AddBehaviour<platform::Widget>().Place(kCentre, kPanelPosition, kPanelSize);
    panel.AddBehaviour<platform::Panel>().color = platform::Color{0.1f, 0.08f, 0.05f, 0.9f};
    MakeLabel(engine, panel, "Title", "VLAD'S WEAPONS", kCentre, {0.0f, 250.0f}, {860.0f, 80.0f},
              64);
    auto& status = MakeLabel(engine, panel, "Status", "Take what you need, officer.", kCentre,
                             {0.0f, 185.0f}, {860.0f, 50.0f}, 36);
    // Held as a Ref because the pickup actions below run long after this function and must cope
    // with a label that is gone.
    const platform::Ref<platform::Text> statusText(*status.GetBehaviour<platform::Text>());

    // Button centres fall at 100, -10 and -120. With a height of 90 and a step of 110 there are 20
    // units between them, and the last ends at -165, above the Close button's top at -200.
    float y = 100.0f;
    for (const auto& offer : kOffers) {
        // The counter's top is 0.5 above its centre; 0.55 adds half the weapon's thickness of 0.1,
        // so it lies on the surface.
        auto& weapon =
            VisiblePart(engine, offer.itemName, counter, {offer.x, 0.55f, 0.0f},
                        platform::ShapeKind::Box, {0.8f, 0.1f, 0.25f}, {0.15f, 0.15f, 0.15f, 1.0f});
        auto& pickup = weapon.AddBehaviour<platform::WeaponPickup>();
        pickup.weaponNumber = offer.weaponNumber;
        // The weapon stays on the counter after a pickup.
        pickup.removeOnUse = false;
        pickup.onPickedUp.AddSceneAction([&engine, statusText](int number) {
            if (auto* text = statusText.Get())
                text->SetText("Vlad hands you the " + WeaponName(engine, number));
        });
        manager.shopItems.push_back({offer.itemName, offer.price, &weapon});

        auto& buy = MakeButton(engine, panel, offer.itemName, offer.caption, kCentre, {0.0f, y},
                               kBuyButton);
        // The weapon's number is noted before the purchase is made, and the screen's own action
        // comes last; keep this order. The purchase passes the same item name as the stock entry
        // above.
        buy.onClick.AddSceneAction(manager, "selectWeapon", {std::to_string(offer.weaponNumber)});
        buy.onClick.AddSceneAction(trigger, "OnBuyButtonClick", {offer.itemName});
        buy.onClick.AddSceneAction(*ui, "BuyWeaponButtonAd");
        y -= 110.0f;
    }
    auto& close =
        MakeButton(engine, panel, "Close", "CLOSE", kCentre, {0.0f, -235.0f}, {300.0f, 70.0f});
    close.onClick.AddSceneAction([target = platform::Ref<platform::SceneObject>(panel)] {
        if (auto* o = target.Get())
            o->SetActive(false);
    });
    // The panel starts closed; the trigger gets it so that walking in can open it.
    panel.SetActive(false);
    trigger.shopUI = &panel;
}

}  // namespace content
