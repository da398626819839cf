/*
 * Sets the device online once the no-internet dialog has stayed in the draw list for kLookSeconds
 * of real time. since_ marks when the current showing began and switched_ that it has had its
 * switch; a frame without the dialog clears both, so a later showing gets a full wait of its own.
 */
#include "app/autoplay/network_restore.hpp"

#include <algorithm>
#include <string_view>

#include "platform/device/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/ui_system.hpp"

namespace app {

namespace {
// The dialog as the screen names it.
constexpr std::string_view kDialog = "NoInternetDialog";
}  // namespace

void NetworkRestore::Update(platform::Engine& engine) {
    if (engine_ != &engine || !ui_) {
        engine_ = &engine;
        ui_ = engine.GetSystem<platform::UiSystem>();
    }
    auto* ui = ui_;
    if (!ui)
        return;
    const auto& list = ui->LastDrawList();
    const bool shown = std::any_of(list.begin(), list.end(),
                                   [](const auto& item) { return item.object == kDialog; });
    if (!shown) {
        since_.reset();
        switched_ = false;
        return;
    }
    const double now = engine.GetTime().realTime;
    if (!since_) {
        since_ = now;
        narrate_("The no-internet dialog is up: waits before turning the network on");
    }
    // With the dialog first seen at 100.0, the switch comes in the first Update at 130.0 or later.
    if (switched_ || now - *since_ < kLookSeconds)
        return;
    // Without a device nothing is marked as done, so the next Update tries again.
    auto* device = engine.GetSystem<platform::Device>();
    if (!device)
        return;
    narrate_("Switches the phone's network back on in its settings");
    device->SetOnline(true);
    switched_ = true;
    restores_ += 1;
}

}  // namespace app
