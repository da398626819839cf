#pragma once
// The connectivity check of the whole run and its dialog: the template kNoInternetDialog (a
// canvas over every screen of the game, below the ad panels, that takes every tap while it shows
// and asks the player to turn the network on) and the InternetCheck placed in the splash, the
// first scene, that keeps it for every later scene.

#include <string_view>

namespace platform {
class Engine;
}

namespace content {

inline constexpr std::string_view kNoInternetDialog = "NoInternetDialog";
inline constexpr std::string_view kInternetCheckObject = "InternetCheck";

void RegisterNoInternetDialog(platform::Engine& engine);
// An InternetCheck, checking, with the dialog template; the first one placed in a run wins.
void PlaceInternetCheck(platform::Engine& engine);

}  // namespace content
