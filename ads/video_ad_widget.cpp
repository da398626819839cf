/*
 * Plays promotion clips one after another in a routine that runs until the widget or its player
 * goes away. OnStart wires the button and starts Cycle, which has CreateNewVideo pick an entry,
 * waits for the clip to start, shows the area and hides it again at the end. The picked entry's
 * package name is kept in appId, which links the clip to the store page a tap opens.
 */
#include "ads/video_ad_widget.hpp"

#include <optional>

#include "ads/ad_constants.hpp"
#include "ads/cross_promo_manager.hpp"
#include "ads/cross_promo_rotation.hpp"
#include "ads/shown_parts.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/video_player.hpp"

namespace ads {

VideoAdWidget::VideoAdWidget() {
    RegisterField("videoplayer", &VideoAdWidget::videoplayer);
    RegisterField("clickableButton", &VideoAdWidget::clickableButton);
    RegisterField("adAread", &VideoAdWidget::adAread);
    RegisterField("videoArea", &VideoAdWidget::videoArea);
    RegisterField("storePagePrefix", &VideoAdWidget::storePagePrefix);
    RegisterOperation("CreateNewVideo", [this](platform::OperationArgs) { CreateNewVideo(); });
    RegisterOperation("EnableDisbaleBanner", &VideoAdWidget::EnableDisbaleBanner);
    RegisterOperation("DownloadButtonClicked", &VideoAdWidget::DownloadButtonClicked);
}

void VideoAdWidget::OnStart() {
    if (auto* button = clickableButton.Get()) {
        // Earlier listeners are dropped first, so one tap runs DownloadButtonClicked once.
        button->onClick.RemoveAllListeners();
        pressed_ = button->onClick.AddListener([this] { DownloadButtonClicked(); });
    }
    if (customAds.empty() || !videoplayer) {
        LogInfo("VideoAdWidget of '" + Object().Path() +
                "': no clips or no video player; the widget stays idle");
        EnableDisbaleBanner(false);
        return;
    }
    StartRoutine(Cycle());
}

platform::Routine VideoAdWidget::Cycle() {
    auto& engine = GetEngine();
    for (;;) {
        const bool chosen = CreateNewVideo();
        // CreateNewVideo may have asked for this widget's removal, so this is checked before the
        // player or button is touched.
        if (Object().IsBeingDestroyed())
            co_return;
        platform::VideoPlayer* player = videoplayer.Get();
        if (!player)
            co_return;
        if (chosen)
            player->Play();
        if (auto* button = clickableButton.Get())
            button->Object().SetActive(true);
        co_await platform::WaitRealSeconds(kAreaAfter);
        // Wait for the clip to start; one that cannot, or takes too long, is passed over.
        const double askedAt = engine.GetTime().realTime;
        // The wait ends when the player is gone, has finished preparing or has used up its time.
        // The limit counts from askedAt, after the one-second wait: with askedAt at 20.0, the clip
        // is given up at 30.0. The reason is not recorded, so the state is examined again below.
        std::function<bool()> started = [this, &engine, askedAt] {
            const auto* p = videoplayer.Get();
            return !p || !p->IsPreparing() || engine.GetTime().realTime - askedAt >= kPrepareLimit;
        };
        co_await platform::WaitUntil(started);
        // The player may have been destroyed during the waits, so the pointer is fetched again.
        player = videoplayer.Get();
        if (!chosen || !player || !player->isPlaying()) {
            // Stopping keeps a clip that is still preparing from starting later while its area is
            // hidden.
            if (player)
                player->Stop();
            co_await platform::WaitRealSeconds(kRetryAfter);
            continue;
        }
        EnableDisbaleBanner(true);
        // A looping clip never stops playing, so its end is seen as a change in this count: if it
        // reads 0 here, the clip is over once it reads 1.
        const std::uint64_t loops = player->LoopsCompleted();
        std::function<bool()> ended = [this, loops] {
            const auto* p = videoplayer.Get();
            return !p || !p->isPlaying() || p->LoopsCompleted() != loops;
        };
        co_await platform::WaitUntil(ended);
        EnableDisbaleBanner(false);
    }
}

bool VideoAdWidget::CreateNewVideo() {
    std::vector<std::optional<std::string>> packages;
    for (const auto& entry : customAds)
        packages.emplace_back(entry.bundleId);
    auto installed = [this](std::string_view package) {
        return AdConstants::IsCurrentPackageAvailable(GetEngine(), package);
    };
    const WidgetPick pick = PickWidgetEntry(packages, customWidetSequence, installed);
    if (pick.outcome == WidgetPick::Outcome::AllInstalled) {
        LogInfo("VideoAdWidget of '" + Object().Path() +
                "': every promoted game is installed; the widget removes itself");
        GetEngine().Destroy(Object());
        return false;
    }
    // The previous appId and clip stay in place when nothing is picked.
    if (pick.outcome != WidgetPick::Outcome::Show)
        return false;
    const CustomVideoWidget& entry = customAds[pick.index];
    // Set together with the clip, so a tap leads to the game being shown.
    appId = entry.bundleId;
    if (auto* player = videoplayer.Get())
        player->clip = entry.videoClip;
    return true;
}

void VideoAdWidget::EnableDisbaleBanner(bool on) {
    SetShown(adAread, on);
    SetShown(videoArea, on);
}

void VideoAdWidget::DownloadButtonClicked() {
    // The tap is reported only when a reporter exists; the store page is tried either way. Before
    // the first pick appId is empty, and OpenStorePage then logs a warning and opens nothing.
    if (auto* reporter = CrossPromoReporter())
        reporter->AdAnalysis("CP_WIDGET");
    OpenStorePage(*this, storePagePrefix, appId, "the menu's video widget");
}

}  // namespace ads
