#pragma once
// Takes its object out of whatever its tag made it part of (the player's volumes, a pick-up...):
// ChangeTag sets the tag to "Untagged".

#include "platform/engine/behaviour.hpp"

namespace game {

class tagChanger : public platform::Behaviour {
  public:
    // Registers ChangeTag.
    tagChanger();
    void ChangeTag();
};

}  // namespace game
