#pragma once
// A switch of the ad plugin that the made-up reporter reads.
#include "analytics/paid.hpp"
