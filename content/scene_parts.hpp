#pragma once
// The small builders every scene builder uses to lay out objects: a named object under a parent
// at a world position (Place, PlaceRoot at the top of the scene) or a local one (Part), and the
// same with a drawn shape (Visible, VisiblePart). For scene builders, main thread.

#include <string>

#include <glm/glm.hpp>

#include "platform/render/shape.hpp"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace content {

// A new object at the top of the scene at `at`.
platform::SceneObject& PlaceRoot(platform::Engine& engine, std::string name, glm::vec3 at);
// A new object under `parent` whose world position is `at`.
platform::SceneObject& Place(platform::Engine& engine, std::string name,
                             platform::SceneObject& parent, glm::vec3 at);
// A new object under `parent` whose position relative to it is `at`.
platform::SceneObject& Part(platform::Engine& engine, std::string name,
                            platform::SceneObject& parent, glm::vec3 at);
// Place and Part with a shape of `kind`, `size` and `colour` drawn on the object.
platform::SceneObject& Visible(platform::Engine& engine, std::string name,
                               platform::SceneObject& parent, glm::vec3 at,
                               platform::ShapeKind kind, glm::vec3 size, glm::vec4 colour);
// Visible for a new object at the top of the scene.
platform::SceneObject& VisibleRoot(platform::Engine& engine, std::string name, glm::vec3 at,
                                   platform::ShapeKind kind, glm::vec3 size, glm::vec4 colour);
platform::SceneObject& VisiblePart(platform::Engine& engine, std::string name,
                                   platform::SceneObject& parent, glm::vec3 at,
                                   platform::ShapeKind kind, glm::vec3 size, glm::vec4 colour);

}  // namespace content
