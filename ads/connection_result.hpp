#pragma once
// How a connectivity check ended. A check itself ends only Working or CannotReachWebsite; the
// spelling of NetorkCardDisabled is kept as callers know it, and nothing produces it.

namespace ads {

enum class ConnectionResult : int { Working = 0, NetorkCardDisabled = 1, CannotReachWebsite = 2 };

}  // namespace ads
