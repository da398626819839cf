#pragma once
// A self-running video promotion on a menu screen: plays its entries' clips in turn (index shared
// by every video widget), skipping games already installed, and opens the game's store page when
// tapped. Each cycle: choose and play the next clip, after 1 s of real time show the video area,
// and hide it when the clip ends. It removes itself when every game with a package name is
// installed, and stays idle with no entries.
//
// A clip counts as over at its end even when the player loops it, so a looping clip moves on like
// any other; the area shows only once the clip plays, so a clip that cannot be played, or is
// still preparing after kPrepareLimit seconds, is passed over without the area coming up. Main
// thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "ads/cross_promo_creater.hpp"
#include "ads/store_page.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/connection.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace platform {
class Button;
class SceneObject;
class VideoPlayer;
}  // namespace platform

namespace ads {

class VideoAdWidget : public platform::Behaviour {
  public:
    VideoAdWidget();

    static constexpr double kAreaAfter = 1.0;
    // Real seconds a clip may take to start playing before it is passed over.
    static constexpr double kPrepareLimit = 10.0;
    // Real seconds between a clip passed over and the next turn.
    static constexpr double kRetryAfter = 1.0;

    static inline std::int32_t customWidetSequence = 0;

    platform::Ref<platform::VideoPlayer> videoplayer;
    platform::Ref<platform::Button> clickableButton;
    platform::Ref<platform::SceneObject> adAread;
    platform::Ref<platform::SceneObject> videoArea;
    std::vector<CustomVideoWidget> customAds;
    std::string storePagePrefix = std::string(kDefaultStorePagePrefix);

    // Chooses the next entry and hands its clip to the player; false when nothing was chosen.
    bool CreateNewVideo();
    void EnableDisbaleBanner(bool on);
    void DownloadButtonClicked();

    const std::string& AppId() const { return appId; }

    void OnStart() override;

  private:
    platform::Routine Cycle();

    std::string appId;
    platform::Connection pressed_;
};

}  // namespace ads
