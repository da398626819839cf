/*
 * Counts entering colliders tagged "Car" and, from the required number on, switches on the objects
 * that guide the player. The count then goes to analytics if both an ad controller and a reporter
 * exist.
 */
#include "game/session/dayhandler.hpp"

#include <string>

#include "ads/ad_controller.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "game/session/player_lookup.hpp"
#include "platform/physics/collider.hpp"

namespace game {

dayhandler::dayhandler() {
    RegisterField("requiredCars", &dayhandler::requiredCars);
    RegisterField("crossedCars", &dayhandler::crossedCars);
    RegisterField("arrowObject", &dayhandler::arrowObject);
    RegisterField("announcement", &dayhandler::announcement);
    RegisterField("NavigationObject", &dayhandler::NavigationObject);
}

void dayhandler::OnVolumeEnter(platform::Collider& other) {
    if (other.Tag() == "Car") {
        crossedCars += 1;
        // With requiredCars at 3, the first two cars are only counted and the third switches
        // everything on; later cars repeat the same calls. A requirement of 0 is met by the first
        // car.
        if (crossedCars >= requiredCars) {
            if (auto* arrow = arrowObject.Get())
                arrow->SetActive(true);
            if (auto* panel = announcement.Get())
                panel->SetActive(true);
            LogInfo("CrossedCars" + std::to_string(crossedCars));
            SetNavigationMarker(NavigationObject.Get(), true);
        }
    }
    if (ads::LiveAdController()) {
        if (auto* reporter = ads::LiveReporter()) {
            reporter->CustomEvent("Crossed_Cars" + std::to_string(crossedCars));
            reporter->LevelCarsAnalyticss(crossedCars);
        }
    }
}

}  // namespace game
