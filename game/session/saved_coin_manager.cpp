/*
 * Keeps a coin balance shared by the process in step with the engine's settings. Creating a wallet
 * loads it, and Add loads it on demand, then clamps, stores and saves.
 */
#include "game/session/saved_coin_manager.hpp"

#include <algorithm>
#include <limits>

#include "platform/engine/engine.hpp"

namespace game {

namespace {
constexpr const char* kCoinsKey = "Coins";
}

void SavedCoinManager::Load(platform::Engine& engine) {
    coins = engine.Settings().GetInt(kCoinsKey, 0);
    loaded_ = true;
}

void SavedCoinManager::OnCreate() {
    Load(GetEngine());
}

void SavedCoinManager::UpdateCoins(platform::Engine& engine) {
    auto& settings = engine.Settings();
    settings.SetInt(kCoinsKey, coins);
    coins = settings.GetInt(kCoinsKey, 0);
    settings.Save();
    loaded_ = true;
}

void SavedCoinManager::Add(platform::Engine& engine, std::int64_t delta) {
    if (!loaded_)
        Load(engine);
    // Added in 64 bits: 2147483647 + 1 becomes 2147483648, which the clamp brings back to
    // 2147483647 where a 32-bit sum would overflow.
    const std::int64_t sum = static_cast<std::int64_t>(coins) + delta;
    coins = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    UpdateCoins(engine);
}

void SavedCoinManager::ForgetLoadedBalance() {
    loaded_ = false;
    coins = 0;
}

}  // namespace game
