/*
 * Builds the canvas on which a traveller's permit and passport are compared, finds it again by
 * path, and writes a traveller's texts into its fields. MakeDocumentPanel creates the objects,
 * hands the field buttons, line parent, result widgets and sounds to the ButtonClickHandler, and
 * binds the show, close and back buttons. FindDocumentPanel recovers the same pointers from object
 * names, so the names used in both must agree. ShowPapers compares the texts and passes changed
 * papers on to ShowNewPapers, which also clears the last check. Both reach the buttons through the
 * handler's references, so the panel has to be wired first.
 */
#include "content/document_panel.hpp"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "content/passports.hpp"
#include "content/ui_parts.hpp"
#include "game/inspection/button_click_handler.hpp"
#include "game/inspection/show_documents.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/line.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget.hpp"

namespace content {

namespace {

constexpr platform::Color kPaper{0.93f, 0.9f, 0.82f, 1.0f};
constexpr platform::Color kPassportCover{0.78f, 0.84f, 0.93f, 1.0f};
constexpr platform::Color kInk{0.1f, 0.1f, 0.1f, 1.0f};
constexpr platform::Color kLineColour{0.1f, 0.35f, 0.9f, 1.0f};
constexpr glm::vec2 kDocumentSize{720.0f, 760.0f};
constexpr glm::vec2 kFieldSize{440.0f, 90.0f};

// Registers a function, not an object: the handler is given the template's name, and a line comes
// into being when the function is run.
void RegisterLineTemplate(platform::Engine& engine) {
    engine.GetResources().AddTemplate(std::string(kDocumentLineTemplate),
                                      [](platform::Engine& e) -> platform::SceneObject& {
                                          auto& object = e.CreateObject("Line");
                                          auto& widget = object.AddBehaviour<platform::Widget>();
                                          widget.anchorMin = widget.anchorMax = {0.5f, 0.5f};
                                          auto& line = object.AddBehaviour<platform::Line>();
                                          line.color = kLineColour;
                                          line.width = 6.0f;
                                          return object;
                                      });
}

// One document: a sheet with a title and, for each field, its caption above its button, whose
// label is the field's value.
struct Field {
    // Becomes the button's object name, and so part of its path; the caption's object is named
    // after it with "Caption" added.
    const char* name;
    const char* caption;
    float y;  // from the sheet's centre
};

// Fills `buttons` in the order of `fields`, and the caller relies on that order to tell the
// handler which button is which.
platform::SceneObject& MakeDocument(platform::Engine& engine, platform::SceneObject& parent,
                                    const char* name, const char* title, glm::vec2 anchor,
                                    platform::Color colour, const std::array<Field, 3>& fields,
                                    std::array<platform::Button*, 3>& buttons) {
    auto& sheet = engine.CreateObject(name, &parent);
    sheet.AddBehaviour<platform::Widget>().Place(anchor, {0.0f, 0.0f}, kDocumentSize);
    auto& image = sheet.AddBehaviour<platform::Image>();
    image.color = colour;
    // The sheet is a background, so it must not catch taps.
    image.raycastTarget = false;
    MakeLabel(engine, sheet, "Title", title, {0.5f, 1.0f}, {0.0f, -60.0f}, {600.0f, 80.0f}, 48)
        .GetBehaviour<platform::Text>()
        ->color = kInk;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        // The button is 90 high and the caption 50, so 45 + 25 = 70 between their centres puts the
        // caption right on the button's upper edge without overlap.
        MakeLabel(engine, sheet, std::string(f.name) + "Caption", f.caption, {0.5f, 0.5f},
                  {0.0f, f.y + 70.0f}, {440.0f, 50.0f}, 32)
            .GetBehaviour<platform::Text>()
            ->color = kInk;
        // The label starts empty; ShowNewPapers writes the value into it.
        buttons[i] = &MakeButton(engine, sheet, f.name, "", {0.5f, 0.5f}, {0.0f, f.y}, kFieldSize);
    }
    return sheet;
}

// The text that shows a field's value, or null when the field has no button or the button has no
// text, so callers can pass a reference's result untested.
platform::Text* ValueText(platform::Button* field) {
    return field ? field->Object().GetBehaviourInChildren<platform::Text>(true) : nullptr;
}

}  // namespace

