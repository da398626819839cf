#pragma once
// The main menu's shop control ("MenuCanvas/Shop"): it reports the tap through the menu and points
// the player to where the shop is, Vlad's hut at the checkpoint on the third day, with a line
// ("MenuCanvas/ShopNote") that stays until the menu closes. For the menu's builder.

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace game {
class sceneLoader;
}

namespace content {

void PlaceMenuShopControl(platform::Engine& engine, platform::SceneObject& canvas,
                          game::sceneLoader& menu);

}  // namespace content
