/*
 * Answers a button press by showing an image, taking 100 coins through SavedCoinManager and
 * scheduling the image's removal.
 */
#include "game/session/take_cash.hpp"

#include <string>

#include "game/session/saved_coin_manager.hpp"

namespace game {

TakeCash::TakeCash() {
    RegisterOperation("Press", &TakeCash::Press);
    RegisterOperation("ImageSetOff", &TakeCash::ImageSetOff);
}

void TakeCash::Press() {
    if (auto* image = invalidInspection.Get())
        image->SetActive(true);
    SavedCoinManager::Add(GetEngine(), -100);
    LogInfo("TakeCash: 100 coins fined, balance " + std::to_string(SavedCoinManager::coins));
    // The string must stay equal to the name registered in the constructor.
    Schedule("ImageSetOff", kImageSeconds);
}

void TakeCash::ImageSetOff() {
    if (auto* image = invalidInspection.Get())
        image->SetActive(false);
}

}  // namespace game
