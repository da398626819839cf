/*
 * Turns events of the running game into lines for App::Narrate. The constructor subscribes to
 * scene loads, and each load drops the previous scene's listeners and attaches new ones to what
 * the engine finds then. All those connections live in sceneListeners_, including the ones added
 * by the helper calls, so clearing that one list ends them together.
 */
#include "app/narrator.hpp"

#include <fmt/format.h>

#include "ads/ad_controller.hpp"
#include "ads/ad_types.hpp"
#include "analytics/timer_ad_controller.hpp"
#include "analytics/vexa_session_time_manager.hpp"
#include "app/app.hpp"
#include "app/scene_events_narration.hpp"
#include "content/cash_buttons.hpp"
#include "content/demo_traffic.hpp"
#include "game/session/shop_manager.hpp"
#include "game/session/shop_trigger.hpp"
#include "platform/engine/engine.hpp"
#include "platform/packages/weapon_pickup.hpp"
#include "platform/ui/button.hpp"

namespace app {

namespace {

// An outcome "failure" with detail "timeout" and 3 switches reads "Remote configuration fetch
// failed (timeout): 3 switches on; " and then the source of the device settings. The detail is
// told for a failure only.
std::string DescribeFetch(const ads::AdController::FetchReport& report) {
    const std::string document = report.documentFromRemote
                                     ? "device settings from the remote configuration"
                                     : "device settings from the game's own document";
    if (report.outcome == "success")
        return fmt::format("Remote configuration fetched: {} values, {} switches on; {}",
                           report.values, report.switchesOn, document);
    if (report.outcome == "pending")
        return "Remote configuration fetch still pending: no ads in this run";
    const std::string why =
        report.outcome == "failure" && !report.detail.empty() ? " (" + report.detail + ")" : "";
    // An outcome not named here goes into the sentence as it stands, right after "fetch".
    const std::string what = report.outcome == "failure"      ? "failed"
                             : report.outcome == "no outcome" ? "gave no outcome"
                                                              : report.outcome;
    return fmt::format("Remote configuration fetch {}{}: {} switches on; {}", what, why,
                       report.switchesOn, document);
}

}  // namespace

// The callback keeps `this`, so the narrator must stay at one address while it listens.
Narrator::Narrator(App& app) : app_(app) {
    sceneLoaded_ =
        app_.GetEngine().OnSceneLoaded([this](const std::string& name) { SceneLoaded(name); });
}

// Clearing comes first for the survivors' sake as well: otherwise the ad controller would gain a
// listener with each load, and by the third scene one ad would be told three times.
void Narrator::SceneLoaded(const std::string& name) {
    // Listeners of the scene just unloaded belong to destroyed behaviours.
    sceneListeners_.clear();
    app_.Narrate(fmt::format("Scene \"{}\"", name));

    auto& engine = app_.GetEngine();
    // The controller outlives the scene; it is listened to afresh with each one.
    if (auto* controller = ads::LiveAdController()) {
        // A controller that first appears after this point is heard only from the next scene load
        // on.
        sceneListeners_.push_back(controller->onShowAd.AddListener([this](ads::AdType type) {
            app_.Narrate(fmt::format("Ad asked for: {}", ads::Name(type)));
        }));
        sceneListeners_.push_back(controller->onFetchReported.AddListener(
            [this](const ads::AdController::FetchReport& report) {
                app_.Narrate(DescribeFetch(report));
            }));
    }
    // The session tracker is kept across scenes; it too is listened to afresh with each one.
    for (auto* tracker : engine.FindBehaviours<analytics::VexaSessionTimeManager>(true))
        sceneListeners_.push_back(tracker->onReported.AddListener([this](const std::string& name) {
            app_.Narrate(fmt::format("Session time reported: {}", name));
        }));
    for (auto* timer : engine.FindBehaviours<analytics::TimerAdController>(true))
        sceneListeners_.push_back(timer->onTimerUp.AddListener(
            [this] { app_.Narrate("The timed-ad countdown runs out"); }));
    NarrateCoinsAndShop();
    NarrateSceneWiring();
    ListenToSceneEvents(app_, sceneListeners_);
    for (auto* traffic : engine.FindBehaviours<content::DemoTraffic>(true)) {
        sceneListeners_.push_back(traffic->vehicleCalled.AddListener(
            [this](int vehicle) { app_.Narrate(fmt::format("Vehicle {} called", vehicle)); }));
        sceneListeners_.push_back(
            traffic->closed.AddListener([this] { app_.Narrate("The checkpoint closes"); }));
    }
}

void Narrator::NarrateCoinsAndShop() {
    auto& engine = app_.GetEngine();
    // Button names, which CashButtonPath turns into paths, with their lines. The amounts are plain
    // words, not read from the game.
    const std::pair<const char*, const char*> cash[] = {
        {"Pay", "Collects 100 coins for a good inspection"},
        {"Pay200", "Collects 200 coins for turning back bad papers"},
        {"Fine", "Pays a fine of 100 coins for a wrong decision"},
    };
    // A scene lacking a button is passed over quietly. The text goes in by an init-capture, as
    // lambdas could not capture structured bindings directly before C++20.
    for (const auto& [name, line] : cash)
        if (auto* object = engine.FindByPath(content::CashButtonPath(name)))
            if (auto* button = object->GetBehaviour<platform::Button>())
                sceneListeners_.push_back(button->onClick.AddListener(
                    [this, text = std::string(line)] { app_.Narrate(text); }));
    for (auto* trigger : engine.FindBehaviours<game::ShopTrigger>(true))
        sceneListeners_.push_back(
            trigger->onShopEntered.AddListener([this] { app_.Narrate("Walks into the shop"); }));
    // Items without a template, or whose template has no WeaponPickup, get no listener. The name
    // is copied because the callback outlives this loop; number 3 and name "Rifle" give "Takes
    // weapon 3 in the shop (bought as Rifle)".
    for (auto* shop : engine.FindBehaviours<game::ShopManager>(true))
        for (const auto& item : shop->shopItems)
            if (auto* object = item.weaponTemplate.Get())
                if (auto* pickup = object->GetBehaviour<platform::WeaponPickup>())
                    sceneListeners_.push_back(
                        pickup->onPickedUp.AddListener([this, name = item.itemName](int number) {
                            app_.Narrate(fmt::format("Takes weapon {} in the shop (bought as {})",
                                                     number, name));
                        }));
}

}  // namespace app
