#pragma once
// What the phone shows while the ad SDK has a full-screen ad open: the SDK's own screen over the
// game, standing for the ad's page. A canvas above every canvas of the game, with a label naming
// the test ad and, once the ad has run its length, the close control; a tap on that control is
// the user closing the ad (AdSdk::CloseFullScreenAd). While the ad is up the screen takes every
// tap, as the ad's page would.
//
// A rewarded ad the user closes also says, in "Ad/Reward", how long until its reward ("Reward in
// 12 s") and then "Reward earned"; its close control shows early, and closing before the reward
// gives it up.
//
// Objects: "AdScreen" (kept across scenes) holds "AdScreen/Ad" (active while an ad is open) with
// "Ad/Label", "Ad/Reward" and "Ad/Close". Main thread; follows the SDK once a frame and does
// nothing in a run without an ad SDK.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/connection.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class AdSdk;
class Engine;
class SceneObject;
class Text;
}  // namespace platform

namespace app {

class AdScreen : public platform::Behaviour {
  public:
    static constexpr int kSortOrder = 30000;
    static constexpr const char* kClosePath = "AdScreen/Ad/Close";
    static constexpr const char* kRewardPath = "AdScreen/Ad/Reward";
    static constexpr const char* kRewardEarned = "Reward earned";

    // Makes the screen, hidden, on an object of its own kept across scenes.
    static AdScreen& Place(platform::Engine& engine);

    // After the frame's routines, so that an ad shown or closed in this frame shows so when the
    // frame is drawn: shows or hides the ad's page and its close control as the SDK has them.
    void OnAfterFrame() override;

  private:
    void CloseTapped();

    platform::Ref<platform::SceneObject> ad_;
    platform::Ref<platform::SceneObject> close_;
    platform::Ref<platform::Text> label_;
    platform::Ref<platform::Text> reward_;
    platform::Connection onClose_;
    // The engine's ad SDK, found once: an engine keeps its systems for life.
    platform::AdSdk* sdk_ = nullptr;
};

}  // namespace app
