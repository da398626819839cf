#pragma once
// A matching panel as a scene would lay it out, in an engine of its own so that a table of cases
// can build one per case: a canvas of scale 1 on the default screen, the six field buttons at known
// points (each with a child text), the line parent, the result text and images, an audio source
// and the line template "TestLine".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/inspection/button_click_handler.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/ui/button.hpp"

namespace inspection_test {

// Where each field's pivot sits on the screen (layout space). GrantedTo and Name are 200 apart on
// one level, as the curve cases want.
inline const std::map<std::string, glm::vec2>& FieldPoints() {
    static const std::map<std::string, glm::vec2> points = {
        {"GrantedTo", {100, 1000}}, {"ValidTo", {100, 900}},   {"PassportNum", {100, 800}},
        {"Name", {300, 1000}},      {"DateofExp", {500, 860}}, {"PassportNumber", {300, 700}},
    };
    return points;
}

// What a field shows when a case does not say: the fields of each pair agree.
std::string DefaultText(const std::string& field);

class PanelWorld {
  public:
    // `texts` gives each field's text; a field left out gets DefaultText.
    explicit PanelWorld(const std::map<std::string, std::string>& texts = {},
                        bool withTemplate = true, const std::string& prefix = "");

    platform::Button& Field(const std::string& name) const;
    // Taps a field as a player would (platform::Click).
    void Tap(const std::string& name);
    void Taps(const std::vector<std::string>& names);
    void Frames(int n) { engine.RunFrames(n); }

    // The lines under the line parent that are not on their way out.
    std::vector<platform::SceneObject*> Lines() const;
    std::string ResultText() const;
    bool ResultImageShown() const;
    bool MismatchImageShown() const;
    // The one-shot clips the panel's source played, in order.
    std::vector<std::string> Sounds() const;

    platform::Engine engine;
    std::shared_ptr<platform::CapturingLogSink> log;
    platform::AudioSystem* audio = nullptr;
    platform::SceneObject* canvas = nullptr;
    platform::SceneObject* panel = nullptr;
    game::ButtonClickHandler* handler = nullptr;

  private:
    void Build(const std::map<std::string, std::string>& texts, bool withTemplate,
               const std::string& prefix);

    std::string prefix_;
};

}  // namespace inspection_test
