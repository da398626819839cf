#pragma once
// Reads the device-settings document (JSON text from the scene or the remote configuration) and
// marks this device as low-end or limited through the ad switches. Lives on the template
// "RemoteDeviceSettings" that the ad controller instantiates as its child.
//
// For now it only checks that the document can be read; matching the device and applying the
// switches come with the device settings themselves.

#include <string>

#include "platform/engine/behaviour.hpp"

namespace ads {

class DeviceSettingsManager : public platform::Behaviour {
  public:
    static constexpr const char* kTemplateName = "RemoteDeviceSettings";

    // Main thread. The document is untrusted text: it is applied whole or not at all. Empty text
    // applies nothing; text that is not a JSON object is logged as an error and applies nothing.
    // Never throws.
    void GetJson(const std::string& json);
};

}  // namespace ads
