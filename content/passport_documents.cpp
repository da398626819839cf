/*
 * Keeps the current traveller's papers and passes them to the scene's document panel, which is
 * looked up at each use and may be absent.
 */
#include "content/passport_documents.hpp"

#include "content/document_panel.hpp"
#include "platform/engine/engine.hpp"

namespace content {

void PassportDocuments::HandOver(const TravellerPapers& next) {
    // Stored before the panel is looked up, so a later PickUpItem has them even if no panel is
    // found now.
    papers = next;
    const DocumentPanel panel = FindDocumentPanel(GetEngine());
    if (panel.handler)
        ShowNewPapers(*panel.handler, papers);
    LogInfo("The traveller " + papers.traveller + " hands over the papers");
}

void PassportDocuments::OnStart() {
    const DocumentPanel panel = FindDocumentPanel(GetEngine());
    // References already set are kept; only empty ones are taken from the panel.
    if (!Text)
        Text = panel.prompt;
    if (!DocumentButton)
        DocumentButton = panel.showButton;
    if (!CloseButton)
        CloseButton = panel.closeButton;
}

void PassportDocuments::PickUpItem() {
    const DocumentPanel panel = FindDocumentPanel(GetEngine());
    if (panel.handler)
        ShowPapers(*panel.handler, papers);
    else
        LogWarning("PassportDocuments of '" + Object().Path() +
                   "': the scene has no document panel");
    // Runs after the panel has been given the papers, and also when there is no panel.
    ShowDocuments::PickUpItem();
}

}  // namespace content
