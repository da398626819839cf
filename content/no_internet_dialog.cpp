#include "content/no_internet_dialog.hpp"

#include <string>

#include "content/ui_parts.hpp"
#include "game/session/internet_check.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/panel.hpp"

namespace content {

namespace {

// Over the rate prompt and the game's screens, below the ad panels that stand for an ad.
constexpr int kNoInternetSortOrder = 950;
constexpr glm::vec2 kCentre{0.5f, 0.5f};

platform::SceneObject& BuildNoInternetDialog(platform::Engine& engine) {
    auto& dialog = MakeCanvas(engine, std::string(kNoInternetDialog), kNoInternetSortOrder);
    // Covers the whole screen, so that no tap reaches the stopped game beneath.
    auto& cover = dialog.AddBehaviour<platform::Panel>();
    cover.color = platform::Color{0.0f, 0.0f, 0.0f, 0.8f};
    cover.sprite.clear();
    // Text only, in the middle band: nothing to tap, and clear of the banners' places.
    MakeLabel(engine, dialog, "Title", "No Internet Connection", kCentre, {0.0f, 90.0f},
              {1200.0f, 120.0f}, 64);
    MakeLabel(engine, dialog, "Message",
              "Turn on mobile data or Wi-Fi in your phone's settings to go on playing.", kCentre,
              {0.0f, -40.0f}, {1500.0f, 90.0f}, 40);
    return dialog;
}

}  // namespace

void RegisterNoInternetDialog(platform::Engine& engine) {
    engine.GetResources().AddTemplate(std::string(kNoInternetDialog), BuildNoInternetDialog);
}

void PlaceInternetCheck(platform::Engine& engine) {
    auto& object = engine.CreateObject(std::string(kInternetCheckObject));
    auto& check = object.AddBehaviour<game::InternetCheck>();
    check.isToCheckInternetConnection = true;
    check.noInternetDialog = std::string(kNoInternetDialog);
}

}  // namespace content
