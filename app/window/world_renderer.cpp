/*
 * Draws the scene's shapes with instanced OpenGL and maps world points to window pixels. The
 * constructor builds the shader program and uploads one mesh per shape kind; each Draw then
 * gathers the lights, sorts the shapes into opaque and see-through instance lists per kind, sets
 * the uniforms and draws the lists in that order. GatherLights must come before the shapes are
 * collected, because TorchOn reads the torches it found. Draw and ProjectToWindow share
 * ViewProjection, so a projected point lands where a shape there is drawn.
 */
#include "app/window/world_renderer.hpp"

#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/shape_mesh.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/packages/camera.hpp"
#include "platform/render/render_settings.hpp"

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
layout(location = 10) in vec4 torchPool;
uniform mat4 viewProjection;
uniform vec3 eye;
uniform vec3 sunDirection;
uniform vec3 sunColour;
uniform vec3 ambientColour;
uniform vec3 hazeColour;
uniform vec3 fog;  // start, end, density: exponential fog when the density is above 0
out vec3 lit;
out vec3 albedo;
out vec3 worldPosition;
out vec3 worldNormal;
out float haze;
out float alpha;
out vec4 pool;
void main() {
    vec4 world = model * vec4(position, 1.0);
    vec3 n = normalize(normalMatrix * normal);
    float sun = max(dot(n, sunDirection), 0.0);
    lit = colour.rgb * (ambientColour + sunColour * sun);
    albedo = colour.rgb;
    float distance = length(world.xyz - eye);
    haze = fog.z > 0.0 ? 1.0 - exp(-fog.z * distance)
                       : clamp((distance - fog.x) / (fog.y - fog.x), 0.0, 1.0);
    worldPosition = world.xyz;
    worldNormal = n;
    alpha = colour.a;
    pool = torchPool;
    gl_Position = viewProjection * world;
}
)";

// The lamps and the flashlight light each pixel: their pools are smaller than a shape's faces.
constexpr const char* kFragmentShader = R"(#version 330 core
const int kMaxLights = 8;
in vec3 lit;
in vec3 albedo;
in vec3 worldPosition;
in vec3 worldNormal;
in float haze;
in float alpha;
in vec4 pool;
uniform vec3 hazeColour;
uniform int lightCount;
uniform vec4 lightPositionRange[kMaxLights];
uniform vec3 lightColour[kMaxLights];
uniform vec4 lightDirectionCone[kMaxLights];  // spot: direction and cos of the half angle
out vec4 fragment;
void main() {
    vec3 n = normalize(worldNormal);
    vec3 local = vec3(0.0);
    for (int i = 0; i < lightCount; ++i) {
        vec3 toLight = lightPositionRange[i].xyz - worldPosition;
        float d = length(toLight);
        float fade = clamp(1.0 - d / lightPositionRange[i].w, 0.0, 1.0);
        vec3 l = toLight / max(d, 1e-4);
        float cone = 1.0;
        if (lightDirectionCone[i].w > -1.5)
            cone = smoothstep(lightDirectionCone[i].w, mix(lightDirectionCone[i].w, 1.0, 0.3),
                              dot(-l, lightDirectionCone[i].xyz));
        // Faces turned away still catch a little, as a lamp's glow would.
        local += lightColour[i] * fade * fade * cone * (0.25 + 0.75 * max(dot(n, l), 0.0));
    }
    // The flashlight's pool where its beam meets a surface told where it is.
    float torch = pool.w * (1.0 - smoothstep(0.0, 2.5, distance(worldPosition, pool.xyz)));
    vec3 colour = lit + albedo * (local + vec3(torch));
    fragment = vec4(mix(colour, hazeColour, haze), alpha);
}
)";

// The camera that is on with the highest priority: the main camera, or the one the game switched
// to (a vehicle's, a cut scene's).
const platform::Camera* ActiveCamera(const platform::Engine& engine) {
    return platform::Camera::Showing(engine);
}

