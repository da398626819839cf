#include "content/ad_panels.hpp"

#include "ads/ad_controller.hpp"
#include "ads/ad_counter_panel.hpp"
#include "ads/ads_loading_ui.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget.hpp"

namespace content {

namespace {

// Above every screen of the game: these panels stand for the ad about to cover it.
constexpr int kAdPanelSortOrder = 1000;

// A full-screen dimmed canvas with a centred caption.
platform::Text& MakeCover(platform::Engine& engine, platform::SceneObject& object,
                          std::string caption) {
    object.AddBehaviour<platform::Canvas>().sortOrder = kAdPanelSortOrder;
    auto& cover = object.AddBehaviour<platform::Panel>();
    cover.color = platform::Color{0.0f, 0.0f, 0.0f, 0.8f};
    cover.sprite.clear();

    auto& label = engine.CreateObject("Caption", &object);
    label.AddBehaviour<platform::Widget>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 120.0f});
    auto& text = label.AddBehaviour<platform::Text>();
    text.text = std::move(caption);
    text.fontSize = 48;
    text.bold = true;
    text.alignment = platform::TextAlignment::MiddleCenter;
    text.raycastTarget = false;
    return text;
}

}  // namespace

void RegisterAdPanels(platform::Engine& engine) {
    engine.GetResources().AddTemplate(
        std::string(kAdsLoadingUI), [](platform::Engine& e) -> platform::SceneObject& {
            auto& overlay = e.CreateObject(std::string(kAdsLoadingUI));
            MakeCover(e, overlay, "Loading Ad...");
            overlay.AddBehaviour<ads::AdsLoadingUI>().duration = 1.0;
            return overlay;
        });
}

platform::SceneObject& AddAdsCounterPanel(ads::AdController& controller) {
    auto& engine = controller.GetEngine();
    auto& panel = engine.CreateObject("AdsCounterPanel", &controller.Object());
    // Inactive before anything is attached: the count-down starts only when a request raises it.
    panel.SetActive(false);
    auto& caption = MakeCover(engine, panel, "");
    auto& counter = panel.AddBehaviour<ads::AdCounterPanel>();
    counter.countdownSeconds = 3;
    counter.counterText = &caption;
    controller.AdsCounterPanel = &panel;
    return panel;
}

platform::SceneObject& AddBlackScreen(ads::AdController& controller) {
    auto& engine = controller.GetEngine();
    auto& screen = engine.CreateObject("BlackScreen", &controller.Object());
    screen.SetActive(false);
    screen.AddBehaviour<platform::Canvas>().sortOrder = kAdPanelSortOrder;
    auto& cover = screen.AddBehaviour<platform::Panel>();
    cover.color = platform::Color{0.0f, 0.0f, 0.0f, 1.0f};
    cover.sprite.clear();
    controller.BlackScreen = &screen;
    return screen;
}

}  // namespace content
