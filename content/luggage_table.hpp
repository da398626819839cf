#pragma once
// The inspection table by the stop point: while a vehicle stands at the checkpoint, its
// traveller's bag lies there for the officer to inspect (the key-and-ray interaction puts it
// away); when the vehicle leaves, a bag left on the table goes with it. One per day's checkpoint,
// a bag per vehicle of the queue, in its order.

#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace game {
class TriggerPlayAnimator;
}
namespace platform {
class SceneObject;
}

namespace content {

class LuggageOnTheTable : public platform::Behaviour {
  public:
    // Set in the scene.
    platform::Ref<game::TriggerPlayAnimator> queue;
    std::vector<platform::Ref<platform::SceneObject>> bags;  // inactive until their vehicle stops

    // Main thread, once per frame: shows the bag of the vehicle that stands at the checkpoint and
    // takes away that of one that has left.
    void OnFrame() override;

  private:
    int shown_ = -1;  // the queue index whose bag is (or was, until inspected) on the table
};

}  // namespace content
