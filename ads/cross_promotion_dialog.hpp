#pragma once
// The dialog of a house promotion, the behaviour at the root of the template kCrossPromoTemplate:
// the promoted game's pictures, title and description, a "get" button that opens its store page
// and a cross that closes it. A rewarded promotion counts down "REWARD IN 5s" to "REWARD IN 0s",
// one second of real time each, before it can be closed; closing it grants the reward through the
// ad controller's GaveReward. Closing a plain one raises the close of the ad it stood in for.
//
// It closes once: a second close (two presses in one frame, or a press after the manager is
// gone) does nothing, and the dialog removes itself whether or not a manager holds it. Main thread
// only.

#include <string>

#include "ads/cross_promo_creater.hpp"
#include "ads/store_page.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/connection.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace platform {
class Button;
class Image;
class SceneObject;
class Text;
class Widget;
}  // namespace platform

namespace ads {

class CrossPromotionDialog : public platform::Behaviour {
  public:
    CrossPromotionDialog();

    // The text the count-down shows for `secondsLeft`.
    static std::string CountDownText(int secondsLeft);
    static constexpr int kCountDownFrom = 5;

    // Scene configuration (the template).
    platform::Ref<platform::Widget> crossPromoObj;
    platform::Ref<platform::Image> crossPromoBG;
    platform::Ref<platform::Image> img_BG;
    platform::Ref<platform::Image> img_Icon;
    platform::Ref<platform::Text> txt_Title;
    platform::Ref<platform::Text> txt_Discription;
    platform::Ref<platform::Button> btn_Get;
    platform::Ref<platform::Button> btn_Cross;
    platform::Ref<platform::Button> btn_cross_Menu;
    platform::Ref<platform::Image> crossImage;
    platform::Ref<platform::Text> closeText;
    platform::Ref<platform::SceneObject> giftIcon;
    platform::Ref<platform::Text> rewardedTimer;
    // The store page of a promoted game, before its package name.
    std::string storePagePrefix = std::string(kDefaultStorePagePrefix);

    // Places and fills the dialog from `card`, binds its buttons and, for a rewarded card, starts
    // the count-down.
    void SetCrossPromotion(const CrossPromoCreater& card);
    void StartRewarded();
    // Opens the store page of the promoted game; the dialog stays.
    void GetGame();
    // Removes the dialog and tells the ad controller, once.
    void CloseAd();
    // Hides the controller's native banner when it has one.
    void HideNativeBanner();

    bool IsRewarded() const { return isRewarded; }
    bool Closed() const { return closed_; }

    void OnDisable() override;

  private:
    platform::Routine CountDown();

    bool isRewarded = false;
    std::string bundleId;
    std::string appID;
    bool closed_ = false;
    platform::Connection getPressed_;
    platform::Connection crossPressed_;
};

}  // namespace ads
