#pragma once
// The button behaviour that fines the player after a bad inspection: 100 coins, whatever the
// balance (it may go below zero), with a feedback image shown for kImageSeconds.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

class TakeCash : public platform::Behaviour {
  public:
    static constexpr double kImageSeconds = 3.0;

    // Registers Press and ImageSetOff.
    TakeCash();

    // Set in the scene: the feedback image (optional; without it only the coins change).
    platform::Ref<platform::SceneObject> invalidInspection;

    // Shows the image, takes 100 coins through the wallet (the information line "TakeCash: 100
    // coins fined, balance B") and hides the image kImageSeconds of scaled time later.
    void Press();
    void ImageSetOff();
};

}  // namespace game
