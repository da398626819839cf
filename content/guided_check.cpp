/*
 * Leads the officer through the document panel's fields in a fixed order. PlaceGuidedCheck finds
 * the buttons and hands them to the guide; OnEnable puts a highlight member and a listener on
 * each, Tapped moves next_ along and raises the events, and OnDisable takes the members off. next_
 * outlives disabling, which is how a finished chain is told from one to be started over.
 */
#include "content/guided_check.hpp"

#include <fmt/format.h>

#include "content/document_panel.hpp"
#include "game/inspection/button_highlight.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"

namespace content {

namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

void GuidedCheck::OnEnable() {
    // With six fields, a next_ of 6 keeps the chain off, while 3 falls through and begins again at
    // 0.
    if (next_ == fields.size() && !fields.empty())
        return;  // followed to its end: the chain is not put back
    next_ = 0;
    followed_.clear();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        platform::Button* button = fields[i].Get();
        if (!button)
            continue;
        auto& member = button->Object().AddBehaviour<game::ButtonHighlight>();
        // The last field has no successor, so its nextButton is left unset.
        if (i + 1 < fields.size())
            member.nextButton = fields[i + 1];
        members_.emplace_back(member);
        // After the panel's own handling of the tap, as a binding of the button would run.
        taps_.push_back(button->onClick.AddListener(
            [this, i, ref = platform::Ref<game::ButtonHighlight>(member)] {
                // The listener holds a Ref because the member can be destroyed before it; a dead
                // one is skipped.
                if (game::ButtonHighlight* m = ref.Get())
                    m->OnButtonClick();
                Tapped(i);
            }));
    }
}

void GuidedCheck::Tapped(std::size_t index) {
    // A tap on a field the chain has not reached yet does not answer; only the next one counts.
    if (index != next_)
        return;
    // Advanced before the events, so the last tap, index 5 of six, makes next_ 6 and raises
    // onStep, then onFollowed.
    ++next_;
    followed_.push_back(fields[index] ? fields[index]->Object().Name() : "(gone)");
    const std::string next =
        next_ < fields.size() && fields[next_] ? fields[next_]->Object().Name() : "";
    LogInfo(next.empty()
                ? fmt::format("Guided check: {} checked, the chain is done", followed_.back())
                : fmt::format("Guided check: {} checked, {} is next", followed_.back(), next));
    onStep.Invoke(followed_.back());
    if (next_ == fields.size())
        onFollowed.Invoke(Joined(followed_));
}

void GuidedCheck::OnDisable() {
    taps_.clear();
    bool removed = false;
    for (auto& ref : members_) {
        game::ButtonHighlight* member = ref.Get();
        // The scene being unloaded takes the chain with it.
        if (!member || member->Object().IsBeingDestroyed())
            continue;
        if (auto* button = member->Object().GetBehaviour<platform::Button>()) {
            // The button belongs to the panel and stays, so its taps and plain colour are restored
            // before the member alone is destroyed.
            button->interactable = true;
            game::ButtonHighlight::SetHighlighted(*button, false);
        }
        GetEngine().Destroy(*member);
        removed = true;
    }
    members_.clear();
    if (removed)
        LogInfo("Guided check: the chain is taken off the document panel");
}

void PlaceGuidedCheck(platform::Engine& engine, platform::SceneObject& day) {
    const DocumentPanel panel = FindDocumentPanel(engine);
    if (!panel.panel) {
        engine.GetLog().Error("no document panel for the guided check: build it first");
        return;
    }
    // All buttons are gathered before the guide is created, so a missing field leaves no partial
    // chain behind.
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
    for (platform::Button* button : buttons)
        guide.fields.emplace_back(*button);
}

}  // namespace content
