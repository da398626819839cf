#pragma once
// The banner background: a frame drawn around a banner's area. The ad controller attaches one to
// its own scene object when showBannerBackground is on. The drawing is not built yet: for now it
// only marks the object.

#include "platform/engine/behaviour.hpp"

namespace ads {

class BannerBgManager : public platform::Behaviour {};

}  // namespace ads
