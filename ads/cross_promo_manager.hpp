#pragma once
// The house cross-promotion manager, placed beside the ad controller when the game shows its own
// promotions in place of ads. The controller takes it from its own scene object when created.
// The promotions themselves are not built yet: for now it only marks the object.

#include "platform/engine/behaviour.hpp"

namespace ads {

class CrossPromoManager : public platform::Behaviour {};

}  // namespace ads
