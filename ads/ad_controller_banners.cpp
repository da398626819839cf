// The ad controller's banners: the standard, adaptive and native kinds requested, shown again,
// hidden and destroyed through the SDK's banner views, their events, the background sizes they
// set, and the rate prompt.

#include <string>

#include <fmt/format.h>

#include "ads/ad_constants.hpp"
#include "ads/ad_controller.hpp"
#include "ads/banner_bg_manager.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/ad_banner_view.hpp"
#include "platform/services/ad_sdk.hpp"
#include "platform/services/remote_config_service.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/widget.hpp"

namespace ads {

// What differs between the kinds: names and log lines.
struct AdController::BannerKind {
    // KindOf picks a row by its position, not by searching for this value, so the field only
    // records which kind the row is for.
    BannerAdTypes type;
    const char* analytics;  // AdAnalysis
    const char* requesting;
    const char* loaded;
    const char* failed;
    // Used as a run-time format string, so the compiler cannot check it: it must keep exactly two
    // placeholders that fit an integer and a text.
    const char* paid;  // value in micro-units, currency code
    const char* paidMarker;
    const char* impression;
    const char* clicked;
    const char* showing;
    const char* closed;
};

// The enum's numeric value is the index into the table, so the rows must stay in the order of the
// enum and a new kind needs a row at its own number. There is no range check here; outside values
// are stopped by Known in the public calls. The table is static, so references to a row and its
// text pointers stay valid in handlers that run much later.
const AdController::BannerKind& AdController::KindOf(BannerAdTypes type) {
    static const BannerKind kinds[] = {
        {BannerAdTypes::BANNER, "BANNER", "------ REQUESTING BANNER AD -------",
         "------ BANNER AD LOADED -------", "------ LOAD FAILED BANNER AD -------",
         "Banner view paid {} {}.", "------ PAID EVENT BannerAd -------",
         "Banner view recorded an impression.", "Banner view was clicked.",
         "------ SHOWING BANNER AD -------", "Banner view full screen content closed."},
        {BannerAdTypes::ADAPTIVE, "ADAPTIVE_BANNER", "------ REQUESTING ADAPTIVE BANNER AD -------",
         "------ ADAPTIVE BANNER AD LOADED -------",
         "------ LOAD FAILED ADAPTIVE BANNER AD -------", "Adaptive Banner view paid {} {}.",
         "------ PAID EVENT Adaptive BannerAd -------",
         "Adaptive Banner view recorded an impression.", "Adaptive Banner view was clicked.",
         "------ SHOWING ADAPTIVE BANNER AD -------",
         "Adaptive Banner view full screen content closed."},
        {BannerAdTypes::NATIVE, "NATIVE_BANNER", "------ REQUESTING NATIVE BANNER AD -------",
         "------ NATIVE BANNER AD LOADED -------", "------ LOAD FAILED NATIVE BANNER AD -------",
         "Native Banner view paid {} {}.", "------ PAID EVENT NATIVE BANNER -------",
         "Native Banner view recorded an impression.", "Native Banner view was clicked.",
         "------ SHOWING NATIVE BANNER AD -------",
         "Native Banner view full screen content closed."},
    };
    return kinds[static_cast<int>(type)];
}

// Returns the field itself, not a copy: callers assign a new view or reset the old one through
// this reference, and a reference held across other calls sees whatever they do to the field.
std::shared_ptr<platform::BannerView>& AdController::ViewOf(BannerAdTypes type) {
    switch (type) {
        case BannerAdTypes::ADAPTIVE:
            return adaptiveBannerView;
        case BannerAdTypes::NATIVE:
            return nativeBannerView;
        case BannerAdTypes::BANNER:
            break;
    }
    return bannerView;
}

// The flag is true from just before LoadAd until the load succeeds or fails, the view opens
// full-screen content, or the view is destroyed. While it is true, RequestBanner starts nothing
// for that kind.
bool& AdController::BeingRequested(BannerAdTypes type) {
    switch (type) {
        case BannerAdTypes::ADAPTIVE:
            return isAdaptiveBannerBeingRequested;
        case BannerAdTypes::NATIVE:
            return isNativeBannerAdBeingRequested;
        case BannerAdTypes::BANNER:
            break;
    }
    return isBannerAdBeingRequested;
}

namespace {

// An enum can carry a number cast from outside its named values; 3 or -1 gives false here. The
// public calls taking a type check this first, because KindOf would index past its table with such
// a value.
bool Known(BannerAdTypes type) {
    const auto value = static_cast<int>(type);
    return value >= 0 && value <= 2;
}

// The background's size operations per kind; every call is skipped while there is no background
// (backgrounds are off unless the scene turns them on).
void SetDefaultBackground(BannerBgManager* background, BannerAdTypes type) {
    if (!background)
        return;
    switch (type) {
        case BannerAdTypes::BANNER:
            background->SetDefaultBannerSize();
            break;
        case BannerAdTypes::ADAPTIVE:
            background->SetDefaultAdaptiveBannerSize();
            break;
        case BannerAdTypes::NATIVE:
            background->SetDefaultNativeSize();
            break;
    }
}

// Takes its size from a real view, unlike SetDefaultBackground, which serves the cases where no
// view is shown or created.
void SizeBackground(BannerBgManager* background, BannerAdTypes type,
                    const platform::BannerView& view) {
    if (!background)
        return;
    switch (type) {
        case BannerAdTypes::BANNER:
            background->SetBannerSize(view);
            break;
        case BannerAdTypes::ADAPTIVE:
            background->SetAdaptivBannerSize(view);
            break;
        case BannerAdTypes::NATIVE:
            background->SetNativeSize(view);
            break;
    }
}

// Both hiding and destroying a banner end here, so a hidden banner shown again depends on
// RequestBanner to size its background once more.
void RemoveBackground(BannerBgManager* background, BannerAdTypes type) {
    if (!background)
        return;
    switch (type) {
        case BannerAdTypes::BANNER:
            background->DestroyBannerBG();
            break;
        case BannerAdTypes::ADAPTIVE:
            background->DestroyAdaptiveBannerBG();
            break;
        case BannerAdTypes::NATIVE:
            background->DestroyNativeG();
            break;
    }
}

}  // namespace

// --- Show, hide, destroy --------------------------------------------------------------------

void AdController::ShowBannerAd(BannerAdTypes type) {
    if (!Known(type)) {
        LogWarning(fmt::format("ShowBannerAd: {} is not a banner type (0, 1 or 2)",
                               static_cast<int>(type)));
        return;
    }
    // Two different connectivity checks are at work: this one decides whether a banner is
    // requested, while isInternetReachable below only decides whether the background takes its
    // default size. If this one fails and the other passes, the background is set but no ad is
    // asked for.
    if (AdConstants::GetInternetStatus(GetEngine())) {
        switch (type) {
            case BannerAdTypes::BANNER:
                RequestBannerAd();
                break;
            case BannerAdTypes::ADAPTIVE:
                RequestAdaptiveBannerAd();
                break;
            case BannerAdTypes::NATIVE:
                RequestNativeBannerAd(0, 0);
                break;
        }
        return;
    }
    if (AdConstants::isInternetReachable(GetEngine()))
        SetDefaultBackground(bannerBGScript.Get(), type);
}

// The view stays in its field with its ad, so the next ShowBannerAd can bring it back without a
// new load. DestroyBannerAd drops the view, and the next request has to create one.
void AdController::HideBannerAd(BannerAdTypes type) {
    if (!Known(type))
        return;
    HideBannerView(type);
    RemoveBackground(bannerBGScript.Get(), type);
}

void AdController::DestroyBannerAd(BannerAdTypes type) {
    if (!Known(type))
        return;
    DestroyBannerView(type);
    RemoveBackground(bannerBGScript.Get(), type);
}

void AdController::HideBannerView(BannerAdTypes type) {
    auto& view = ViewOf(type);
    if (!view)
        return;
    // Read before Hide, which changes visibility. Listeners hear onBannerHidden only when a loaded
    // banner was really up, so hiding twice, or hiding a view with nothing loaded, stays silent.
    const bool wasVisible = view->IsVisible() && view->IsLoaded();
    view->Hide();
    if (wasVisible)
        onBannerHidden.Invoke(type);
}

void AdController::DestroyBannerView(BannerAdTypes type) {
    auto& view = ViewOf(type);
    if (!view)
        return;
    // Must be read while the view still exists, since Destroy and reset follow. The event itself
    // goes out last, so listeners find the field empty and the kind free to be requested again.
    const bool wasVisible = view->IsVisible() && view->IsLoaded();
    view->Destroy();
    view.reset();
    // A destroyed view hears nothing more: a load it had under way would otherwise keep the kind
    // marked as requested for the rest of the run, and no banner of it would ever come again.
    BeingRequested(type) = false;
    if (wasVisible)
        onBannerHidden.Invoke(type);
}

// The call is announced by name before any check, so onBannerCall listeners hear of it even if no
// banner follows. The adaptive pair below announces nothing.
void AdController::ShowBannerAd() {
    onBannerCall.Invoke("ShowBannerAd");
    ShowBannerAd(BannerAdTypes::BANNER);
}
void AdController::HideBannerAd() {
    onBannerCall.Invoke("HideBannerAd");
    HideBannerAd(BannerAdTypes::BANNER);
}
void AdController::ShowAdaptiveBannerAd() {
    ShowBannerAd(BannerAdTypes::ADAPTIVE);
}
void AdController::HideAdaptiveBannerAd() {
    HideBannerAd(BannerAdTypes::ADAPTIVE);
}

void AdController::showNativeBannerAd() {
    onBannerCall.Invoke("showNativeBannerAd");
    const auto* remote = GetEngine().GetSystem<platform::RemoteConfigService>();
    // With no remote config service the native banner is treated as switched off. The hide call
    // below has no such condition, so a banner already up can still be taken down after the switch
    // changes.
    if (remote && remote->GetBool("BigBanner_Ad_Active"))
        ShowBannerAd(BannerAdTypes::NATIVE);
}

void AdController::hideNativeBannerAd() {
    onBannerCall.Invoke("hideNativeBannerAd");
    HideBannerAd(BannerAdTypes::NATIVE);
}

// Available here means that a view exists, not that an ad is ready: it is true from the moment
// RequestBanner creates the view, during its first load, and also while the banner is hidden. It
// turns false after a failed load or a destroy.
bool AdController::IsBannerAdAvailable() {
    return bannerView != nullptr;
}
bool AdController::IsAdNetworkBannerAvailable() {
    return bannerView != nullptr;
}
bool AdController::IsAdaptiveBannerAdAvailable() {
    return adaptiveBannerView != nullptr;
}
bool AdController::IsAdNetworkAdaptiveBannerAvailable() {
    return adaptiveBannerView != nullptr;
}
bool AdController::IsNativeBannerAdAvailable() {
    return nativeBannerView != nullptr;
}
bool AdController::IsAdNetworkNativeBannerAvailable() {
    return nativeBannerView != nullptr;
}

// This and the five calls below act on the view alone and leave the background where it is;
// HideBannerAd and DestroyBannerAd with a type remove the background too.
void AdController::HideAdNetworkBannerAd() {
    HideBannerView(BannerAdTypes::BANNER);
}
void AdController::HideAdNetworkAdaptiveBannerAd() {
    HideBannerView(BannerAdTypes::ADAPTIVE);
}
void AdController::HideAdNetworkNativeAd() {
    HideBannerView(BannerAdTypes::NATIVE);
}
void AdController::DestroyAdNetworkBannerAd() {
    DestroyBannerView(BannerAdTypes::BANNER);
}
void AdController::DestroyAdNetworkAdaptiveAd() {
    DestroyBannerView(BannerAdTypes::ADAPTIVE);
}
void AdController::DestroyAdNetworkNativeAd() {
    DestroyBannerView(BannerAdTypes::NATIVE);
}

// --- Requests -------------------------------------------------------------------------------

void AdController::RequestBannerAd() {
    RequestBanner(BannerAdTypes::BANNER);
}
void AdController::RequestAdaptiveBannerAd() {
    RequestBanner(BannerAdTypes::ADAPTIVE);
}
// The width and position handed in are not read: the native banner is a medium rectangle at
// nativebannerPosition.
void AdController::RequestNativeBannerAd(int /*width*/, int /*adaptivBanner_Pos*/) {
    RequestBanner(BannerAdTypes::NATIVE);
}

// Either shows the view already held for the kind, without a new load, or creates one and starts
// loading it. In the second case the result arrives later through OnBannerLoaded or
// OnBannerFailed.
void AdController::RequestBanner(BannerAdTypes type) {
    const BannerKind& kind = KindOf(type);
    auto& engine = GetEngine();
    auto* background = bannerBGScript.Get();
    const bool reachable = AdConstants::isInternetReachable(engine);
    const bool native = type == BannerAdTypes::NATIVE;
    // The standard and adaptive kinds share one ad unit; only the native kind has its own, so an
    // empty ANDROID_Banner stops both of the others.
    const std::string& unit = native ? ANDROID_NativeBanner : ANDROID_Banner;
    const bool allowed = type == BannerAdTypes::BANNER     ? AdConstants::showBannerAd
                         : type == BannerAdTypes::ADAPTIVE ? AdConstants::showAdaptiveBannerAd
                                                           : AdConstants::showNativeBannerAd;
    if (unit.empty() || BeingRequested(type) || !allowed) {
        // The standard banner gets its default background even when offline; the other two only
        // when the network is reachable. For example, an adaptive request that is switched off
        // while offline changes nothing at all.
        if (type == BannerAdTypes::BANNER || reachable)
            SetDefaultBackground(background, type);
        return;
    }
    LogInfo(kind.requesting);

    auto& view = ViewOf(type);
    if (view) {
        // Taken before Show so that the check after the switch can tell a banner that has just
        // appeared from one that was already up. Asking again for a visible banner therefore does
        // not fire onBannerShown a second time.
        const bool wasUp = view->IsVisible() && view->IsLoaded();
        switch (type) {
            case BannerAdTypes::BANNER:
                if (reachable)
                    SizeBackground(background, type, *view);
                view->Show();
                BannerAdLoadingSuccessful();
                break;
            case BannerAdTypes::ADAPTIVE:
                view->Show();
                SizeBackground(background, type, *view);
                AdaptiveBannerAdLoadingSuccessful();
                break;
            case BannerAdTypes::NATIVE:
                SizeBackground(background, type, *view);
                view->Show();
                NativeBannerShow();
                break;
        }
        if (!wasUp && view->IsLoaded())
            onBannerShown.Invoke(type);
        return;
    }

    auto* sdk = engine.GetSystem<platform::AdSdk>();
    // Returning before the flag is set leaves the kind free, so a later request can try again.
    if (!sdk) {
        LogWarning("AdController: no ad SDK in this run; no banner");
        return;
    }
    platform::AdSize size;
    int position = 0;
    switch (type) {
        case BannerAdTypes::BANNER: {
            if (HasSmartbanner) {
                const auto screen = platform::Widget::CurrentScreen(engine);
                // Converts the safe area from pixels to density-independent units. At 420 dpi the
                // density is 2.625, so 1080 pixels give 411.43, cut to 411. A screen reporting 0
                // dpi gives width 0 instead of a division by zero.
                const float density = screen.dpi / 160.0f;
                const int safeWidthDp =
                    density > 0.0f ? static_cast<int>(screen.safeArea.width / density) : 0;
                size = platform::AdSize::LandscapeAnchoredAdaptive(safeWidthDp);
            } else {
                size = platform::AdSize::Banner();
            }
            Banner_adSize = size;
            position = banner_Position;
            break;
        }
        case BannerAdTypes::ADAPTIVE:
            size = platform::AdSize::LandscapeAnchoredAdaptive(platform::AdSize::kFullWidth);
            position = adaptiveBannerPosition;
            break;
        case BannerAdTypes::NATIVE:
            size = platform::AdSize::MediumRectangle();
            position = nativebannerPosition;
            break;
    }
    // Checked before the cast to AdPosition, which would accept any number. A configured 7 is
    // logged and becomes 0 for this view only; the field keeps its 7, so the warning returns with
    // each new view.
    if (position < 0 || position > 6) {
        LogWarning(fmt::format("{} position {} is not one of 0-6; the banner goes to the top",
                               kind.analytics, position));
        position = 0;
    }
    // view refers to the controller's own field, so this assignment already stores the new view.
    // AttachBannerHandlers relies on that when it takes its weak pointer from ViewOf.
    view = sdk->CreateBannerView(unit, size, static_cast<platform::AdPosition>(position));
    if (reachable)
        SizeBackground(background, type, *view);
    // Handlers, flag and request event all come before LoadAd, so that an outcome arriving at once
    // finds its handler, and the flag is not set after the load has already cleared it.
    AttachBannerHandlers(type, *view);
    BeingRequested(type) = true;
    onBannerRequested.Invoke(type);
    view->LoadAd(CreateAdRequest());
}

// --- Events ---------------------------------------------------------------------------------

// Each handler runs on the SDK's worker thread and only hands the event over: what it carries
// (the paid value, the response information) is taken there and then, before a later load or a
// destroy changes the view.
void AdController::AttachBannerHandlers(BannerAdTypes type, platform::BannerView& view) {
    // Captured as a plain pointer and used from the SDK's thread, so the engine has to outlive the
    // handlers. The controller is held through a Ref that is resolved only when the posted work
    // runs, and an event for a controller that is gone is dropped.
    platform::Engine* engine = &GetEngine();
    const platform::Ref<AdController> self(this);
    // Copied into the handlers so that the posted work can tell whether the field still holds the
    // view that raised the event. Between the two moments the view may have been destroyed or
    // replaced.
    const std::uint64_t id = view.Id();
    auto hand = [engine, self](auto work) {
        engine->Dispatcher().Post([self, work = std::move(work)] {
            if (auto* controller = self.Get())
                work(*controller);
        });
    };
    // Keeps only the pointer to the text, which is enough because the lines passed in are literals
    // from the KindOf table.
    auto logLine = [hand](const char* line) {
        return [hand, line] { hand([line](AdController& c) { c.LogInfo(line); }); };
    };
    const BannerKind& kind = KindOf(type);

    view.SetOnLoaded(
        [hand, type, id] { hand([type, id](AdController& c) { c.OnBannerLoaded(type, id); }); });
    view.SetOnFailedToLoad([hand, type, id](const platform::AdError&) {
        hand([type, id](AdController& c) { c.OnBannerFailed(type, id); });
    });
    // Read once per view: changing the setting later affects only views created afterwards.
    if (sendAdPaidEvents) {
        // A weak pointer, because the view owns this handler and a shared one would make the view
        // keep itself alive.
        std::weak_ptr<platform::BannerView> weak = ViewOf(type);
        view.SetOnPaid([hand, type, weak](const platform::AdValue& value) {
            std::optional<std::string> adapter;
            if (auto live = weak.lock())
                if (auto response = live->GetResponseInfo())
                    adapter = response->adapterClassName;
            // If the view has gone or has no response information, adapter is empty and the paid
            // value is still reported. For a standard banner, 12500 micro-units in USD logs
            // "Banner view paid 12500 USD."
            hand([type, value, adapter](AdController& c) {
                const BannerKind& k = KindOf(type);
                c.LogInfo(fmt::format(fmt::runtime(k.paid), value.valueMicros, value.currencyCode));
                // The marker line comes before the analytics report for the standard and adaptive
                // kinds and after it for the native one, hence the second check further down.
                if (type != BannerAdTypes::NATIVE)
                    c.LogInfo(k.paidMarker);
                if (auto* reporter = c.fbhandler.Get())
                    reporter->PaidAdAnalytics(
                        std::string(Name(type)), adapter,
                        {value.valueMicros, value.currencyCode,
                         std::string(platform::AdValuePrecisionName(value.precision))});
                else
                    c.LogWarning(
                        "AdController has no analytics reporter (fbhandler): paid "
                        "banner value not reported");
                if (type == BannerAdTypes::NATIVE)
                    c.LogInfo(k.paidMarker);
            });
        });
    }
    view.SetOnImpressionRecorded(logLine(kind.impression));
    view.SetOnClicked(logLine(kind.clicked));
    view.SetOnFullScreenContentOpened(
        [hand, type, id] { hand([type, id](AdController& c) { c.OnBannerOpened(type, id); }); });
    view.SetOnFullScreenContentClosed(logLine(kind.closed));
}

// The log line is written for any load, but the rest happens only if the field still holds the
// view with this id. A late event from an old view therefore cannot clear the flag of a newer
// load.
void AdController::OnBannerLoaded(BannerAdTypes type, std::uint64_t viewId) {
    const BannerKind& kind = KindOf(type);
    OptionalLog(kind.loaded);
    auto& view = ViewOf(type);
    if (!view || view->Id() != viewId)
        return;  // a view destroyed since: nothing of it is on screen
    if (auto* reporter = analytics::VexaAnalysisManager::Instance.Get())
        reporter->AdAnalysis(kind.analytics);
    BeingRequested(type) = false;
    switch (type) {
        case BannerAdTypes::BANNER:
            BannerAdLoadingSuccessful();
            break;
        case BannerAdTypes::ADAPTIVE:
            AdaptiveBannerAdLoadingSuccessful();
            break;
        case BannerAdTypes::NATIVE:
            NativeBannerShow();
            break;
    }
    // Checked again because the calls above may have hidden, destroyed or replaced the view, and
    // view reads the field as it is now. A banner hidden while it was loading is not announced as
    // shown.
    if (view && view->Id() == viewId && view->IsVisible())
        onBannerShown.Invoke(type);
}

void AdController::OnBannerFailed(BannerAdTypes type, std::uint64_t viewId) {
    const BannerKind& kind = KindOf(type);
    OptionalLog(kind.failed);
    auto& view = ViewOf(type);
    // Only the view that failed goes: a newer one in the field stays.
    if (!view || view->Id() != viewId)
        return;
    BeingRequested(type) = false;
    // An emptied field makes the next request create a new view; if the failed one stayed,
    // RequestBanner would take the path that only shows it again.
    view->Destroy();
    view.reset();
    // Runs after the flag and field are cleared, so a request made from one of these calls would
    // not be turned away as already under way.
    switch (type) {
        case BannerAdTypes::BANNER:
            BannerLoadingFailed();
            break;
        case BannerAdTypes::ADAPTIVE:
            AdaptiveBannerLoadingFailed();
            break;
        case BannerAdTypes::NATIVE:
            NativeBannerLoadingFailed();
            break;
    }
}

void AdController::OnBannerOpened(BannerAdTypes type, std::uint64_t viewId) {
    const BannerKind& kind = KindOf(type);
    OptionalLog(kind.showing);
    auto& view = ViewOf(type);
    if (!view || view->Id() != viewId)
        return;
    BeingRequested(type) = false;
    // The native kind is reported to analytics on load only; the other two are reported on load
    // and again each time they open full-screen content.
    if (type == BannerAdTypes::NATIVE)
        return;
    if (auto* reporter = analytics::VexaAnalysisManager::Instance.Get())
        reporter->AdAnalysis(kind.analytics);
}

// --- Rate prompt ----------------------------------------------------------------------------

void AdController::PromptRateMenu(bool /*ratePopUp*/) {
    if (!AdConstants::shouldDisplayRateMenu(GetEngine()))
        return;
    // Happens only when the prompt is really due, and before the dialog is raised. The view is
    // destroyed, not just hidden, so the next native banner needs a new load.
    DestroyBannerAd(BannerAdTypes::NATIVE);
    reviewDialogMethod.Raise();
}

// Only waits one frame and raises no dialog; the argument is not read.
platform::Routine AdController::showingIOSRate(bool /*ratePopUp*/) {
    co_await platform::NextFrame();
}

// --- Operations by name ---------------------------------------------------------------------

void AdController::RegisterBannerOperations() {
    using Self = AdController;
    // The member-pointer type in this table selects the overloads without arguments, since
    // ShowBannerAd and HideBannerAd also exist with a type. The standard banner's operations
    // therefore fire onBannerCall as well.
    const std::pair<const char*, void (Self::*)()> plain[] = {
        {"ShowBanner", &Self::ShowBannerAd},
        {"Hidebanner", &Self::HideBannerAd},
        {"ShowAdaptivebanner", &Self::ShowAdaptiveBannerAd},
        {"HideAdaptivebanner", &Self::HideAdaptiveBannerAd},
    };
    for (const auto& [name, method] : plain)
        RegisterOperation(name, method);
    // Wraps a call that takes a type into an operation with the kind fixed in advance. Any
    // argument is refused with an exception instead of being ignored.
    auto typed = [this](void (Self::*method)(BannerAdTypes), BannerAdTypes type) {
        return [this, method, type](platform::OperationArgs args) {
            if (!args.empty())
                throw platform::BadOperationArgs("expected no arguments");
            (this->*method)(type);
        };
    };
    RegisterOperation("DestroyBanner", typed(&Self::DestroyBannerAd, BannerAdTypes::BANNER));
    RegisterOperation("DestroyAdatvebanner",
                      typed(&Self::DestroyBannerAd, BannerAdTypes::ADAPTIVE));
    // Goes straight to the typed call, so unlike showNativeBannerAd it neither reads the remote
    // switch nor fires onBannerCall.
    RegisterOperation("ShowNativebanner", typed(&Self::ShowBannerAd, BannerAdTypes::NATIVE));
    RegisterOperation("HideNativebanner", typed(&Self::HideBannerAd, BannerAdTypes::NATIVE));
    RegisterOperation("DestroyNativebanner", typed(&Self::DestroyBannerAd, BannerAdTypes::NATIVE));
    // May be called with no arguments, which stands for two zeros; otherwise the arguments go
    // through BindOperation to the method. PromptRateMenu below works the same way, with false as
    // its default.
    RegisterOperation("RequestNativeBannerAd", [this](platform::OperationArgs args) {
        if (args.empty()) {
            RequestNativeBannerAd(0, 0);
            return;
        }
        platform::BindOperation(this, &Self::RequestNativeBannerAd)(args);
    });
    RegisterOperation("PromptRateMenu", [this](platform::OperationArgs args) {
        if (args.empty()) {
            PromptRateMenu(false);
            return;
        }
        platform::BindOperation(this, &Self::PromptRateMenu)(args);
    });
}

}  // namespace ads
