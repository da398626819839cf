#include "app/window/world_renderer.hpp"

#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/shape_mesh.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/packages/camera.hpp"

namespace app {

namespace {

// Lit and fogged at the corners: on a software rasteriser the pixels are what costs, so each
// pixel only blends what its corners worked out.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in mat3 normalMatrix;
layout(location = 9) in vec4 colour;
uniform mat4 viewProjection;
uniform vec3 eye;
uniform vec3 sunDirection;
uniform vec3 sunColour;
uniform vec3 ambientColour;
uniform vec3 skyColour;
uniform vec2 fog;
out vec4 shade;
void main() {
    vec4 world = model * vec4(position, 1.0);
    vec3 n = normalize(normalMatrix * normal);
    float sun = max(dot(n, sunDirection), 0.0);
    vec3 lit = colour.rgb * (ambientColour + sunColour * sun);
    float haze = clamp((length(world.xyz - eye) - fog.x) / (fog.y - fog.x), 0.0, 1.0);
    shade = vec4(mix(lit, skyColour, haze), colour.a);
    gl_Position = viewProjection * world;
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 shade;
out vec4 fragment;
void main() {
    fragment = shade;
}
)";

// The camera that is on with the highest priority: the main camera, or the one the game switched
// to (a vehicle's, a cut scene's).
const platform::Camera* ActiveCamera(const platform::Engine& engine) {
    return platform::Camera::Showing(engine);
}

// The game's world is left-handed: +x right, +y up, +z forward.
glm::mat4 ViewProjection(const platform::Camera& camera, float aspect) {
    const auto& t = camera.Object().GetTransform();
    const glm::vec3 eye = t.Position();
    const glm::mat4 view = glm::lookAtLH(eye, eye + t.Forward(), t.Up());
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, 0.25f, 400.0f);
    return projection * view;
}

}  // namespace

std::optional<glm::vec2> WorldRenderer::ProjectToWindow(const platform::Engine& engine,
                                                        const platform::Rect& area,
                                                        glm::vec3 world) {
    const platform::Camera* camera = ActiveCamera(engine);
    if (!camera || area.Empty())
        return std::nullopt;
    const glm::vec4 clip =
        ViewProjection(*camera, area.width / area.height) * glm::vec4(world, 1.0f);
    if (!(clip.w > 0.0f))
        return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec2(area.x + (ndc.x + 1.0f) * 0.5f * area.width,
                     area.y + (1.0f - ndc.y) * 0.5f * area.height);
}

WorldRenderer::WorldRenderer()
    : program_(std::make_unique<GlProgram>(kVertexShader, kFragmentShader)) {
    light_.sunDirection = glm::normalize(light_.sunDirection);
    for (std::size_t k = 0; k < kKinds; ++k) {
        KindBuffers& kind = kinds_[k];
        const ShapeMesh mesh = MakeShapeMesh(static_cast<platform::ShapeKind>(k));
        kind.indexCount = static_cast<GLsizei>(mesh.indices.size());
        glGenVertexArrays(1, &kind.vao);
        glBindVertexArray(kind.vao);
        glGenBuffers(1, &kind.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, kind.vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glGenBuffers(1, &kind.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, kind.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);

        glGenBuffers(1, &kind.instances);
        glBindBuffer(GL_ARRAY_BUFFER, kind.instances);
        const auto instanceAttribute = [](GLuint location, GLint components, std::size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(offset));
            glVertexAttribDivisor(location, 1);
        };
        for (GLuint column = 0; column < 4; ++column)
            instanceAttribute(2 + column, 4,
                              offsetof(Instance, model) + column * sizeof(glm::vec4));
        instanceAttribute(6, 3, offsetof(Instance, normal0));
        instanceAttribute(7, 3, offsetof(Instance, normal1));
        instanceAttribute(8, 3, offsetof(Instance, normal2));
        instanceAttribute(9, 4, offsetof(Instance, colour));
    }
    glBindVertexArray(0);
}

WorldRenderer::~WorldRenderer() {
    for (KindBuffers& kind : kinds_) {
        glDeleteBuffers(1, &kind.instances);
        glDeleteBuffers(1, &kind.indices);
        glDeleteBuffers(1, &kind.vertices);
        glDeleteVertexArrays(1, &kind.vao);
    }
}

void WorldRenderer::Draw(platform::Engine& engine, const platform::Rect& area, int windowHeight) {
    drawn_ = 0;
    const auto x = static_cast<GLint>(area.x);
    const auto y = static_cast<GLint>(static_cast<float>(windowHeight) - area.y - area.height);
    const auto w = static_cast<GLsizei>(area.width);
    const auto h = static_cast<GLsizei>(area.height);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);

    const platform::Camera* camera = ActiveCamera(engine);
    const glm::vec3 sky = camera ? light_.skyColour : light_.skyColour * 0.25f;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera || w <= 0 || h <= 0) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }

    for (KindBuffers& kind : kinds_) {
        kind.opaque.clear();
        kind.seeThrough.clear();
    }
    engine.ForEachBehaviour<platform::Shape>([&](platform::Shape& shape) {
        if (!shape.IsDrawn() || !(shape.colour.a > 0.0f))
            return false;
        const glm::mat4 model = shape.Object().GetTransform().LocalToWorld() *
                                glm::scale(glm::mat4(1.0f), MeshScale(shape.kind, shape.size));
        // A shape flattened to nothing along an axis has no inverse; its own axes light it.
        const glm::mat3 linear(model);
        const glm::mat3 normal = std::abs(glm::determinant(linear)) > 1e-12f
                                     ? glm::transpose(glm::inverse(linear))
                                     : linear;
        Instance instance{model, normal[0], normal[1], normal[2], shape.colour};
        auto& kind = kinds_[static_cast<std::size_t>(shape.kind)];
        (shape.colour.a < 1.0f ? kind.seeThrough : kind.opaque).push_back(instance);
        ++drawn_;
        return false;
    });

    const GLuint program = program_->Id();
    glUseProgram(program);
    const glm::mat4 viewProjection = ViewProjection(*camera, area.width / area.height);
    glUniformMatrix4fv(program_->Uniform("viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    const glm::vec3 eye = camera->Object().GetTransform().Position();
    glUniform3fv(program_->Uniform("eye"), 1, glm::value_ptr(eye));
    glUniform3fv(program_->Uniform("sunDirection"), 1, glm::value_ptr(light_.sunDirection));
    glUniform3fv(program_->Uniform("sunColour"), 1, glm::value_ptr(light_.sunColour));
    glUniform3fv(program_->Uniform("ambientColour"), 1, glm::value_ptr(light_.ambientColour));
    glUniform3fv(program_->Uniform("skyColour"), 1, glm::value_ptr(light_.skyColour));
    glUniform2f(program_->Uniform("fog"), light_.fogStart, light_.fogEnd);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The world's handedness and negative scales flip windings: both faces are drawn.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (KindBuffers& kind : kinds_)
        DrawInstances(kind, kind.opaque);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (KindBuffers& kind : kinds_)
        DrawInstances(kind, kind.seeThrough);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

void WorldRenderer::DrawInstances(KindBuffers& kind, const std::vector<Instance>& instances) {
    if (instances.empty())
        return;
    glBindVertexArray(kind.vao);
    glBindBuffer(GL_ARRAY_BUFFER, kind.instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, kind.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
}

}  // namespace app