DocumentPanel MakeDocumentPanel(platform::Engine& engine, game::ShowDocuments* papers) {
    RegisterLineTemplate(engine);
    // Kept in a variable so that it lasts to the end of the function: the panel is built, wired
    // and hidden within one batch.
    auto batch = engine.BeginBatch();
    DocumentPanel out;
    out.canvas = &MakeCanvas(engine, std::string(kDocumentCanvas), 10);

    out.prompt =
        &MakeLabel(engine, *out.canvas, "DocumentPrompt", "The traveller hands over the papers.",
                   {0.5f, 0.3f}, {0.0f, 0.0f}, {1200.0f, 90.0f}, 44);
    // Low enough that, with the panel open over them, they lie beside its back button and below
    // its fields: what the panel covers it covers with its backdrop, never with a control.
    out.showButton = &MakeButton(engine, *out.canvas, "ShowDocumentsButton", "Check documents",
                                 {0.5f, 0.1f}, {-240.0f, 0.0f}, {420.0f, 110.0f})
                          .Object();
    auto& close = MakeButton(engine, *out.canvas, "CloseDocumentsButton", "Close", {0.5f, 0.1f},
                             {240.0f, 0.0f}, {420.0f, 110.0f});
    out.closeButton = &close.Object();

    out.panel = &MakeFullPanel(engine, *out.canvas, "DocumentPanel");
    auto& source = out.panel->AddBehaviour<platform::AudioSource>();
    auto& handler = out.panel->AddBehaviour<game::ButtonClickHandler>();
    out.handler = &handler;

    std::array<platform::Button*, 3> permit{};
    MakeDocument(engine, *out.panel, "Permit", "Entry permit", {0.3f, 0.5f}, kPaper,
                 {{{"GrantedTo", "Granted to", 150.0f},
                   {"ValidTo", "Valid to", -50.0f},
                   {"PassportNum", "Passport no.", -250.0f}}},
                 permit);
    std::array<platform::Button*, 3> passport{};
    // The passport lists its fields in another order, so the lines cross as they do on paper.
    MakeDocument(engine, *out.panel, "Passport", "Passport", {0.7f, 0.5f}, kPassportCover,
                 {{{"Name", "Name", 150.0f},
                   {"PassportNumber", "Passport no.", -50.0f},
                   {"DateofExp", "Date of expiry", -250.0f}}},
                 passport);
    // The indices follow the two field lists above, whose orders differ: passport[1] is the number
    // and passport[2] the expiry date. Reordering a list means changing these lines too.
    handler.GrantedTo = permit[0];
    handler.ValidTo = permit[1];
    handler.PassportNum = permit[2];
    handler.Name = passport[0];
    handler.PassportNumber = passport[1];
    handler.DateofExp = passport[2];

    // Above the documents, so the line shows over them; it takes no taps.
    auto& lines = engine.CreateObject("Lines", out.panel);
    lines.AddBehaviour<platform::Widget>();
    // ShowNewPapers destroys every child of this object, so nothing but the drawn lines may be put
    // under it.
    handler.lineParent = &lines;
    handler.lineTemplate = std::string(kDocumentLineTemplate);

    auto& result = MakeLabel(engine, *out.panel, "ResultText", "", {0.5f, 0.9f}, {0.0f, 0.0f},
                             {800.0f, 90.0f}, 56);
    handler.resultText = result.GetBehaviour<platform::Text>();
    auto& tick = engine.CreateObject("ResultImg", out.panel);
    tick.AddBehaviour<platform::Widget>().Place({0.5f, 0.9f}, {-460.0f, 0.0f}, {80.0f, 80.0f});
    auto& tickImage = tick.AddBehaviour<platform::Image>();
    tickImage.sprite = "Tick";
    tickImage.color = platform::kGreen;
    // The image is disabled while its object stays active, and ShowNewPapers hides it the same
    // way. Deactivating the object instead would keep a later SetEnabled from showing it.
    tickImage.SetEnabled(false);
    handler.resultImg = &tickImage;
    // Lies on the same spot as the tick, so the two are meant to be shown one at a time.
    auto& cross = engine.CreateObject("MismatchImg", out.panel);
    cross.AddBehaviour<platform::Widget>().Place({0.5f, 0.9f}, {-460.0f, 0.0f}, {80.0f, 80.0f});
    auto& crossImage = cross.AddBehaviour<platform::Image>();
    crossImage.sprite = "Cross";
    crossImage.color = platform::kRed;
    crossImage.SetEnabled(false);
    handler.MismatchImg = &crossImage;

    handler.audio = &source;
    handler.buttonClickSound = "button_click";
    handler.matchClip = "documents_match";
    handler.missMatchClip = "documents_mismatch";

    auto& back = MakeButton(engine, *out.panel, "BackButton", "Back", {0.5f, 0.08f}, {0.0f, 0.0f},
                            {360.0f, 100.0f});

    // The controls the scene binds: show opens the panel; close runs the papers' OnCloseBtn and
    // puts the panel away; back only puts the panel away.
    const platform::Ref<platform::SceneObject> panelRef(out.panel);
    // Runs long after this function has returned, so it holds a Ref by value and tests it on each
    // click in case the panel is gone.
    auto hidePanel = [panelRef] {
        if (platform::SceneObject* p = panelRef.Get())
            p->SetActive(false);
    };
    out.showButton->GetBehaviour<platform::Button>()->onClick.AddSceneAction([panelRef] {
        if (platform::SceneObject* p = panelRef.Get())
            p->SetActive(true);
    });
    // With papers, the close button calls their operation by name, and the papers decide what
    // happens to the prompt.
    if (papers) {
        close.onClick.AddSceneAction(*papers, "OnCloseBtn");
    } else {
        // No papers to bind: the control does what their OnCloseBtn would.
        std::vector<platform::Ref<platform::SceneObject>> prompt = {out.prompt, out.showButton,
                                                                    out.closeButton};
        // The list is copied into the action, because the local one ends with this block.
        close.onClick.AddSceneAction([prompt] {
            for (const auto& ref : prompt)
                if (platform::SceneObject* o = ref.Get())
                    o->SetActive(false);
        });
    }
    // Needed in both cases: the fallback list above leaves the panel out, so without this an open
    // panel would stay on the screen after closing.
    close.onClick.AddSceneAction(hidePanel);
    back.onClick.AddSceneAction(hidePanel);

    // Hidden last, once everything is wired. The canvas is not in the list and stays active, so
    // activating one of these four is enough to show it.
    for (auto* hidden : {out.prompt, out.showButton, out.closeButton, out.panel})
        hidden->SetActive(false);
    return out;
}

