#pragma once
// The document matching panel: two documents side by side, each field a button. The player taps a
// field of one document and then the matching field of the other; a pair is joined by a curved
// line and both turn green when their texts agree, red when they do not, and the panel says
// "Match!" or "Mismatch!" with a sound. Two fields that are no pair give "Mismatch!" without a
// line or colours.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/connection.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class AudioSource;
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace platform

namespace game {

class ButtonClickHandler : public platform::Behaviour {
  public:
    // Registers the public fields, to be read by name.
    ButtonClickHandler();

    static constexpr std::size_t kLinePoints = 100;
    static constexpr float kLineHeight = 5.0f;
    static constexpr std::string_view kMatchText = "Match!";
    static constexpr std::string_view kMismatchText = "Mismatch!";
    static constexpr std::string_view kNoTemplateError = "LineTemplate is not assigned.";

    // Set in the scene. The first document:
    platform::Ref<platform::Button> GrantedTo;    // the holder it is granted to
    platform::Ref<platform::Button> ValidTo;      // valid until
    platform::Ref<platform::Button> PassportNum;  // passport number
    // The passport:
    platform::Ref<platform::Button> Name;
    platform::Ref<platform::Button> DateofExp;
    platform::Ref<platform::Button> PassportNumber;

    // The template (by name) of the line object: a widget with a platform::Line.
    std::string lineTemplate;
    platform::Ref<platform::SceneObject> lineParent;  // every child of it is a line
    platform::Ref<platform::Text> resultText;
    platform::Ref<platform::Image> resultImg;    // enabled on a match
    platform::Ref<platform::Image> MismatchImg;  // enabled on a mismatch
    platform::Ref<platform::AudioSource> audio;
    std::string buttonClickSound;  // every tap
    std::string matchClip;
    std::string missMatchClip;

    // The first field of a pair, while one is selected.
    platform::Button* LastClickedButton() const { return lastClickedButton.Get(); }
    // Forgets the selected field, for papers put on the panel afresh; the next tap selects again.
    void ClearSelection() { lastClickedButton.Reset(); }

    // The connecting curve from `start` to `end` (layout space): a cubic Bezier curve whose inner
    // control points stand a quarter of the distance above each end, sampled at t = i / 100 for
    // i = 0..99, so that the last point stops just short of `end` (at t = 0.99).
    static std::array<glm::vec2, kLinePoints> CurvePoints(glm::vec2 start, glm::vec2 end);

    // The value a field shows: the text of the first text widget on its button's object or below
    // it, inactive objects left out; none when there is no such widget.
    static std::optional<std::string> FieldValue(const platform::Button& field);
    // Where a field sits on the screen: its widget's pivot point, else the centre of its
    // rectangle (layout space).
    static glm::vec2 FieldPosition(const platform::Button& field);

    // Main thread, before the first frame: listens to the taps of the six field buttons, in the
    // order GrantedTo, Name, ValidTo, DateofExp, PassportNum, PassportNumber. A field that is not
    // set is left out with a warning.
    void OnStart() override;

  private:
    // A tap on one of the field buttons, from its click event on the main thread.
    void OnButtonClicked(platform::Button& clickedButton);
    void DrawLine(glm::vec2 start, glm::vec2 end);
    void ShowMismatch();
    bool IsPair(const platform::Button& a, const platform::Button& b) const;
    std::string FieldName(const platform::Button& button) const;
    void PlayOnce(const std::string& clip) const;

    platform::Ref<platform::Button> lastClickedButton;
    std::vector<platform::Connection> clicks_;
};

}  // namespace game
