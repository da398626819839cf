/*
 * Answers a connectivity question from the shared AdConstants flags when they already settle it,
 * and otherwise passes it to the single ConnectionManager, creating that on first need.
 */
#include "ads/network.hpp"

#include "ads/ad_constants.hpp"
#include "platform/engine/engine.hpp"

namespace ads {

void Network::IsAvailable(platform::Engine& engine,
                          ConnectionManager::CompleteMethod completeMethod) {
    if (AdConstants::isInternetBeingChecked || AdConstants::isInternetAvaialble) {
        if (completeMethod)
            completeMethod(AdConstants::isInternetAvaialble ? ConnectionResult::Working
                                                            : ConnectionResult::CannotReachWebsite);
        return;
    }
    ConnectionManager* manager = ConnectionManager::instance.Get();
    if (!manager) {
        auto& object = engine.CreateObject("ConnectionManager");
        manager = &object.AddBehaviour<ConnectionManager>();
        // Registered before the check starts, so a later call finds this manager instead of
        // creating a second one.
        ConnectionManager::instance = manager;
        engine.KeepAcrossScenes(object);
    }
    manager->CheckConnection(std::move(completeMethod));
}

}  // namespace ads
