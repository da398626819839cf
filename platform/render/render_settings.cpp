/*
 * Puts the look back to fixed defaults at construction and again on each scene-loaded
 * notification.
 */
#include "platform/render/render_settings.hpp"

#include "platform/engine/engine.hpp"

namespace platform {

RenderSettings::RenderSettings(Engine& engine) {
    Reset();
    sceneLoaded_ = engine.OnSceneLoaded([this](const std::string&) { Reset(); });
}

void RenderSettings::Reset() {
    // Apart from the sky's name, these values repeat the header's initialisers; change both
    // together.
    skybox = SkyMaterial{"Default", {0.4f, 0.6f, 0.88f, 1.0f}, {0.7f, 0.84f, 0.96f, 1.0f}};
    ambientLight = {0.8f, 0.8f, 0.8f, 1.0f};
    fog = false;
    fogDensity = 0.01f;
    fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
}

}  // namespace platform