// The game's world is left-handed: +x right, +y up, +z forward.
glm::mat4 ViewProjection(const platform::Camera& camera, float aspect) {
    // The view is left-handed to match the world, and the NO projection maps depth to -1..1, the
    // range OpenGL clips to by default. Only depths from 0.25 to 400 units are shown. The aspect
    // is width over height, so callers rule out an empty area first.
    const auto& t = camera.Object().GetTransform();
    const glm::vec3 eye = t.Position();
    const glm::mat4 view = glm::lookAtLH(eye, eye + t.Forward(), t.Up());
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, 0.25f, 400.0f);
    return projection * view;
}

// How the scene's values map to the shaders': an ambient light of 0.8 is the default look's.
constexpr float kAmbientScale = 0.55f;
// A sun of intensity 2 (the brightest of the day-night cycle) lights at full strength.
constexpr float kSunScale = 0.5f;
// A torch lights the shapes that know its position from within this distance of it.
constexpr float kTorchReach = 0.75f;

glm::vec3 SkyOf(const platform::SkyMaterial& sky) {
    return glm::vec3(sky.zenith + sky.horizon) * 0.5f;
}

}  // namespace

void WorldRenderer::GatherLights(platform::Engine& engine) {
    // Starting again from the defaults drops whatever the last Draw found, so a scene without
    // settings, fog or a sun falls back to light_.
    scene_ = light_;
    locals_.clear();
    torches_.clear();
    if (const auto* settings = engine.GetSystem<platform::RenderSettings>()) {
        scene_.skyColour = SkyOf(settings->skybox);
        scene_.ambientColour = glm::vec3(settings->ambientLight) * kAmbientScale;
        // Otherwise the default density stays, and at 0 the vertex shader uses the linear haze
        // between fogStart and fogEnd: with 40 and 160, a point 100 units away is half hazed.
        if (settings->fog && settings->fogDensity > 0.0f) {
            scene_.fogDensity = settings->fogDensity;
            scene_.fogColour = glm::vec3(settings->fogColor);
        }
    }
    bool sunSeen = false;
    engine.ForEachBehaviour<platform::Light>([&](platform::Light& light) {
        if (!light.IsLit())
            return false;
        const auto& t = light.Object().GetTransform();
        const glm::vec3 colour = glm::vec3(light.colour) * std::max(light.intensity, 0.0f);
        if (light.kind == platform::LightKind::Directional) {
            // The first lit directional light met is the sun; further ones are ignored, and none
            // takes a place among the local lights. A light shines along its forward axis, while
            // the shader wants the direction towards the sun, hence the minus.
            if (!sunSeen) {
                sunSeen = true;
                scene_.sunDirection = -t.Forward();
                scene_.sunColour = colour * kSunScale;
            }
            return false;
        }
        // kMaxLocalLights equals kMaxLights, the size of the uniform arrays in the fragment
        // shader, and the two must change together. Lights past the limit are dropped in the order
        // met, and a spot light dropped here gives no torch pool either.
        if (static_cast<int>(locals_.size()) >= kMaxLocalLights)
            return false;
        const bool spot = light.kind == platform::LightKind::Spot;
        // The cone is the cosine of half the opening: a spotAngle of 60 gives cos 30, about 0.87.
        // No cosine reaches -2, so the shader's test against -1.5 tells point lights from spots.
        const float cone = spot ? std::cos(glm::radians(light.spotAngle * 0.5f)) : -2.0f;
        locals_.push_back({glm::vec4(t.Position(), std::max(light.range, 0.01f)), colour,
                           glm::vec4(t.Forward(), cone)});
        if (spot)
            torches_.push_back(&light);
        return false;
    });
}

