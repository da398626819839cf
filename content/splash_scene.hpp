#pragma once
// The splash scene, the first scene of a play: the publisher's logo for a few seconds, and the
// ad controller with its analytics reporter, which start here and stay for the whole run.

#include <string_view>

namespace platform {
class Engine;
}

namespace content {

inline constexpr std::string_view kSplashScene = "Splash";

void BuildSplashScene(platform::Engine& engine);

}  // namespace content
