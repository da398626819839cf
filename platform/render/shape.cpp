/*
 * Gives each shape kind its text name, registers the visibility switch as a named operation, and
 * decides whether a shape is drawn now.
 */
#include "platform/render/shape.hpp"

#include "platform/engine/scene_object.hpp"

namespace platform {

std::string_view ShapeKindName(ShapeKind kind) {
    switch (kind) {
        case ShapeKind::Box:
            return "box";
        case ShapeKind::Cylinder:
            return "cylinder";
        case ShapeKind::Capsule:
            return "capsule";
        case ShapeKind::Sphere:
            return "sphere";
        case ShapeKind::Plane:
            return "plane";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "unknown";
}

Shape::Shape() {
    RegisterOperation("SetVisible", &Shape::SetVisible);
}

bool Shape::IsDrawn() const {
    // Worked out afresh on every call, so a change to the object or its parents needs no notice to
    // the shape.
    return Enabled() && Object().ActiveInHierarchy() && !IsBeingDestroyed();
}

}  // namespace platform
