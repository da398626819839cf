/*
 * Drives a rating dialog whose state is one number, the zero-based place of the chosen star. The
 * constructor exposes the button handlers as named operations; OnStart then freezes game time and
 * locks the rate button. starsClicked sets the place and unlocks the button, and
 * rateInStoreClicked reads the place to decide whether a store review is asked for. Both ways out
 * end in laterBtnClicked, which restarts time and removes the dialog.
 */
#include "ads/native_android_rate_dialog_listener.hpp"

#include <charconv>

#include "ads/ad_constants.hpp"
#include "ads/ad_controller.hpp"
#include "ads/inapp_review_manager.hpp"
#include "platform/device/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace ads {

namespace {
constexpr int kStoreRating = 3;  // the fourth star and above
}

NativeAndroidRateDialogListener::NativeAndroidRateDialogListener() {
    RegisterOperation("rateInStoreClicked", &NativeAndroidRateDialogListener::rateInStoreClicked);
    RegisterOperation("laterBtnClicked", &NativeAndroidRateDialogListener::laterBtnClicked);
    // The operation receives the star as an object path, so it is looked up here. A wrong argument
    // count or an unknown path throws before the chosen place changes.
    RegisterOperation("starsClicked", [this](platform::OperationArgs args) {
        if (args.size() != 1)
            throw platform::BadOperationArgs("expected 1 argument: the path of the star");
        auto* star = GetEngine().FindByPath(args[0]);
        if (!star)
            throw platform::BadOperationArgs("no object at '" + args[0] + "'");
        starsClicked(*star);
    });
}

void NativeAndroidRateDialogListener::OnStart() {
    GetEngine().SetTimeScale(0.0);
    // Locked until a star is chosen, so that a press cannot submit the initial -1.
    if (auto* button = rateButton.Get())
        button->interactable = false;
    if (auto* text = title.Get()) {
        const auto* application = GetEngine().GetSystem<platform::Application>();
        text->SetText("Enjoying " + (application ? application->ProductName() : std::string()));
    }
}

void NativeAndroidRateDialogListener::starsClicked(platform::SceneObject& star) {
    const std::string& name = star.Name();
    int chosen = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), chosen);
    // Parsing stops at the first character that does not belong to the number, so "3a" would pass
    // as 3; comparing the end as well rejects it, and the earlier choice stays.
    if (error != std::errc{} || end != name.data() + name.size()) {
        LogWarning("Rate dialog: star '" + name + "' is not named by a number; ignored");
        return;
    }
    index = chosen;
    // All places are redrawn, so a lower second choice also unlights stars: choosing "2" lights
    // places 0 to 2 and leaves 3 and 4 passive.
    for (std::size_t place = 0; place < stars.size(); ++place)
        if (auto* image = stars[place].Get())
            image->sprite = static_cast<int>(place) <= index ? activeStar : passiveStar;
    if (auto* button = rateButton.Get())
        button->interactable = true;
    if (index >= kStoreRating)
        if (auto* panel = finalPanel.Get())
            panel->SetActive(true);
}

void NativeAndroidRateDialogListener::rateInStoreClicked() {
    if (index >= kStoreRating) {
        auto* controller = LiveAdController();
        auto* review = controller ? controller->iapInstance.Get() : nullptr;
        if (review)
            review->showRateMenu();
        else
            LogWarning("Rate dialog: no in-app review manager (iapInstance); no review asked for");
        AdConstants::userHasRatedApp(GetEngine());
    }
    laterBtnClicked();
}

void NativeAndroidRateDialogListener::laterBtnClicked() {
    GetEngine().SetTimeScale(1.0);
    GetEngine().Destroy(Object());
}

}  // namespace ads