// Finds the pool of light on one shape: xyz is its centre, w its strength, and all zeros mean
// none. The first torch within kTorchReach of the shape's "_FlashlightPosition" is used; a shape
// without that property gets no pool.
glm::vec4 WorldRenderer::TorchOn(const platform::Shape& shape) const {
    const auto position = shape.Properties().GetVector("_FlashlightPosition");
    if (!position)
        return glm::vec4(0.0f);
    for (const platform::Light* torch : torches_) {
        const auto& t = torch->Object().GetTransform();
        if (glm::distance(t.Position(), glm::vec3(*position)) > kTorchReach)
            continue;
        // Where the beam meets the surface's level, within the torch's range.
        const glm::vec3 from(*position);
        const glm::vec3 beam = t.Forward();
        const float level = shape.Object().GetTransform().Position().y;
        const float reach = std::max(torch->range, 0.01f);
        // A falling beam is followed to the shape's height: from 1.5 above it with beam.y at -0.5,
        // along is -1.5 / -0.5 = 3. A beam that is level, rising or barely falling takes the full
        // reach instead, which avoids dividing by nearly 0 and gives strength 0 below.
        float along = beam.y < -0.05f ? (level - from.y) / beam.y : reach;
        along = std::clamp(along, 0.0f, reach);
        const glm::vec3 centre = from + beam * along;
        // Strength falls linearly along the beam: 3 units into a range of 10 at intensity 1 gives
        // 0.6 * 0.7 = 0.42.
        return glm::vec4(centre.x, level, centre.z,
                         0.6f * std::max(torch->intensity, 0.0f) * (1.0f - along / reach));
    }
    return glm::vec4(0.0f);
}

std::optional<glm::vec2> WorldRenderer::ProjectToWindow(const platform::Engine& engine,
                                                        const platform::Rect& area,
                                                        glm::vec3 world) {
    const platform::Camera* camera = ActiveCamera(engine);
    if (!camera || area.Empty())
        return std::nullopt;
    const glm::vec4 clip =
        ViewProjection(*camera, area.width / area.height) * glm::vec4(world, 1.0f);
    // Behind the eye w is negative, and dividing by it would mirror the point into the picture;
    // the negated test also rejects NaN.
    if (!(clip.w > 0.0f))
        return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Normalised coordinates run from -1 to 1 with y up, while window pixels have y down, hence 1
    // - y: in a 1280 by 720 area at the origin, (0.5, 0.5) lands at (960, 180).
    return glm::vec2(area.x + (ndc.x + 1.0f) * 0.5f * area.width,
                     area.y + (1.0f - ndc.y) * 0.5f * area.height);
}

