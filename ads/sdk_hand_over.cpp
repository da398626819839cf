/*
 * Posts SDK work to the main thread's dispatcher, wrapped in a check that the controller is still
 * there.
 */
#include "ads/sdk_hand_over.hpp"

#include "ads/ad_controller.hpp"
#include "platform/engine/engine.hpp"

namespace ads {

SdkHandOver::SdkHandOver(AdController& controller)
    : engine_(&controller.GetEngine()), controller_(&controller) {}

void SdkHandOver::operator()(std::function<void(AdController&)> work) const {
    // The closure carries its own reference and work, so it does not depend on this object
    // outliving the call.
    engine_->Dispatcher().Post([controller = controller_, work = std::move(work)] {
        if (auto* live = controller.Get())
            work(*live);
    });
}

}  // namespace ads
