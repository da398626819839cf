// The autoplayer and the house promotions: a promotion's dialog comes up where an ad would, and
// it reads it, waits out a reward count-down, now and then taps GET to look at the game's store
// page, and closes it with its cross. On the menu it watches the promotion widgets and taps the
// picture once. It sees the promotions only as what is on screen.

#include <string>

#include "app/autoplay/autoplayer.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/image.hpp"

namespace app {

namespace {

constexpr const char* kPromotionPanel = "VexaCrossPromotions/Panel";
constexpr const char* kPromotionTitle = "VexaCrossPromotions/Panel/Title";
constexpr const char* kPromotionTimer = "VexaCrossPromotions/Panel/RewardTimer";
constexpr const char* kPromotionGet = "VexaCrossPromotions/Panel/Get";
constexpr const char* kPromotionCross = "VexaCrossPromotions/Panel/Cross";
constexpr const char* kMenuPicture = "MenuCanvas/Promotion/Picture";
constexpr const char* kMenuPictureTap = "MenuCanvas/Promotion/Tap";
constexpr const char* kMenuClip = "MenuCanvas/VideoPromotion/VideoArea/Screen";
// Real seconds it looks at a promotion before it acts on it.
constexpr double kReadSeconds = 1.0;
// Real seconds between two tries of a tap that did not reach its control.
constexpr double kRetrySeconds = 0.5;
// It taps GET on every this many promotions it meets (a fixed rhythm, so that looking at the
// store leaves the run's other choices as they are).
constexpr int kStorePageEvery = 4;

// The picture an image on screen shows, or "".
std::string PictureOf(const platform::SceneObject* object) {
    const auto* image = object ? object->GetBehaviour<platform::Image>() : nullptr;
    return image ? image->sprite : "";
}

}  // namespace

bool Autoplayer::PromotionShown() const {
    return Shown(kPromotionPanel) != nullptr;
}

void Autoplayer::WatchPromotions() {
    auto& engine = GetEngine();
    const double now = engine.GetTime().realTime;
    if (!PromotionShown()) {
        if (promotion_.seen && !promotion_.closeTapped)
            Narrate("The promotion goes away");
        promotion_ = {};
        return;
    }
    adSeenAt_ = now;
    ReleaseMovement();
    if (!promotion_.seen) {
        promotion_.seen = true;
        promotion_.title = TextOf(kPromotionTitle);
        promotion_.shownAt = now;
        promotion_.openStore = ++promotionsMet_ % kStorePageEvery == 0;
        Narrate("A house promotion comes up: \"" + promotion_.title + "\"");
    }
    if (Shown(kPromotionTimer)) {
        if (!promotion_.countDown) {
            promotion_.countDown = true;
            Narrate("Waits for the reward count-down (\"" + TextOf(kPromotionTimer) + "\")");
        }
        return;
    }
    // An ad over the promotion takes the taps until it is closed.
    if (promotion_.closeTapped || now - promotion_.shownAt < kReadSeconds ||
        now - promotion_.tappedAt < kRetrySeconds || FullScreenAdShown())
        return;
    promotion_.tappedAt = now;
    if (promotion_.openStore && !promotion_.storeTapped) {
        promotion_.storeTapped = true;
        if (Tap(kPromotionGet)) {
            ++result_.storePagesTapped;
            Narrate("Taps GET: the store page of \"" + promotion_.title + "\" opens");
        }
        return;
    }
    if (!Tap(kPromotionCross))
        return;
    promotion_.closeTapped = true;
    ++result_.promotionsClosed;
    if (promotion_.countDown)
        ++result_.countDownsWaited;
    Narrate(promotion_.countDown ? "The count-down is over: closes the promotion for the reward"
                                 : "Closes the promotion");
}

void Autoplayer::WatchMenuPromotions() {
    const std::string picture = PictureOf(Shown(kMenuPicture));
    if (!picture.empty() && picture != menuPictureSeen_)
        Narrate("The menu's promotion shows " + picture);
    menuPictureSeen_ = picture;
    const std::string clip = PictureOf(Shown(kMenuClip));
    if (!clip.empty() && clip != menuClipSeen_)
        Narrate("The menu's video promotion plays " + clip);
    menuClipSeen_ = clip;
}

void Autoplayer::TapMenuPromotion() {
    if (!Shown(kMenuPicture) || !Shown(kMenuPictureTap))
        return;
    const std::string picture = PictureOf(Shown(kMenuPicture));
    if (Tap(kMenuPictureTap)) {
        ++result_.storePagesTapped;
        Narrate("Taps the menu's promotion (" + picture + "): its store page opens");
    }
}

}  // namespace app
