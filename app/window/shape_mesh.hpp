#pragma once
// The one mesh of each shape kind, made once and drawn for every shape of that kind with the
// shape's size folded into its instance matrix (MeshScale). Plain data; no graphics calls.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/shape.hpp"

namespace app {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct ShapeMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
};

// Centred on the origin: a box of edge 1; a sphere of diameter 1; a cylinder of diameter 1 and
// height 1 along y; a capsule of diameter 1 and height 2 along y; a plane of side 1 in x and z,
// facing +y.
ShapeMesh MakeShapeMesh(platform::ShapeKind kind);

// The scale that turns the kind's mesh into a shape of `size` (see Shape::size).
glm::vec3 MeshScale(platform::ShapeKind kind, glm::vec3 size);

}  // namespace app
