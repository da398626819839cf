/*
 * Adds a second action to three menu buttons, found by path from a small table, so it must run
 * after they are built.
 */
#include "content/menu_manager_controls.hpp"

#include <string>
#include <utility>

#include "game/session/menu_manager_1.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"

namespace content {

void BindMenuManagerControls(platform::Engine& engine, game::MenuManager_1& manager) {
    const std::pair<const char*, const char*> bindings[] = {
        {"MenuCanvas/Play", "ShowInterstitial"},
        {"MenuCanvas/Continue", "ReloadAds"},
        {"MenuCanvas/Shop", "ShowRewarded"},
    };
    for (const auto& [path, operation] : bindings) {
        auto* object = engine.FindByPath(path);
        // A missing object and an object without a Button both end as null, and so in the same
        // logged error.
        auto* button = object ? object->GetBehaviour<platform::Button>() : nullptr;
        if (!button) {
            engine.GetLog().Error(std::string("no menu control '") + path + "' for MenuManager_1");
            continue;
        }
        // Appended, so it runs after the actions the button already has.
        button->onClick.AddSceneAction(manager, operation);
    }
}

}  // namespace content
