#pragma once
// Small builders for the interface parts the authored scenes share: a canvas, a label, a panel
// and a labelled button, each laid out the way the menus lay them out. For scene builders.

#include <string>

#include <glm/glm.hpp>

namespace platform {
class Button;
class Engine;
class SceneObject;
}  // namespace platform

namespace content {

// A canvas laid out for a 1920 x 1080 landscape screen, scaled to the device's; under `parent`
// (so that it goes with it, a day for example) when one is given.
platform::SceneObject& MakeCanvas(platform::Engine& engine, std::string name, int sortOrder = 0,
                                  platform::SceneObject* parent = nullptr);

// A text label of fixed size, anchored and placed as Widget::Place does.
platform::SceneObject& MakeLabel(platform::Engine& engine, platform::SceneObject& parent,
                                 std::string name, std::string text, glm::vec2 anchor,
                                 glm::vec2 position, glm::vec2 size, int fontSize = 48);

// A panel covering its whole parent; it takes the taps meant for what lies under it.
platform::SceneObject& MakeFullPanel(platform::Engine& engine, platform::SceneObject& parent,
                                     std::string name);

// A button with an image and a child "Label" saying `caption`; configure its onClick.
platform::Button& MakeButton(platform::Engine& engine, platform::SceneObject& parent,
                             std::string name, std::string caption, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size);

}  // namespace content
