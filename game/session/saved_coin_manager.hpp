#pragma once
// The coin wallet: one process-wide balance, saved under "Coins" after every change.

#include <cstdint>

#include "platform/engine/behaviour.hpp"

namespace platform {
class Engine;
}

namespace game {

class SavedCoinManager : public platform::Behaviour {
  public:
    // The balance of the whole process. No bound is enforced by the game: it may go negative.
    static inline std::int32_t coins = 0;

    // Stores `coins` under "Coins", reads the stored value back into `coins` and saves.
    static void UpdateCoins(platform::Engine& engine);

    // Every change of the balance goes through here: the saved balance is loaded first if no
    // wallet has loaded it yet in this process (a change made before would otherwise replace the
    // saved balance with one counted from 0), the sum saturates at the 32-bit limits instead of
    // overflowing, and UpdateCoins follows.
    static void Add(platform::Engine& engine, std::int64_t delta);

    // For tests and a second game run in one process: forget the loaded balance.
    static void ForgetLoadedBalance();

    // Loads "Coins" (0 when absent) into `coins`.
    void OnCreate() override;

  private:
    static void Load(platform::Engine& engine);
    static inline bool loaded_ = false;
};

}  // namespace game
