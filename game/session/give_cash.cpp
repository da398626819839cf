/*
 * Both payments run through one path that shows the feedback image, credits the shared wallet,
 * logs the resulting balance and schedules the image's hiding by operation name.
 */
#include "game/session/give_cash.hpp"

#include <string>

#include "game/session/saved_coin_manager.hpp"

namespace game {

GiveCash::GiveCash() {
    RegisterOperation("Press", &GiveCash::Press);
    RegisterOperation("PressFor200", &GiveCash::PressFor200);
    RegisterOperation("ImageSetOff", &GiveCash::ImageSetOff);
}

void GiveCash::Press() {
    Pay(100);
}

void GiveCash::PressFor200() {
    Pay(200);
}

void GiveCash::Pay(int amount) {
    if (auto* image = ValidInspection.Get())
        image->SetActive(true);
    SavedCoinManager::Add(GetEngine(), amount);
    LogInfo("GiveCash: " + std::to_string(amount) + " coins paid, balance " +
            std::to_string(SavedCoinManager::coins));
    // The text has to match the name registered in the constructor; rename both together.
    Schedule("ImageSetOff", kImageSeconds);
}

void GiveCash::ImageSetOff() {
    if (auto* image = ValidInspection.Get())
        image->SetActive(false);
}

}  // namespace game
