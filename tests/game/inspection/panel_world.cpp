/*
 * Builds a complete matching panel in a private engine, plays taps on it and reads back what the
 * player would see and hear. The constructor registers the systems, lays out the objects inside a
 * batch and runs one frame, after which the panel is ready for taps. A tap finds its button by
 * path and goes through the UI click, and the handler's reaction is then read from the line
 * parent, the result widgets and the audio history. The name prefix is shared by building and
 * lookup, so both must use the same one.
 */
#include "tests/game/inspection/panel_world.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/click.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/line.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widget.hpp"

namespace inspection_test {

// The two passport fields share the final return, which is how that pair agrees; a name not listed
// here gets the same text.
std::string DefaultText(const std::string& field) {
    if (field == "GrantedTo" || field == "Name")
        return "Ada Lind";
    if (field == "ValidTo" || field == "DateofExp")
        return "2030-01-01";
    return "X1";
}

PanelWorld::PanelWorld(const std::map<std::string, std::string>& texts, bool withTemplate,
                       const std::string& prefix)
    : log(std::make_shared<platform::CapturingLogSink>()), prefix_(prefix) {
    // Added before the systems and the panel, so that messages from their set-up are captured too.
    engine.GetLog().AddSink(log);
    engine.AddSystem<platform::UiSystem>(engine);
    audio = &engine.AddSystem<platform::AudioSystem>();
    // Without the template, Build also leaves the handler's lineTemplate unset, so a case can try
    // a panel that has no line to draw with.
    if (withTemplate)
        engine.GetResources().AddTemplate("TestLine",
                                          [](platform::Engine& e) -> platform::SceneObject& {
                                              auto& line = e.CreateObject("Line");
                                              line.AddBehaviour<platform::Widget>();
                                              line.AddBehaviour<platform::Line>().width = 4.0f;
                                              return line;
                                          });

    {
        // Fields first, hooks after, as a scene builder does.
        auto batch = engine.BeginBatch();
        // The batch closes at the end of this block, before the first frame, so no hook sees a
        // handler whose buttons are still unassigned.
        Build(texts, withTemplate, prefix);
    }
    engine.RunFrames(1);
}

void PanelWorld::Build(const std::map<std::string, std::string>& texts, bool withTemplate,
                       const std::string& prefix) {
    // Only the root carries the prefix; Field puts it back in front when it looks up a path.
    canvas = &engine.CreateObject(prefix + "Canvas");
    canvas->AddBehaviour<platform::Canvas>();
    panel = &engine.CreateObject("Panel", canvas);
    panel->AddBehaviour<platform::Widget>();
    auto& source = panel->AddBehaviour<platform::AudioSource>();
    // Added before the buttons, lines and result widgets exist. Its pointers are filled in further
    // down, which works because the caller holds a batch open.
    handler = &panel->AddBehaviour<game::ButtonClickHandler>();
    handler->audio = &source;
    handler->buttonClickSound = "tap";
    handler->matchClip = "match";
    handler->missMatchClip = "mismatch";
    if (withTemplate)
        handler->lineTemplate = "TestLine";

    // The map iterates in key order, so the buttons become siblings alphabetically, from DateofExp
    // to ValidTo, and not in the order they are listed.
    for (const auto& [name, point] : FieldPoints()) {
        auto& object = engine.CreateObject(name, panel);
        // At 160 by 60 the buttons do not overlap: GrantedTo and Name, 200 apart, leave a gap of
        // 40, and so do GrantedTo and ValidTo, 100 apart in height. A tap therefore meets one
        // field.
        object.AddBehaviour<platform::Widget>().Place({0, 0}, point, {160, 60});
        object.AddBehaviour<platform::Image>();
        auto& button = object.AddBehaviour<platform::Button>();
        auto& label = engine.CreateObject("Label", &object);
        label.AddBehaviour<platform::Widget>();
        // Looked up with find so that a text given as empty stays empty instead of turning into
        // the default.
        const auto text = texts.find(name);
        label.AddBehaviour<platform::Text>().text =
            text != texts.end() ? text->second : DefaultText(name);
        // The last branch takes any name not tested before it. A field added to FieldPoints needs
        // its own branch, or it could replace PassportNumber.
        if (name == "GrantedTo")
            handler->GrantedTo = &button;
        else if (name == "ValidTo")
            handler->ValidTo = &button;
        else if (name == "PassportNum")
            handler->PassportNum = &button;
        else if (name == "Name")
            handler->Name = &button;
        else if (name == "DateofExp")
            handler->DateofExp = &button;
        else
            handler->PassportNumber = &button;
    }
    auto& lines = engine.CreateObject("Lines", panel);
    lines.AddBehaviour<platform::Widget>();
    handler->lineParent = &lines;
    auto& result = engine.CreateObject("Result", panel);
    result.AddBehaviour<platform::Widget>();
    handler->resultText = &result.AddBehaviour<platform::Text>();
    auto& tick = engine.CreateObject("ResultImg", panel);
    tick.AddBehaviour<platform::Widget>();
    handler->resultImg = &tick.AddBehaviour<platform::Image>();
    auto& cross = engine.CreateObject("MismatchImg", panel);
    cross.AddBehaviour<platform::Widget>();
    handler->MismatchImg = &cross.AddBehaviour<platform::Image>();
    // Both images start switched off, so one that reads as shown later was enabled by the handler.
    handler->resultImg->SetEnabled(false);
    handler->MismatchImg->SetEnabled(false);
}

// The name must be a key of FieldPoints, as the lookup result is dereferenced without a check.
platform::Button& PanelWorld::Field(const std::string& name) const {
    return *engine.FindByPath(prefix_ + "Canvas/Panel/" + name)->GetBehaviour<platform::Button>();
}

void PanelWorld::Tap(const std::string& name) {
    platform::Click(engine, Field(name).Object());
}

// No frame runs between the taps, so a case can test several taps landing in one frame; call
// Frames where time should pass.
void PanelWorld::Taps(const std::vector<std::string>& names) {
    for (const auto& name : names)
        Tap(name);
}

std::vector<platform::SceneObject*> PanelWorld::Lines() const {
    std::vector<platform::SceneObject*> out;
    // A destroyed line remains a child until its removal completes, so it is filtered out here and
    // a case can count lines right after a tap.
    for (auto* child : handler->lineParent->GetTransform().Children())
        if (!child->Object().IsBeingDestroyed())
            out.push_back(&child->Object());
    return out;
}

std::string PanelWorld::ResultText() const {
    return handler->resultText->text;
}

bool PanelWorld::ResultImageShown() const {
    return handler->resultImg->Enabled();
}

bool PanelWorld::MismatchImageShown() const {
    return handler->MismatchImg->Enabled();
}

std::vector<std::string> PanelWorld::Sounds() const {
    std::vector<std::string> clips;
    // Limited to the panel's own path, so sounds from other objects do not mix in.
    for (const auto& record : audio->HistoryOf(panel->Path()))
        if (record.action == platform::AudioAction::OneShot)
            clips.push_back(record.clip);
    return clips;
}

}  // namespace inspection_test