WorldRenderer::WorldRenderer()
    : program_(std::make_unique<GlProgram>(kVertexShader, kFragmentShader)) {
    light_.sunDirection = glm::normalize(light_.sunDirection);
    for (std::size_t k = 0; k < kKinds; ++k) {
        KindBuffers& kind = kinds_[k];
        // The index is the ShapeKind's value, and Draw picks its buffers the same way, so the
        // kinds must stay within 0 to kKinds - 1.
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
        // A vertex array records the element buffer binding, so this must happen while kind.vao is
        // bound; DrawInstances then gets the indices by binding the vertex array alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, kind.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);

        glGenBuffers(1, &kind.instances);
        // glVertexAttribPointer captures the buffer bound at the time, so the instance buffer must
        // be bound before the attributes below are set. Its data arrives in DrawInstances.
        glBindBuffer(GL_ARRAY_BUFFER, kind.instances);
        const auto instanceAttribute = [](GLuint location, GLint components, std::size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(offset));
            glVertexAttribDivisor(location, 1);
        };
        // A mat4 attribute takes four consecutive locations, one per column: 2 to 5 here, with the
        // normal matrix's three columns following at 6 to 8. The numbers must match the layout
        // qualifiers in kVertexShader.
        for (GLuint column = 0; column < 4; ++column)
            instanceAttribute(2 + column, 4,
                              offsetof(Instance, model) + column * sizeof(glm::vec4));
        instanceAttribute(6, 3, offsetof(Instance, normal0));
        instanceAttribute(7, 3, offsetof(Instance, normal1));
        instanceAttribute(8, 3, offsetof(Instance, normal2));
        instanceAttribute(9, 4, offsetof(Instance, colour));
        instanceAttribute(10, 4, offsetof(Instance, torch));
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
    // OpenGL counts y from the bottom, area from the top: in a window 720 high, an area at y 100
    // and 500 high starts at 720 - 100 - 500 = 120.
    const auto y = static_cast<GLint>(static_cast<float>(windowHeight) - area.y - area.height);
    const auto w = static_cast<GLsizei>(area.width);
    const auto h = static_cast<GLsizei>(area.height);
    glViewport(x, y, w, h);
    // glClear ignores the viewport but honours the scissor, which keeps the rest of the window
    // untouched.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);

    const platform::Camera* camera = ActiveCamera(engine);
    GatherLights(engine);
    const glm::vec3 sky = camera ? scene_.skyColour : scene_.skyColour * 0.25f;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The area already shows the sky here. The scissor test goes off on this way out too, so that
    // it does not clip later drawing.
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
        // The inverse transpose keeps normals at right angles to their faces under uneven scaling:
        // stretching x by 2 scales a normal's x by 0.5. The vertex shader normalises the length
        // afterwards.
        const glm::mat3 normal = std::abs(glm::determinant(linear)) > 1e-12f
                                     ? glm::transpose(glm::inverse(linear))
                                     : linear;
        Instance instance{model, normal[0], normal[1], normal[2], shape.colour, TorchOn(shape)};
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
    const glm::vec3 sunDirection = glm::normalize(scene_.sunDirection);
    glUniform3fv(program_->Uniform("sunDirection"), 1, glm::value_ptr(sunDirection));
    glUniform3fv(program_->Uniform("sunColour"), 1, glm::value_ptr(scene_.sunColour));
    glUniform3fv(program_->Uniform("ambientColour"), 1, glm::value_ptr(scene_.ambientColour));
    const glm::vec3 haze = scene_.fogDensity > 0.0f ? scene_.fogColour : scene_.skyColour;
    glUniform3fv(program_->Uniform("hazeColour"), 1, glm::value_ptr(haze));
    glUniform3f(program_->Uniform("fog"), scene_.fogStart, scene_.fogEnd, scene_.fogDensity);
    const auto lights = static_cast<GLint>(locals_.size());
    glUniform1i(program_->Uniform("lightCount"), lights);
    // Calling front() on an empty vector is undefined, hence the check. The three arrays are
    // parallel: entry i in each describes the same light.
    if (lights > 0) {
        std::vector<glm::vec4> positions;
        std::vector<glm::vec3> colours;
        std::vector<glm::vec4> cones;
        for (const LocalLight& l : locals_) {
            positions.push_back(l.positionRange);
            colours.push_back(l.colour);
            cones.push_back(l.directionCone);
        }
        glUniform4fv(program_->Uniform("lightPositionRange"), lights,
                     glm::value_ptr(positions.front()));
        glUniform3fv(program_->Uniform("lightColour"), lights, glm::value_ptr(colours.front()));
        glUniform4fv(program_->Uniform("lightDirectionCone"), lights,
                     glm::value_ptr(cones.front()));
    }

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
    // See-through shapes are still tested against the opaque shapes' depth but write none, so they
    // do not cut each other out.
    glDepthMask(GL_FALSE);
    for (KindBuffers& kind : kinds_)
        DrawInstances(kind, kind.seeThrough);
    // Depth writes go back on because glClear leaves the depth buffer alone while the mask is off,
    // and the next Draw would then test against old depths.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Uploads the list and draws the kind's mesh once per entry. One instance buffer serves the opaque
// and see-through lists in turn: glBufferData replaces its contents, while draws already issued
// keep the data they were given. The attribute pointers set in the constructor stay valid because
// the buffer object is the same.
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
