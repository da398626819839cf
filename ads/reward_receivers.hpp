#pragma once
// What a granted reward reaches in the gameplay scene. The ad plugin sits below the game, so it
// does not know the day manager or the opening cut scene: the game's behaviours that take a reward
// implement these, and the ad controller finds them among the scene's behaviours when it grants.
// Main thread only.

namespace ads {

// The day manager: pays the coins the player asked for.
class RewardedCoinsReceiver {
  public:
    // 1: the reward was granted; 0: it was not. Grants only when the player asked for coins.
    virtual void GiveRewardOnVideoAds(int rewardStatus) = 0;

  protected:
    ~RewardedCoinsReceiver() = default;
};

// The opening cut scene's handler: a granted reward skips the cut scene.
class RewardedSkipReceiver {
  public:
    // This one is the registered handler (a later one is on its way out).
    virtual bool IsRegisteredSkipReceiver() const = 0;
    virtual void Skip() = 0;

  protected:
    ~RewardedSkipReceiver() = default;
};

}  // namespace ads
