#pragma once
// A second menu behaviour kept for the menu's controls that still name it. Its operations have no
// effect.

#include "platform/engine/behaviour.hpp"

namespace game {

class MenuManager_1 : public platform::Behaviour {
  public:
    MenuManager_1();

    // Control operations; each does nothing.
    void ShowInterstitial() {}
    void ShowRewarded() {}
    void ReloadAds() {}
};

}  // namespace game