// Without the canvas every member stays null. With it, each part is looked up on its own and may
// still be null, so test the member you use.
DocumentPanel FindDocumentPanel(const platform::Engine& engine) {
    const std::string root(kDocumentCanvas);
    DocumentPanel out;
    out.canvas = engine.FindByPath(root);
    if (!out.canvas)
        return out;
    out.prompt = engine.FindByPath(root + "/DocumentPrompt");
    out.showButton = engine.FindByPath(root + "/ShowDocumentsButton");
    out.closeButton = engine.FindByPath(root + "/CloseDocumentsButton");
    out.panel = engine.FindByPath(root + "/DocumentPanel");
    out.handler = out.panel ? out.panel->GetBehaviour<game::ButtonClickHandler>() : nullptr;
    return out;
}

namespace {

using FieldValues = std::array<std::pair<platform::Button*, const std::string*>, 6>;

// Pairs each field button with the text that belongs in it, for both functions below. Buttons may
// be null, and the strings are pointers into `papers`, so the result must not outlive it. The
// permit's passportNum and the passport's passportNumber are separate texts, which lets the two
// documents disagree.
FieldValues FieldsOf(game::ButtonClickHandler& handler, const TravellerPapers& papers) {
    return {{
        {handler.GrantedTo.Get(), &papers.grantedTo},
        {handler.ValidTo.Get(), &papers.validTo},
        {handler.PassportNum.Get(), &papers.passportNum},
        {handler.Name.Get(), &papers.name},
        {handler.DateofExp.Get(), &papers.dateOfExpiry},
        {handler.PassportNumber.Get(), &papers.passportNumber},
    }};
}

}  // namespace

void ShowPapers(game::ButtonClickHandler& handler, const TravellerPapers& papers) {
    bool same = true;
    // One differing text is enough to rewrite all six fields: the same name with another expiry
    // date counts as new papers. A field without a button or a text is passed over and counts as
    // unchanged.
    for (const auto& [button, value] : FieldsOf(handler, papers))
        if (const platform::Text* text = ValueText(button); text && text->text != *value)
            same = false;
    if (!same)
        ShowNewPapers(handler, papers);
}

void ShowNewPapers(game::ButtonClickHandler& handler, const TravellerPapers& papers) {
    for (const auto& [button, value] : FieldsOf(handler, papers)) {
        if (platform::Text* text = ValueText(button))
            text->SetText(*value);
        // Takes off the colour a check may have left on the field.
        if (platform::Graphic* graphic = button ? button->TargetGraphic() : nullptr)
            graphic->color = platform::kWhite;
    }
    // A field still selected from the last papers would otherwise carry over to these.
    handler.ClearSelection();
    if (platform::SceneObject* lines = handler.lineParent.Get()) {
        // Taken into a local before the loop, since destroying a child may change the transform's
        // own list.
        const auto children = lines->GetTransform().Children();
        for (platform::Transform* child : children)
            child->Object().Destroy();
    }
    // The result text and the two images are cleared separately, so a handler that lacks one of
    // them still has the others reset.
    if (platform::Text* result = handler.resultText.Get())
        result->SetText("");
    if (platform::Image* tick = handler.resultImg.Get())
        tick->SetEnabled(false);
    if (platform::Image* cross = handler.MismatchImg.Get())
        cross->SetEnabled(false);
}

}  // namespace content
