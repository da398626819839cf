#include "content/guided_check.hpp"

#include <fmt/format.h>

#include "content/document_panel.hpp"
#include "game/inspection/button_highlight.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"

namespace content {

namespace {

std::string FieldName(const game::ButtonHighlight& member) {
    return member.Object().Name();
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

void GuidedCheck::OnEnable() {
    taps_.clear();
    followed_.clear();
    next_ = 0;
    for (std::size_t i = 0; i < members.size(); ++i)
        if (game::ButtonHighlight* member = members[i].Get())
            if (auto* button = member->Object().GetBehaviour<platform::Button>())
                taps_.push_back(button->onClick.AddListener([this, i] { Tapped(i); }));
}

void GuidedCheck::Tapped(std::size_t index) {
    // A tap on a field the chain has not reached yet does not answer; only the next one counts.
    if (index != next_)
        return;
    const game::ButtonHighlight* member = members[index].Get();
    if (!member)
        return;
    ++next_;
    followed_.push_back(FieldName(*member));
    const std::string next =
        next_ < members.size() && members[next_] ? FieldName(*members[next_]) : "";
    LogInfo(next.empty()
                ? fmt::format("Guided check: {} checked, the chain is done", followed_.back())
                : fmt::format("Guided check: {} checked, {} is next", followed_.back(), next));
    onStep.Invoke(followed_.back());
    if (next_ == members.size())
        onFollowed.Invoke(Joined(followed_));
}

void GuidedCheck::OnDisable() {
    taps_.clear();
    bool removed = false;
    for (auto& ref : members) {
        game::ButtonHighlight* member = ref.Get();
        // The scene being unloaded takes the chain with it.
        if (!member || member->Object().IsBeingDestroyed())
            continue;
        if (auto* button = member->Object().GetBehaviour<platform::Button>()) {
            button->interactable = true;
            game::ButtonHighlight::SetHighlighted(*button, false);
        }
        GetEngine().Destroy(*member);
        removed = true;
    }
    members.clear();
    if (removed)
        LogInfo("Guided check: the chain is taken off the document panel");
}

void PlaceGuidedCheck(platform::Engine& engine, platform::SceneObject& day) {
    const DocumentPanel panel = FindDocumentPanel(engine);
    if (!panel.panel) {
        engine.GetLog().Error("no document panel for the guided check: build it first");
        return;
    }
    std::vector<platform::Button*> buttons;
    for (const char* field : kGuidedFields) {
        auto* object = engine.FindByPath(panel.panel->Path() + "/" + field);
        auto* button = object ? object->GetBehaviour<platform::Button>() : nullptr;
        if (!button) {
            engine.GetLog().Error(fmt::format("no field '{}' for the guided check", field));
            return;
        }
        buttons.push_back(button);
    }
    auto& guide = engine.CreateObject("GuidedCheck", &day).AddBehaviour<GuidedCheck>();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto& member = buttons[i]->Object().AddBehaviour<game::ButtonHighlight>();
        if (i + 1 < buttons.size())
            member.nextButton = buttons[i + 1];
        buttons[i]->onClick.AddSceneAction(member, "OnButtonClick");
        guide.members.emplace_back(member);
    }
}

}  // namespace content
