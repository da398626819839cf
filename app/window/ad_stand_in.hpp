#pragma once
// What the simulated ad SDK has on screen, drawn as a person would see it over the game: a shown
// banner as a labelled test banner where its view sits, and a full-screen ad the SDK opened and has
// not closed yet as a labelled test ad. Read from the
// SDK's counts each frame; draws nothing when the run has no SDK.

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
