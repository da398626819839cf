#include "app/window/shape_mesh.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace app {

namespace {

using platform::ShapeKind;

constexpr int kSegments = 20;  // around the y axis
constexpr int kRings = 12;     // from pole to pole of a sphere
constexpr int kBoxCells = 4;   // squares along each edge of a box's face
constexpr int kPlaneCells = 16;

// A flat face from corner `origin` along `u` and `v`, cut into `cells` x `cells` squares: the
// lighting and fog are worked out at the corners, so a long face needs corners along it.
void AddGrid(ShapeMesh& mesh, glm::vec3 origin, glm::vec3 u, glm::vec3 v, glm::vec3 n, int cells) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(cells);
            const float b = static_cast<float>(j) / static_cast<float>(cells);
            mesh.vertices.push_back({origin + u * a + v * b, n});
        }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cells); ++j)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cells); ++i) {
            const std::uint32_t c = base + j * row + i;
            for (std::uint32_t k : {c, c + 1, c + row + 1, c, c + row + 1, c + row})
                mesh.indices.push_back(k);
        }
}

ShapeMesh Box() {
    ShapeMesh mesh;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f);
            glm::vec3 v(0.0f);
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            AddGrid(mesh, n * 0.5f - (u + v) * 0.5f, u, v, n, kBoxCells);
        }
    return mesh;
}

ShapeMesh Plane() {
    ShapeMesh mesh;
    AddGrid(mesh, {-0.5f, 0.0f, -0.5f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f},
            kPlaneCells);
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
