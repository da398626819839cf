/*
 * Each builder follows one pattern: create an object under its parent, add the behaviours that
 * place and draw it, fill in their fields, and hand back a reference for further set-up.
 * MakeButton relies on MakeLabel for its caption, so a change to the label's defaults also reaches
 * the buttons.
 */
#include "content/ui_parts.hpp"

#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget.hpp"

namespace content {

platform::SceneObject& MakeCanvas(platform::Engine& engine, std::string name, int sortOrder,
                                  platform::SceneObject* parent) {
    auto& object = engine.CreateObject(std::move(name), parent);
    auto& canvas = object.AddBehaviour<platform::Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.referenceResolution = {1920.0f, 1080.0f};
    canvas.matchWidthOrHeight = 0.5f;
    return object;
}

platform::SceneObject& MakeLabel(platform::Engine& engine, platform::SceneObject& parent,
                                 std::string name, std::string text, glm::vec2 anchor,
                                 glm::vec2 position, glm::vec2 size, int fontSize) {
    auto& object = engine.CreateObject(std::move(name), &parent);
    object.AddBehaviour<platform::Widget>().Place(anchor, position, size);
    auto& label = object.AddBehaviour<platform::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = platform::TextAlignment::MiddleCenter;
    // A button's caption lies over the whole button, so it must let taps through to what is behind
    // it.
    label.raycastTarget = false;
    return object;
}

platform::SceneObject& MakeFullPanel(platform::Engine& engine, platform::SceneObject& parent,
                                     std::string name) {
    auto& object = engine.CreateObject(std::move(name), &parent);
    // Place is not called: the panel covers its parent through Widget's own default layout and
    // follows any change to that default.
    object.AddBehaviour<platform::Widget>();
    object.AddBehaviour<platform::Panel>().color = platform::Color{0.0f, 0.0f, 0.0f, 0.85f};
    return object;
}

platform::Button& MakeButton(platform::Engine& engine, platform::SceneObject& parent,
                             std::string name, std::string caption, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size) {
    auto& object = engine.CreateObject(std::move(name), &parent);
    object.AddBehaviour<platform::Widget>().Place(anchor, position, size);
    object.AddBehaviour<platform::Image>().sprite = "Button";
    auto& button = object.AddBehaviour<platform::Button>();
    // The caption takes the button's full size, centred without offset, so it stays in the middle
    // whatever size is asked for. The caller gets the Button itself, ready for its onClick.
    MakeLabel(engine, object, "Label", std::move(caption), {0.5f, 0.5f}, {0.0f, 0.0f}, size, 40);
    return button;
}

}  // namespace content
