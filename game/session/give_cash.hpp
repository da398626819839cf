#pragma once
// The button behaviour that pays the player after a good inspection: 100 coins (Press) or 200
// (PressFor200), with a feedback image shown for kImageSeconds.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

class GiveCash : public platform::Behaviour {
  public:
    static constexpr double kImageSeconds = 3.0;

    // Registers Press, PressFor200 and ImageSetOff.
    GiveCash();

    // Set in the scene: the feedback image (optional; without it only the coins change).
    platform::Ref<platform::SceneObject> ValidInspection;

    // Shows the image, adds 100 (200) coins through the wallet (the information line "GiveCash:
    // N coins paid, balance B") and hides the image kImageSeconds of scaled time later. Each press
    // schedules its own hiding, so a second press within the time does not keep the image up
    // longer than the first one's.
    void Press();
    void PressFor200();
    void ImageSetOff();

  private:
    void Pay(int amount);
};

}  // namespace game
