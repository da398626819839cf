#pragma once
// Asks for the in-app review, placed beside the ad controller (its iapInstance). Main thread.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/routine.hpp"

namespace ads {

class InappReviewManager : public platform::Behaviour {
  public:
    InappReviewManager();

    // Starts requireRate.
    void showRateMenu();
    // Waits 0.1 s of real time and ends.
    platform::Routine requireRate();
};

}  // namespace ads
