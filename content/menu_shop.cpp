#include "content/menu_shop.hpp"

#include <string>

#include "content/ui_parts.hpp"
#include "content/vlad_shop.hpp"
#include "game/session/scene_loader.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/button.hpp"

namespace content {

void PlaceMenuShopControl(platform::Engine& engine, platform::SceneObject& canvas,
                          game::sceneLoader& menu) {
    // Top left, clear of the title, of the top banner's band and of the exit control at the top
    // right.
    auto& shop = MakeButton(engine, canvas, "Shop", "SHOP", {0.0f, 1.0f}, {120.0f, -80.0f},
                            {320.0f, 100.0f});
    // Above the small controls at the bottom and below the main ones.
    auto& note = MakeLabel(engine, canvas, "ShopNote",
                           "Vlad's weapon shop is at the checkpoint, on day " +
                               std::to_string(kVladShopDay + 1) + ": walk in to take a weapon",
                           {0.5f, 0.0f}, {0.0f, 210.0f}, {1400.0f, 80.0f}, 40);
    note.SetActive(false);
    shop.onClick.AddSceneAction(menu, "ShopBtnClicked");
    shop.onClick.AddSceneAction([target = platform::Ref<platform::SceneObject>(note)] {
        if (auto* o = target.Get())
            o->SetActive(true);
    });
}

}  // namespace content
