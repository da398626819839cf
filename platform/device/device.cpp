/*
 * Holds the device settings together with a live network state that can drift from them.
 * reachability_ is what callers see now, while connection_ remembers the last reachable kind, so
 * that going offline and back restores it. Apply resets both from the settings; ApplyJson does so
 * only when its section names the reachability.
 */
#include "platform/device/device.hpp"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// Settings that start offline still need a connection for SetOnline(true) to bring back, so the
// local area network stands in.
NetworkReachability ConnectionOf(NetworkReachability reachability) {
    return reachability == NetworkReachability::NotReachable
               ? NetworkReachability::ReachableViaLocalAreaNetwork
               : reachability;
}

}  // namespace

// The later initialisers read settings_, not the moved-from parameter, which relies on settings_
// being declared first in the class.
Device::Device(DeviceSettings settings)
    : settings_(std::move(settings)),
      reachability_(settings_.reachability),
      connection_(ConnectionOf(settings_.reachability)) {
    settings_.Validate();
}

void Device::Apply(DeviceSettings settings) {
    // Checked before anything is assigned, so a throw leaves the device as it was.
    settings.Validate();
    settings_ = std::move(settings);
    reachability_ = settings_.reachability;
    connection_ = ConnectionOf(settings_.reachability);
}

void Device::ApplyJson(const nlohmann::json& section) {
    DeviceSettings next = DeviceSettings::FromJson(section, settings_);
    if (section.contains("reachability")) {
        Apply(std::move(next));
        return;
    }
    // A section that does not mention the connection leaves the network as it is now.
    const auto reachability = Reachability();
    const auto connection = connection_;
    // Apply resets both values, hence the copies. With the device offline and carrier remembered,
    // a section holding only dpi leaves it offline with carrier still remembered.
    Apply(std::move(next));
    reachability_ = reachability;
    connection_ = connection;
}

ScreenRect Device::SafeArea() const {
    if (settings_.safeArea)
        return *settings_.safeArea;
    return {0.0f, 0.0f, static_cast<float>(settings_.screenWidth),
            static_cast<float>(settings_.screenHeight)};
}

std::string Device::OperatingSystem() const {
    if (!settings_.operatingSystem.empty())
        return settings_.operatingSystem;
    return settings_.platform == RuntimePlatform::IOS ? "iPhone OS 15.0" : "Android OS 10 / API-29";
}

std::string Device::DeviceModel() const {
    if (!settings_.deviceModel.empty())
        return settings_.deviceModel;
    return settings_.platform == RuntimePlatform::IOS ? "iPhone13,2" : "Generic Android Phone";
}

bool Device::IsPackageInstalled(std::string_view packageName) const {
    const auto& packages = settings_.installedPackages;
    return std::find(packages.begin(), packages.end(), packageName) != packages.end();
}

void Device::SetReachability(NetworkReachability reachability) {
    reachability_ = reachability;
    if (reachability != NetworkReachability::NotReachable)
        connection_ = reachability;
}

void Device::SetOnline(bool online) {
    reachability_ = online ? connection_ : NetworkReachability::NotReachable;
}

}  // namespace platform
