/*
 * Answers from the Engine and Device it holds by reference and keeps no copies, so a change in
 * either shows on the next call.
 */
#include "platform/device/application.hpp"

#include "platform/device/device.hpp"
#include "platform/engine/engine.hpp"

namespace platform {

Application::Application(Engine& engine, const Device& device) : engine_(engine), device_(device) {}

const std::string& Application::Version() const {
    return device_.Settings().version;
}
const std::string& Application::ProductName() const {
    return device_.Settings().productName;
}
RuntimePlatform Application::Platform() const {
    return device_.Platform();
}
std::string_view Application::PlatformName() const {
    // Qualified because the member of the same name hides the free function that does the lookup.
    return platform::PlatformName(Platform());
}

bool Application::HasFocus() const {
    return engine_.HasFocus();
}
bool Application::IsPaused() const {
    return engine_.IsPaused();
}
void Application::Quit() {
    engine_.Quit();
}

}  // namespace platform
