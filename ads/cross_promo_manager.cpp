#include "ads/cross_promo_manager.hpp"

#include <string>

namespace ads {

CrossPromoManager::CrossPromoManager() {
    RegisterOperation("ShowCrossPromotion", &CrossPromoManager::ShowCrossPromotion);
}

void CrossPromoManager::ShowCrossPromotion(bool isRewarded) {
    LogInfo(std::string("CrossPromoManager.ShowCrossPromotion(") + (isRewarded ? "true" : "false") +
            "): not built yet");
}

bool CrossPromoManager::IsDialogOpen() const {
    return false;
}

}  // namespace ads
