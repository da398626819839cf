#pragma once
// A reporter's header that reaches up into the ad plugin.
#include <string>

#include "ads/switches.hpp"
#include "platform/engine/behaviour.hpp"
