#pragma once
// What a person would see of a scene object: a simple solid (box, cylinder, capsule, sphere,
// plane) of a size and colour, drawn at the object's transform, with named shader inputs. Headless
// runs only keep it; a window front end draws every Shape that IsDrawn.
//
// Visible is the renderer's on/off switch that gameplay toggles (hiding a burst tyre, a used item):
// it is the behaviour's own enabled flag, so SetVisible and SetEnabled are the same switch.

#include <string_view>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.hpp"
#include "platform/render/material_properties.hpp"

namespace platform {

enum class ShapeKind { Box, Cylinder, Capsule, Sphere, Plane };

std::string_view ShapeKindName(ShapeKind kind);  // "box", "cylinder", ...

class Shape final : public Behaviour {
  public:
    // Also registers the operation SetVisible (bool), for bound events and the console.
    Shape();

    // Set in the scene.
    ShapeKind kind = ShapeKind::Box;
    // Extent in the object's own space, before its scale: a box's edges; a sphere's diameter (x);
    // a cylinder's or capsule's diameter (x) and height (y); a plane's sides (x by z, lying flat).
    glm::vec3 size{1.0f};
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};  // red, green, blue, opacity, each 0..1

    bool Visible() const { return Enabled(); }
    void SetVisible(bool visible) { SetEnabled(visible); }
    // Visible, with its object active in the hierarchy and not being destroyed.
    bool IsDrawn() const;

    MaterialProperties& Properties() { return properties_; }
    const MaterialProperties& Properties() const { return properties_; }

  private:
    MaterialProperties properties_;
};

}  // namespace platform
