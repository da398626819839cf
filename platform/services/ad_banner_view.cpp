/*
 * Turns calls on a banner view into changes to a record held by the shared core, and plays the
 * life of a simulated ad as a chain of timed steps. A load schedules its outcome, a fill may
 * schedule the impression and a click, an impression schedules the paid value, and a click
 * schedules the landing page opening and closing. A load raises the record's generation number,
 * and the load, impression and click steps give up when theirs is no longer current. The object
 * keeps no ad state itself; queries look the record up under the core's lock.
 */
#include "platform/services/ad_banner_view.hpp"

#include <fmt/format.h>

#include "platform/services/ad_sdk_core.hpp"

namespace platform {

namespace {

// After a fill: the impression of a visible view, then its paid value; a click comes a little
// later, opens the landing page, and the user returns after a few seconds.
constexpr double kImpression = 0.1;
// Each delay counts from the step that schedules it, not from the fill. With a fill at 0, the
// impression comes at 0.1, paid at 0.15, a click at 2.0, the landing page at 2.05 and its close at
// 7.0.
constexpr double kPaid = 0.05;
constexpr double kClicked = 2.0;
constexpr double kLandingOpened = 0.05;
constexpr double kLandingClosed = 5.0;
constexpr std::string_view kBanner = "banner";

// Under the lock. The impression of the ad now in the view, once, when it is visible.
void ScheduleImpression(AdSdkCore* core, std::uint64_t id, AdSdkCore::Record& record) {
    const std::uint64_t generation = record.generation;
    // Tells Show() that this generation already has an impression on its way, so it does not queue
    // another.
    record.impressionScheduledFor = generation;
    core->Schedule(kImpression, id, [core, id, generation]() -> AdSdkCore::Notify {
        AdSdkCore::Record* view = core->Find(id);
        if (view->generation != generation)
            return {};  // a later ad is in the view
        // Cleared even if nothing gets recorded, so that a later Show() can try again. If the view
        // is hidden 0.03 after the fill, the step at 0.1 records nothing, and a Show() at 0.2
        // schedules a new one for 0.3.
        view->impressionScheduledFor = 0;
        // One generation can have two steps queued, when Show() ran during a reload and the fill
        // then scheduled its own; impressionRecorded lets just the first count.
        if (!view->visible || !view->loaded || view->impressionRecorded)
            return {};
        view->impressionRecorded = true;
        core->RecordCall("impression", kBanner, "");
        // The revenue is copied when the impression is recorded. The paid step does not check
        // visibility or generation again, so hiding the view in between does not cancel the
        // earning.
        core->Schedule(kPaid, id, [core, id, value = core->Config().For(AdFormat::Banner).revenue] {
            core->RecordCall("paid", kBanner,
                             fmt::format("{} {} {}", value.valueMicros, value.currencyCode,
                                         AdValuePrecisionName(value.precision)),
                             value.valueMicros);
            return AdSdkCore::Bind(core->Find(id)->handlers.paid, value);
        });
        return AdSdkCore::Bind(view->handlers.impression);
    });
}

}  // namespace

BannerView::BannerView(AdSdkCoreKey, std::shared_ptr<AdSdkCore> core, std::uint64_t id,
                       std::string unitId, double density)
    : core_(std::move(core)), id_(id), unitId_(std::move(unitId)), density_(density) {}

BannerView::~BannerView() {
    auto lock = core_->Acquire();
    core_->Release(lock, id_);
}

void BannerView::LoadAd(const AdRequest& request) {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    // The scheduled steps capture the raw core pointer and the id, not this object or the shared
    // pointer. The view may therefore go away while steps wait, and the queued work does not keep
    // the core alive.
    AdSdkCore* core = core_.get();
    AdSdkCore::Record* record = core->Find(id_);
    if (!record)
        return;
    core->RecordCall("load", kBanner, "unit " + unitId_ + request.ToString());
    // The outcome is settled at the call and merely reported after its latency, so a superseded
    // load has still made its draw.
    const auto outcome = core->DrawLoad(AdFormat::Banner, unitId_);
    // Raising the generation makes waiting load, impression and click steps of earlier loads
    // return without effect.
    const std::uint64_t generation = ++record->generation;
    const std::uint64_t id = id_;
    core->Schedule(outcome.latency, id, [core, id, generation, outcome]() -> AdSdkCore::Notify {
        AdSdkCore::Record* view = core->Find(id);
        if (view->generation != generation)
            return {};  // a later LoadAd took over
        // A failed load leaves loaded, response and impressionRecorded as they were, so an ad from
        // an earlier fill stays in the view.
        if (outcome.error) {
            core->RecordCall("failed", kBanner, outcome.error->message);
            return AdSdkCore::Bind(view->handlers.loadFailed, *outcome.error);
        }
        view->loaded = true;
        view->response = outcome.response;
        // The record is reused from ad to ad; without this reset, a refreshed view would never
        // record an impression after its first.
        view->impressionRecorded = false;
        core->RecordCall("loaded", kBanner, outcome.response.adapterClassName);
        // An ad that arrives in a hidden view waits for Show() to schedule its impression.
        if (view->visible)
            ScheduleImpression(core, id, *view);
        if (outcome.clicks) {
            core->Schedule(kClicked, id, [core, id, generation]() -> AdSdkCore::Notify {
                AdSdkCore::Record* clicked = core->Find(id);
                // Checked when the click is due, since the view may have been hidden or reloaded
                // in the two seconds after the fill.
                if (clicked->generation != generation || !clicked->visible)
                    return {};
                core->RecordCall("clicked", kBanner, "");
                core->Schedule(kLandingOpened, id, [core, id] {
                    core->RecordCall("opened", kBanner, "landing page");
                    return AdSdkCore::Bind(core->Find(id)->handlers.opened);
                });
                // Counted from the click, so the page closes 4.95 seconds after it opened. Neither
                // landing step checks the generation: once clicked, both follow even if a new load
                // starts.
                core->Schedule(kLandingClosed, id, [core, id] {
                    core->RecordCall("closed", kBanner, "landing page");
                    return AdSdkCore::Bind(core->Find(id)->handlers.closed);
                });
                return AdSdkCore::Bind(clicked->handlers.clicked);
            });
        }
        return AdSdkCore::Bind(view->handlers.loaded);
    });
}

void BannerView::Show() {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    AdSdkCore::Record* record = core_->Find(id_);
    if (!record)
        return;
    record->visible = true;
    core_->RecordCall("banner-show", kBanner, unitId_);
    // Repeated calls are harmless: an impression already recorded, or one still waiting for this
    // generation, is not scheduled again.
    if (record->loaded && !record->impressionRecorded &&
        record->impressionScheduledFor != record->generation)
        ScheduleImpression(core_.get(), id_, *record);
}

void BannerView::Hide() {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    AdSdkCore::Record* record = core_->Find(id_);
    if (!record)
        return;
    // A waiting impression is not cancelled here; its step finds the view hidden and records
    // nothing, unless Show() was called again in time.
    record->visible = false;
    core_->RecordCall("banner-hide", kBanner, unitId_);
}

void BannerView::Destroy() {
    auto lock = core_->Acquire();
    // A repeated call finds no record and returns before adding a second "destroy" entry to the
    // history.
    if (core_->Stopped() || !core_->Find(id_))
        return;
    core_->RecordCall("destroy", kBanner, unitId_);
    core_->Destroy(lock, id_);
}

bool BannerView::IsDestroyed() const {
    auto lock = core_->Acquire();
    // There is no separate flag: a missing record is what marks the view as destroyed.
    return core_->Find(id_) == nullptr;
}

void BannerView::SetPosition(AdPosition position) {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    AdSdkCore::Record* record = core_->Find(id_);
    if (!record)
        return;
    // x and y are left alone, so passing Custom here brings back the last corner given in dp.
    record->position = position;
    core_->RecordCall("banner-position", kBanner, std::to_string(static_cast<int>(position)));
}

void BannerView::SetPosition(int x, int y) {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    AdSdkCore::Record* record = core_->Find(id_);
    if (!record)
        return;
    record->position = AdPosition::Custom;
    record->x = x;
    record->y = y;
    core_->RecordCall("banner-position", kBanner, fmt::format("{},{}", x, y));
}

AdPosition BannerView::GetPosition() const {
    auto lock = core_->Acquire();
    const AdSdkCore::Record* record = core_->Find(id_);
    // Bottom is also the answer for a destroyed view; IsDestroyed() tells the two apart.
    return record ? record->position : AdPosition::Bottom;
}

AdSize BannerView::GetSize() const {
    auto lock = core_->Acquire();
    const AdSdkCore::Record* record = core_->Find(id_);
    return record ? record->size : AdSize::Custom(0, 0);
}

float BannerView::GetWidthInPixels() const {
    // GetSize() takes the lock itself and gives 0 x 0 for a destroyed view, so the result is then
    // 0. A width of 320 dp at density 2.5 gives 800 pixels.
    return static_cast<float>(GetSize().width * density_);
}

float BannerView::GetHeightInPixels() const {
    return static_cast<float>(GetSize().height * density_);
}

std::optional<BannerScreenRect> BannerView::ScreenRect() const {
    auto lock = core_->Acquire();
    const AdSdkCore::Record* record = core_->Find(id_);
    if (!record)
        return std::nullopt;
    const AdScreen& screen = core_->Screen();
    // The record's size is in dp while the screen and its safe insets are in pixels, so the size
    // is scaled before the two are combined.
    const double w = record->size.width * density_;
    const double h = record->size.height * density_;
    const double W = screen.widthPixels;
    const double H = screen.heightPixels;
    const double left = screen.safeLeft;
    const double right = W - screen.safeRight - w;
    const double top = screen.safeTop;
    const double bottom = H - screen.safeBottom - h;
    // Centres within the safe area, not the screen. With W 1080, safeLeft 40, safeRight 0 and w
    // 960, middle is 40 + 80 / 2 = 80, while Center below gives 60.
    const double middle = screen.safeLeft + (W - screen.safeLeft - screen.safeRight - w) / 2.0;
    BannerScreenRect rect{0.0, 0.0, w, h};
    // There is no default: a position without a case would leave the rectangle at 0, 0.
    switch (record->position) {
        case AdPosition::Top:
            rect.x = middle;
            rect.y = top;
            break;
        case AdPosition::Bottom:
            rect.x = middle;
            rect.y = bottom;
            break;
        case AdPosition::TopLeft:
            rect.x = left;
            rect.y = top;
            break;
        case AdPosition::TopRight:
            rect.x = right;
            rect.y = top;
            break;
        case AdPosition::BottomLeft:
            rect.x = left;
            rect.y = bottom;
            break;
        case AdPosition::BottomRight:
            rect.x = right;
            rect.y = bottom;
            break;
        case AdPosition::Center:
            rect.x = (W - w) / 2.0;
            rect.y = (H - h) / 2.0;
            break;
        case AdPosition::Custom:
            rect.x = record->x * density_;
            rect.y = record->y * density_;
            break;
    }
    return rect;
}

bool BannerView::IsVisible() const {
    auto lock = core_->Acquire();
    const AdSdkCore::Record* record = core_->Find(id_);
    return record && record->visible;
}

bool BannerView::IsLoaded() const {
    auto lock = core_->Acquire();
    const AdSdkCore::Record* record = core_->Find(id_);
    return record && record->loaded;
}

std::optional<ResponseInfo> BannerView::GetResponseInfo() const {
    auto lock = core_->Acquire();
    const AdSdkCore::Record* record = core_->Find(id_);
    return record ? record->response : std::nullopt;
}

// This setter and those below pick their slot by pointer to member. The steps read the slot when
// they fire, so a handler set after LoadAd() still hears that load if it is set before the outcome
// is due.
void BannerView::SetOnLoaded(std::function<void()> handler) {
    core_->SetHandler(id_, &AdSdkCore::Handlers::loaded, std::move(handler));
}
void BannerView::SetOnFailedToLoad(std::function<void(const AdError&)> handler) {
    core_->SetHandler(id_, &AdSdkCore::Handlers::loadFailed, std::move(handler));
}
void BannerView::SetOnPaid(std::function<void(const AdValue&)> handler) {
    core_->SetHandler(id_, &AdSdkCore::Handlers::paid, std::move(handler));
}
void BannerView::SetOnImpressionRecorded(std::function<void()> handler) {
    core_->SetHandler(id_, &AdSdkCore::Handlers::impression, std::move(handler));
}
void BannerView::SetOnClicked(std::function<void()> handler) {
    core_->SetHandler(id_, &AdSdkCore::Handlers::clicked, std::move(handler));
}
void BannerView::SetOnFullScreenContentOpened(std::function<void()> handler) {
    core_->SetHandler(id_, &AdSdkCore::Handlers::opened, std::move(handler));
}
void BannerView::SetOnFullScreenContentClosed(std::function<void()> handler) {
    core_->SetHandler(id_, &AdSdkCore::Handlers::closed, std::move(handler));
}

}  // namespace platform
