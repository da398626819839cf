#pragma once
// The document panel of the gameplay scene: a canvas with the prompt that using a traveller's
// papers brings up (a line of text, the show-documents and close buttons) and the matching panel
// itself, the entry permit and the passport side by side with a button for each field, the line
// that joins a checked pair and the result.
//
// Object paths (the console's `click`):
//   DocumentCanvas/DocumentPrompt            the text shown on use
//   DocumentCanvas/ShowDocumentsButton       opens the panel
//   DocumentCanvas/CloseDocumentsButton      closes the prompt and the panel
//   DocumentCanvas/DocumentPanel             the matching panel (ButtonClickHandler)
//   DocumentCanvas/DocumentPanel/Permit/GrantedTo | ValidTo | PassportNum
//   DocumentCanvas/DocumentPanel/Passport/Name | DateofExp | PassportNumber
//   DocumentCanvas/DocumentPanel/Lines       the line between the last pair
//   DocumentCanvas/DocumentPanel/ResultText | ResultImg | MismatchImg
//   DocumentCanvas/DocumentPanel/BackButton  hides the panel, the prompt stays

#include <string_view>

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace game {
class ButtonClickHandler;
class ShowDocuments;
}  // namespace game

namespace content {

struct TravellerPapers;

inline constexpr std::string_view kDocumentCanvas = "DocumentCanvas";
inline constexpr std::string_view kDocumentLineTemplate = "DocumentLine";

struct DocumentPanel {
    platform::SceneObject* canvas = nullptr;
    platform::SceneObject* prompt = nullptr;
    platform::SceneObject* showButton = nullptr;
    platform::SceneObject* closeButton = nullptr;
    platform::SceneObject* panel = nullptr;
    game::ButtonClickHandler* handler = nullptr;
};

// Builds the canvas above, everything but the canvas hidden, and registers the line template.
// The close control also runs `papers`' OnCloseBtn when given (papers that stay after use).
DocumentPanel MakeDocumentPanel(platform::Engine& engine, game::ShowDocuments* papers = nullptr);

// The scene's panel by its paths; members are null where missing.
DocumentPanel FindDocumentPanel(const platform::Engine& engine);

// Writes `papers` into the six field buttons. When they are not the papers shown already, what the
// last check left (colours, line, result text and images) goes too, so that one traveller's
// result never shows on the next one's papers; the same papers again keep it.
void ShowPapers(game::ButtonClickHandler& handler, const TravellerPapers& papers);
// Writes `papers` into the six field buttons and clears whatever the last check left, the selected
// field included, even when the texts are the same: another traveller's papers.
void ShowNewPapers(game::ButtonClickHandler& handler, const TravellerPapers& papers);

}  // namespace content
