#pragma once
// The house cross-promotion manager, a behaviour on the ad controller's own scene object. So far
// only its entry point exists, which the controller reaches through ShowCrossPromo; the
// promotions, their dialog and the widgets come later.

#include "platform/engine/behaviour.hpp"

namespace ads {

class CrossPromoManager : public platform::Behaviour {
  public:
    CrossPromoManager();

    // The controller's request for a promotion, plain or rewarded (the reward is granted when a
    // rewarded promotion is closed). Main thread only. Not built yet: one information line
    // naming what it was handed.
    void ShowCrossPromotion(bool isRewarded);
    // A promotion dialog is open now (a rewarded one grants when it is closed). The rewarded flow
    // asks right after ShowCrossPromotion and goes on without a promotion when none opened.
    bool IsDialogOpen() const;
};

}  // namespace ads
