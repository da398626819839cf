#pragma once
// What the simulated ad SDK has on screen, drawn as a person would see it over the game: a shown
// banner as a labelled test banner where its view sits. A full-screen ad the SDK opened and has not
// closed yet is the ad screen of the interface (app/ad_screen.hpp), a labelled test ad with its
// close control, over which no banner shows. Read each frame; draws nothing without an SDK.

#include <string>

struct ImDrawList;
struct ImFont;

namespace platform {
class Engine;
}

namespace app {

class Viewport;

class AdStandIn {
  public:
    explicit AdStandIn(ImFont* font) : font_(font) {}

    // The formats open now, by name ("interstitial"); empty when none is.
    static std::string OpenFormats(const platform::Engine& engine);

    void Draw(const platform::Engine& engine, const Viewport& viewport, ImDrawList& out) const;

  private:
    void DrawBanners(const Viewport& viewport, ImDrawList& out) const;

    ImFont* font_;
};

}  // namespace app
