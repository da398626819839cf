#pragma once
// Asks for the in-app review, placed beside the ad controller (its iapInstance). After a short
// pause of real time it requests the review flow from the review service and launches it; the
// service never says whether the player rated. Main thread.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/routine.hpp"

namespace ads {

class InappReviewManager : public platform::Behaviour {
  public:
    InappReviewManager();

    // Starts requireRate.
    void showRateMenu();
    // Waits 0.1 s of real time, then asks the review service for the flow and launches it.
    platform::Routine requireRate();
};

}  // namespace ads
