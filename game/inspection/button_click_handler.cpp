/*
 * Runs a two-tap comparison of document fields. At start each assigned field button gets a click
 * listener that leads to one tap handler; the first tap is only remembered, and the second is
 * judged against it. The judgement first asks whether the two buttons belong together, then
 * whether their texts are equal, and shows the outcome through the line, colours, images, text,
 * sound and log. The remembered button is the state that links one tap to the next, and both
 * outcomes clear it, so each check starts from nothing.
 */
#include "game/inspection/button_click_handler.hpp"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/line.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget.hpp"

namespace game {

namespace {

// Both inner control points are moved this same way, so the curve bows upwards whichever field was
// tapped first.
constexpr glm::vec2 kScreenUp{0.0f, 1.0f};

// For log lines: a field with an empty text reads as '' and stays distinct from one with no text
// at all.
std::string Quoted(const std::optional<std::string>& value) {
    return value ? "'" + *value + "'" : "(no text)";
}

void Colour(platform::Button& button, platform::Color colour) {
    if (platform::Graphic* graphic = button.TargetGraphic())
        graphic->color = colour;
}

void SetImageEnabled(const platform::Ref<platform::Image>& image, bool enabled) {
    if (platform::Image* i = image.Get())
        i->SetEnabled(enabled);
}

}  // namespace

ButtonClickHandler::ButtonClickHandler() {
    RegisterField("GrantedTo", &ButtonClickHandler::GrantedTo);
    RegisterField("ValidTo", &ButtonClickHandler::ValidTo);
    RegisterField("PassportNum", &ButtonClickHandler::PassportNum);
    RegisterField("Name", &ButtonClickHandler::Name);
    RegisterField("DateofExp", &ButtonClickHandler::DateofExp);
    RegisterField("PassportNumber", &ButtonClickHandler::PassportNumber);
    RegisterField("lineTemplate", &ButtonClickHandler::lineTemplate);
    RegisterField("lineParent", &ButtonClickHandler::lineParent);
    RegisterField("resultText", &ButtonClickHandler::resultText);
    RegisterField("resultImg", &ButtonClickHandler::resultImg);
    RegisterField("MismatchImg", &ButtonClickHandler::MismatchImg);
    RegisterField("audio", &ButtonClickHandler::audio);
    RegisterField("buttonClickSound", &ButtonClickHandler::buttonClickSound);
    RegisterField("matchClip", &ButtonClickHandler::matchClip);
    RegisterField("missMatchClip", &ButtonClickHandler::missMatchClip);
}

std::array<glm::vec2, ButtonClickHandler::kLinePoints> ButtonClickHandler::CurvePoints(
    glm::vec2 start, glm::vec2 end) {
    // For start (0, 0) and end (400, 0) the lift is 100, so p1 is (0, 100) and p2 is (400, 100);
    // the point at i = 50 is then (200, 75), which means the curve rises to three quarters of the
    // lift.
    const float lift = glm::distance(start, end) / 4.0f;
    const glm::vec2 p0 = start;
    const glm::vec2 p1 = start + kScreenUp * lift;
    const glm::vec2 p2 = end + kScreenUp * lift;
    const glm::vec2 p3 = end;
    std::array<glm::vec2, kLinePoints> points{};
    for (std::size_t i = 0; i < kLinePoints; ++i) {
        // The casts matter: integer division would give 0 for every i and put all points on the
        // start.
        const float t = static_cast<float>(i) / static_cast<float>(kLinePoints);
        const float u = 1.0f - t;
        // The four weights add up to 1 for any t, and at t = 0 only p0 counts, so the first point
        // is exactly `start`.
        points[i] = u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
    }
    return points;
}

std::optional<std::string> ButtonClickHandler::FieldValue(const platform::Button& field) {
    if (const auto* text = field.Object().GetBehaviourInChildren<platform::Text>())
        return text->text;
    return std::nullopt;
}

glm::vec2 ButtonClickHandler::FieldPosition(const platform::Button& field) {
    const platform::SceneObject& object = field.Object();
    if (const auto* widget = object.GetBehaviour<platform::Widget>())
        return widget->ScreenPosition();
    return platform::Widget::ScreenRectOf(object,
                                          platform::Widget::CurrentScreen(object.GetEngine()))
        .Center();
}

void ButtonClickHandler::OnStart() {
    // The table holds addresses of the member references, so the loop reads what the scene has
    // set; its order is the order of listening.
    const std::pair<const char*, platform::Ref<platform::Button>*> fields[] = {
        {"GrantedTo", &GrantedTo},     {"Name", &Name},
        {"ValidTo", &ValidTo},         {"DateofExp", &DateofExp},
        {"PassportNum", &PassportNum}, {"PassportNumber", &PassportNumber},
    };
    for (const auto& [name, ref] : fields) {
        platform::Button* button = ref->Get();
        if (!button) {
            LogWarning(fmt::format("ButtonClickHandler of '{}': the field {} is not set",
                                   Object().Path(), name));
            // The remaining fields still work, but the partner of a missing field can no longer
            // complete a pair, because IsPair passes over that pair.
            continue;
        }
        // Both weak: a tap may come while the panel or the field is on its way out.
        const platform::Ref<ButtonClickHandler> self(this);
        const platform::Ref<platform::Button> clicked(button);
        clicks_.push_back(button->onClick.AddListener([self, clicked] {
            ButtonClickHandler* handler = self.Get();
            platform::Button* b = clicked.Get();
            if (handler && b)
                handler->OnButtonClicked(*b);
        }));
    }
}

void ButtonClickHandler::OnButtonClicked(platform::Button& clickedButton) {
    PlayOnce(buttonClickSound);
    // The selection is a weak reference: if the remembered button has been destroyed since, it
    // reads as null and this tap becomes a new first tap.
    platform::Button* selected = lastClickedButton.Get();
    if (!selected) {
        lastClickedButton = &clickedButton;
        return;
    }
    // A second tap on the selected field keeps it selected; only the click sound is heard.
    if (selected == &clickedButton)
        return;

    // Values and log text are prepared before the branches because all three outcomes log them.
    const auto first = FieldValue(*selected);
    const auto second = FieldValue(clickedButton);
    const std::string fields = FieldName(*selected) + " " + Quoted(first) + " and " +
                               FieldName(clickedButton) + " " + Quoted(second);
    if (IsPair(*selected, clickedButton)) {
        // Drawn before the texts are compared, since a pair gets its line whether it agrees or
        // not.
        DrawLine(FieldPosition(*selected), FieldPosition(clickedButton));
        // A field without a text has no value: it agrees with nothing, not even another one.
        if (first && second && *first == *second) {
            Colour(*selected, platform::kGreen);
            Colour(clickedButton, platform::kGreen);
            SetImageEnabled(resultImg, true);
            SetImageEnabled(MismatchImg, false);
            if (platform::Text* text = resultText.Get())
                text->SetText(std::string(kMatchText));
            PlayOnce(matchClip);
            lastClickedButton.Reset();
            LogInfo("Document check: " + fields + ": " + std::string(kMatchText));
            // Leaves before ShowMismatch, which serves both the disagreeing pair and the two
            // fields that are no pair.
            return;
        }
        Colour(*selected, platform::kRed);
        Colour(clickedButton, platform::kRed);
        LogInfo("Document check: " + fields + ": " + std::string(kMismatchText));
    } else {
        LogInfo("Document check: " + fields + " are no pair: " + std::string(kMismatchText));
    }
    ShowMismatch();
}

// Switches both images together so that a result left from an earlier match is replaced, and drops
// the selection: after a mismatch both fields must be tapped again.
void ButtonClickHandler::ShowMismatch() {
    SetImageEnabled(resultImg, false);
    SetImageEnabled(MismatchImg, true);
    if (platform::Text* text = resultText.Get())
        text->SetText(std::string(kMismatchText));
    PlayOnce(missMatchClip);
    lastClickedButton.Reset();
}

// Replaces the previous line with a new copy of the template. The old lines go first, so when the
// template is missing the parent is left without any line.
void ButtonClickHandler::DrawLine(glm::vec2 start, glm::vec2 end) {
    platform::SceneObject* parent = lineParent.Get();
    if (!parent) {
        // Without a parent there is no telling the old lines from anything else.
        LogError("LineParent is not assigned.");
        return;
    }
    // The loop runs over its own copy of the child list, so destroying children cannot disturb the
    // iteration.
    const std::vector<platform::Transform*> old = parent->GetTransform().Children();
    for (platform::Transform* child : old)
        child->Object().Destroy();
    if (lineTemplate.empty()) {
        LogError(std::string(kNoTemplateError));
        return;
    }
    // Spawning under lineParent is what lets the next call find this line and remove it.
    platform::SceneObject* copy = GetEngine().Spawn(lineTemplate, parent);
    if (!copy)
        return;  // the missing template is the engine's logged error

    const float distance = glm::distance(start, end);
    if (auto* widget = copy->GetBehaviour<platform::Widget>()) {
        // The widget is laid as a straight bar between the ends: from (100, 100) to (400, 500) it
        // is 500 long, centred on (250, 300) and turned by about 53.13 degrees. atan2 also copes
        // with vertical lines and with an end to the left of the start.
        widget->SetSize({distance, kLineHeight});
        widget->SetScreenPosition((start + end) * 0.5f);
        widget->rotationDegrees = glm::degrees(std::atan2(end.y - start.y, end.x - start.x));
    }
    auto* line = copy->GetBehaviourInChildren<platform::Line>(true);
    if (!line) {
        LogWarning(fmt::format("ButtonClickHandler of '{}': the line template '{}' has no line",
                               Object().Path(), lineTemplate));
        return;
    }
    const auto points = CurvePoints(start, end);
    // The count comes first so that every index set below exists.
    line->SetPointCount(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        line->SetPoint(i, points[i]);
}

// Compares button identity, not names or texts.
bool ButtonClickHandler::IsPair(const platform::Button& a, const platform::Button& b) const {
    const std::pair<const platform::Ref<platform::Button>*, const platform::Ref<platform::Button>*>
        pairs[] = {{&GrantedTo, &Name}, {&PassportNum, &PassportNumber}, {&ValidTo, &DateofExp}};
    for (const auto& [x, y] : pairs) {
        const platform::Button* px = x->Get();
        const platform::Button* py = y->Get();
        if (!px || !py)
            continue;
        // Either tapping order counts: with Name tapped first and GrantedTo second, the second
        // half of the test matches.
        if ((px == &a && py == &b) || (px == &b && py == &a))
            return true;
    }
    return false;
}

// Gives the log the field's name as used in this class, or the scene object's name for a button
// that is none of the six.
std::string ButtonClickHandler::FieldName(const platform::Button& button) const {
    const std::pair<const char*, const platform::Ref<platform::Button>*> fields[] = {
        {"GrantedTo", &GrantedTo}, {"ValidTo", &ValidTo},     {"PassportNum", &PassportNum},
        {"Name", &Name},           {"DateofExp", &DateofExp}, {"PassportNumber", &PassportNumber},
    };
    for (const auto& [name, ref] : fields)
        if (ref->Get() == &button)
            return name;
    return button.Object().Name();
}

// Sounds are optional: an empty clip name or an unset source is passed over without a warning.
void ButtonClickHandler::PlayOnce(const std::string& clip) const {
    if (clip.empty())
        return;
    if (platform::AudioSource* source = audio.Get())
        source->PlayOneShot(clip);
}

}  // namespace game
