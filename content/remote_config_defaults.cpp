#include "content/remote_config_defaults.hpp"

#include <stdexcept>

#include "content/embedded_documents.hpp"

namespace content {

namespace {

nlohmann::json Embedded(const char* name) {
    const auto text = EmbeddedDocument(name);
    if (!text)
        throw std::logic_error(std::string("no embedded document ") + name);
    // Our own documents, checked by the tests: a fault here is a build that must not ship.
    return nlohmann::json::parse(*text);
}

}  // namespace

nlohmann::json DefaultRemoteConfigSection() {
    return Embedded("remote_config.json");
}

std::string ShippedDeviceSettings(platform::RuntimePlatform platform) {
    auto document = Embedded("device_settings.json");
    document["platform"] = platform == platform::RuntimePlatform::IOS ? "Ios" : "Android";
    return document.dump();
}

}  // namespace content
