#pragma once
// Draws the scene's shapes from the main camera (or the one enabled camera the game switched to):
// one mesh per shape kind, uploaded once, drawn instanced with every drawn shape's matrix and
// colour; lit by one sun and an ambient light and faded into the sky with distance. Opaque shapes
// first, then see-through ones over them. Needs a current GL 3.3 context; main thread only.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "app/window/gl.hpp"
#include "app/window/gl_program.hpp"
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
};

class WorldRenderer {
  public:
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

    WorldLight& Light() { return light_; }
    // Shapes drawn by the last Draw.
    std::size_t DrawnShapes() const { return drawn_; }

  private:
    struct Instance {
        glm::mat4 model;
        glm::vec3 normal0;  // the columns of the normal matrix
        glm::vec3 normal1;
        glm::vec3 normal2;
        glm::vec4 colour;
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
    WorldLight light_;
    std::size_t drawn_ = 0;
};

}  // namespace app
