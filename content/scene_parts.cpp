/*
 * Creates named scene objects at a given position and, for the Visible variants, adds a Shape to
 * them. PlaceRoot, Place and Part differ in the parent and in whether the position is in world or
 * local space; VisibleRoot, Visible and VisiblePart call the matching one and pass the result
 * through WithShape. Each returns the object, so a caller can go on adding behaviours or children
 * to it.
 */
#include "content/scene_parts.hpp"

#include "platform/engine/engine.hpp"

namespace content {

namespace {

platform::SceneObject& WithShape(platform::SceneObject& object, platform::ShapeKind kind,
                                 glm::vec3 size, glm::vec4 colour) {
    auto& shape = object.AddBehaviour<platform::Shape>();
    shape.kind = kind;
    shape.size = size;
    shape.colour = colour;
    return object;
}

}  // namespace

platform::SceneObject& PlaceRoot(platform::Engine& engine, std::string name, glm::vec3 at) {
    auto& object = engine.CreateObject(std::move(name));
    object.GetTransform().SetPosition(at);
    return object;
}

// The parent is set at creation, before the position, so the world position holds wherever the
// parent stands: under a parent at x = 10, at.x = 1 ends at world x = 1.
platform::SceneObject& Place(platform::Engine& engine, std::string name,
                             platform::SceneObject& parent, glm::vec3 at) {
    auto& object = engine.CreateObject(std::move(name), &parent);
    object.GetTransform().SetPosition(at);
    return object;
}

// Under that same parent, unrotated and unscaled, at.x = 1 ends at world x = 11.
platform::SceneObject& Part(platform::Engine& engine, std::string name,
                            platform::SceneObject& parent, glm::vec3 at) {
    auto& object = engine.CreateObject(std::move(name), &parent);
    object.GetTransform().SetLocalPosition(at);
    return object;
}

platform::SceneObject& Visible(platform::Engine& engine, std::string name,
                               platform::SceneObject& parent, glm::vec3 at,
                               platform::ShapeKind kind, glm::vec3 size, glm::vec4 colour) {
    return WithShape(Place(engine, std::move(name), parent, at), kind, size, colour);
}

platform::SceneObject& VisibleRoot(platform::Engine& engine, std::string name, glm::vec3 at,
                                   platform::ShapeKind kind, glm::vec3 size, glm::vec4 colour) {
    return WithShape(PlaceRoot(engine, std::move(name), at), kind, size, colour);
}

platform::SceneObject& VisiblePart(platform::Engine& engine, std::string name,
                                   platform::SceneObject& parent, glm::vec3 at,
                                   platform::ShapeKind kind, glm::vec3 size, glm::vec4 colour) {
    return WithShape(Part(engine, std::move(name), parent, at), kind, size, colour);
}

}  // namespace content
