#pragma once
// A self-running promotion on a menu screen: a picture of one of the publisher's other games,
// changed every cycle (61.2 s of real time: 1.2 s hidden, then 60 s shown), that opens the game's
// store page when tapped. It rotates either its own entries (`isCustomWidget`, index shared by
// every picture widget) or the cross-promotion manager's cards (the index the dialog uses, so
// each moves the other on), skipping games already installed; when every game with a package
// name is installed it removes itself.
//
// With nothing to rotate (no entries, or list mode with no manager or an empty list) it stays
// idle, showing nothing; a turn that reaches a slot without a card shows nothing for that cycle.
// Main thread only.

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
class Image;
}  // namespace platform

namespace ads {

class AdWidget : public platform::Behaviour {
  public:
    AdWidget();

    // Real seconds of a cycle's steps.
    static constexpr double kButtonAfter = 0.2;
    static constexpr double kPictureAfter = 1.0;
    static constexpr double kShownFor = 60.0;

    // Rotation index of the custom entries, shared by every picture widget.
    static inline std::int32_t customWidetSequence = 0;

    bool isCustomWidget = false;
    std::vector<CustomAdWidget> customAds;
    platform::Ref<platform::Image> renderImage;
    platform::Ref<platform::Button> clickableButton;
    platform::Ref<platform::Image> adLogo;
    platform::Ref<platform::Image> downloadButton;
    std::string storePagePrefix = std::string(kDefaultStorePagePrefix);

    // Chooses the next entry and shows its picture (hidden until EnableDisbaleBanner).
    void CreateNewAdWidget();
    void EnableDisbaleBanner(bool on);
    // Reports "CP_WIDGET" and opens the store page of the entry on show.
    void DownloadButtonClicked();

    const std::string& AppId() const { return appId; }

    void OnStart() override;

  private:
    platform::Routine Cycle();

    CrossPromoList crossPromos;
    bool managerFound_ = false;
    std::string appId;
    bool showable_ = false;  // the last turn chose something to show
    platform::Connection pressed_;
};

}  // namespace ads
