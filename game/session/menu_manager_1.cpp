/*
 * Keeps three operation names callable by binding them to the empty methods of the class.
 */
#include "game/session/menu_manager_1.hpp"

namespace game {

MenuManager_1::MenuManager_1() {
    RegisterOperation("ShowInterstitial", &MenuManager_1::ShowInterstitial);
    RegisterOperation("ShowRewarded", &MenuManager_1::ShowRewarded);
    RegisterOperation("ReloadAds", &MenuManager_1::ReloadAds);
}

}  // namespace game
