#pragma once
// Draws the scene's shapes from the main camera (or the one enabled camera the game switched to):
// one mesh per shape kind, uploaded once, drawn instanced with every drawn shape's matrix and
// colour; lit by the scene's sun (its first lit directional light) and ambient light, by up to
// kMaxLocalLights lit lamps and torches (point and spot lights, per pixel), and by the pool of the
// flashlight on the shapes told where it is ("_FlashlightPosition"); faded into the sky with
// distance, or into the scene's fog while it is on. The sky is the scene's sky material. Scenes
// without render settings or a sun keep the defaults of WorldLight. Opaque shapes first, then
// see-through ones over them. Needs a current GL 3.3 context; main thread only.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "app/window/gl.hpp"
#include "app/window/gl_program.hpp"
#include "platform/render/light.hpp"
#include "platform/render/shape.hpp"
#include "platform/ui/rect.hpp"

namespace platform {
class Engine;
}

namespace app {

struct WorldLight {
    glm::vec3 skyColour{0.55f, 0.72f, 0.92f};
    glm::vec3 sunDirection{0.35f, 0.85f, -0.4f};  // towards the sun
    glm::vec3 sunColour{1.0f, 0.96f, 0.88f};
    glm::vec3 ambientColour{0.42f, 0.45f, 0.5f};
    float fogStart = 40.0f;  // metres from the eye
    float fogEnd = 160.0f;
    float fogDensity = 0.0f;  // above 0: exponential fog of fogColour instead of the haze
    glm::vec3 fogColour{0.5f, 0.5f, 0.5f};
};

// A lamp or a torch as the shaders take it.
struct LocalLight {
    glm::vec4 positionRange;  // world position, range
    glm::vec3 colour;         // colour times intensity
    glm::vec4 directionCone;  // spot: world direction, cos of half the opening; point: w = -2
};

class WorldRenderer {
  public:
    static constexpr int kMaxLocalLights = 8;

    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Clears `area` (window pixels, origin top-left, of a window `windowHeight` high) to the sky
    // and draws the world into it. Without a camera only the sky is drawn, darker, as
    // behind the menus.
    void Draw(platform::Engine& engine, const platform::Rect& area, int windowHeight);

    // Where `world` shows in `area` (window pixels, origin top-left) from the camera drawn from;
    // empty without a camera or for a point behind it.
    static std::optional<glm::vec2> ProjectToWindow(const platform::Engine& engine,
                                                    const platform::Rect& area, glm::vec3 world);

    // The defaults, for scenes without render settings or a sun of their own.
    WorldLight& Light() { return light_; }
    // What lit the last Draw: the sun, sky, ambient and fog, and the lamps and torches.
    const WorldLight& SceneLight() const { return scene_; }
    const std::vector<LocalLight>& LocalLights() const { return locals_; }
    // Shapes drawn by the last Draw.
    std::size_t DrawnShapes() const { return drawn_; }

  private:
    struct Instance {
        glm::mat4 model;
        glm::vec3 normal0;  // the columns of the normal matrix
        glm::vec3 normal1;
        glm::vec3 normal2;
        glm::vec4 colour;
        glm::vec4 torch;  // the flashlight's pool on this shape: centre, strength (0: none)
    };
    struct KindBuffers {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLuint instances = 0;
        GLsizei indexCount = 0;
        std::vector<Instance> opaque;
        std::vector<Instance> seeThrough;
    };
    static constexpr std::size_t kKinds = 5;

    void DrawInstances(KindBuffers& kind, const std::vector<Instance>& instances);

    std::unique_ptr<GlProgram> program_;
    std::array<KindBuffers, kKinds> kinds_;
    void GatherLights(platform::Engine& engine);
    glm::vec4 TorchOn(const platform::Shape& shape) const;

    WorldLight light_;
    WorldLight scene_;
    std::vector<LocalLight> locals_;
    std::vector<const platform::Light*> torches_;  // lit spot lights, for the pools
    std::size_t drawn_ = 0;
};

}  // namespace app
