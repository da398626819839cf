#include "app/window/shape_mesh.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace app {

namespace {

using platform::ShapeKind;

constexpr int kSegments = 20;  // around the y axis
constexpr int kRings = 12;     // from pole to pole of a sphere

void AddQuad(ShapeMesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec3& p : {a, b, c, d})
        mesh.vertices.push_back({p, n});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        mesh.indices.push_back(base + i);
}

ShapeMesh Box() {
    ShapeMesh mesh;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f);
            glm::vec3 v(0.0f);
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const glm::vec3 c = n * 0.5f;
            AddQuad(mesh, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    return mesh;
}

ShapeMesh Plane() {
    ShapeMesh mesh;
    AddQuad(mesh, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f},
            {-0.5f, 0.0f, 0.5f}, {0.0f, 1.0f, 0.0f});
    return mesh;
}

// A sphere of radius 0.5 whose two halves are pulled `stretch` apart along y: a sphere when 0,
// a capsule otherwise.
ShapeMesh StretchedSphere(float stretch) {
    ShapeMesh mesh;
    const int rings = kRings + (kRings % 2);  // an even count puts a ring on the equator
    for (int ring = 0; ring <= rings + 1; ++ring) {
        // The equator ring is repeated, once for each half.
        const int r = ring <= rings / 2 ? ring : ring - 1;
        const float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        const float offset = (ring <= rings / 2 ? 0.5f : -0.5f) * stretch;
        for (int s = 0; s <= kSegments; ++s) {
            const float around =
                glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(kSegments);
            const glm::vec3 n(std::sin(polar) * std::sin(around), std::cos(polar),
                              std::sin(polar) * std::cos(around));
            mesh.vertices.push_back({n * 0.5f + glm::vec3(0.0f, offset, 0.0f), n});
        }
    }
    const std::uint32_t row = kSegments + 1;
    for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings + 1); ++ring)
        for (std::uint32_t s = 0; s < kSegments; ++s) {
            const std::uint32_t a = ring * row + s;
            const std::uint32_t b = a + row;
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1})
                mesh.indices.push_back(i);
        }
    return mesh;
}

ShapeMesh Cylinder() {
    ShapeMesh mesh;
    for (int s = 0; s < kSegments; ++s) {
        const auto angle = [](int i) {
            return glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(kSegments);
        };
        const float a0 = angle(s);
        const float a1 = angle(s + 1);
        const glm::vec3 p0(0.5f * std::sin(a0), 0.0f, 0.5f * std::cos(a0));
        const glm::vec3 p1(0.5f * std::sin(a1), 0.0f, 0.5f * std::cos(a1));
        const glm::vec3 up(0.0f, 0.5f, 0.0f);
        // The side, with a normal per corner so that it shades round.
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({p0 - up, p0 * 2.0f});
        mesh.vertices.push_back({p1 - up, p1 * 2.0f});
        mesh.vertices.push_back({p1 + up, p1 * 2.0f});
        mesh.vertices.push_back({p0 + up, p0 * 2.0f});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            mesh.indices.push_back(base + i);
        // The two caps, as fans of triangles.
        for (float sign : {-1.0f, 1.0f}) {
            const auto cap = static_cast<std::uint32_t>(mesh.vertices.size());
            const glm::vec3 n(0.0f, sign, 0.0f);
            mesh.vertices.push_back({up * sign, n});
            mesh.vertices.push_back({p0 + up * sign, n});
            mesh.vertices.push_back({p1 + up * sign, n});
            for (std::uint32_t i : {0u, 1u, 2u})
                mesh.indices.push_back(cap + i);
        }
    }
    return mesh;
}

}  // namespace

ShapeMesh MakeShapeMesh(ShapeKind kind) {
    switch (kind) {
        case ShapeKind::Box:
            return Box();
        case ShapeKind::Sphere:
            return StretchedSphere(0.0f);
        case ShapeKind::Capsule:
            return StretchedSphere(1.0f);
        case ShapeKind::Cylinder:
            return Cylinder();
        case ShapeKind::Plane:
            return Plane();
    }
    return Box();
}

glm::vec3 MeshScale(ShapeKind kind, glm::vec3 size) {
    switch (kind) {
        case ShapeKind::Box:
            return size;
        case ShapeKind::Sphere:
            return glm::vec3(size.x);
        case ShapeKind::Capsule:
            return {size.x, size.y * 0.5f, size.x};
        case ShapeKind::Cylinder:
            return {size.x, size.y, size.x};
        case ShapeKind::Plane:
            return {size.x, 1.0f, size.z};
    }
    return size;
}

}  // namespace app
