#pragma once
// The scene's own look beside its lights: the sky it is drawn against, the ambient light every
// surface receives, and fog. Each scene starts from the defaults: the settings are reset once a
// scene has loaded (after its builder and its objects' OnCreate), before its first frame, so a
// scene sets its look from its behaviours' first frame on (OnStart, OnFrame).
//
// Registered with the engine as a system: `engine.GetSystem<platform::RenderSettings>()`. Main
// thread only. Headless runs only keep the values; a window front end draws with them.

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/connection.hpp"
#include "platform/engine/engine_system.hpp"

namespace platform {

class Engine;

// A sky to draw behind the scene: a colour at the zenith blended down to one at the horizon.
struct SkyMaterial {
    std::string name;
    glm::vec4 zenith{0.4f, 0.6f, 0.88f, 1.0f};
    glm::vec4 horizon{0.7f, 0.84f, 0.96f, 1.0f};
};

class RenderSettings : public EngineSystem {
  public:
    explicit RenderSettings(Engine& engine);

    SkyMaterial skybox;
    glm::vec4 ambientLight{0.8f, 0.8f, 0.8f, 1.0f};
    bool fog = false;
    float fogDensity = 0.01f;  // exponential fog: the share of light lost per unit, 0..1
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};

    // Back to the defaults above.
    void Reset();

  private:
    Connection sceneLoaded_;
};

}  // namespace platform
