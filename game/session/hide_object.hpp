#pragma once
// Hide deactivates its own scene object; for bound events that put something away.

#include "platform/engine/behaviour.hpp"

namespace game {

class HideObject : public platform::Behaviour {
  public:
    // Registers Hide.
    HideObject();
    void Hide();
};

}  // namespace game
