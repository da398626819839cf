/*
 * Connects papers in the world to the scene's single document panel: unset references are filled
 * in at the start, and the papers are written to the panel on use, before the base class acts.
 */
#include "content/passport_documents.hpp"

#include "content/document_panel.hpp"
#include "content/passports.hpp"
#include "platform/engine/engine.hpp"

namespace content {

void PassportDocuments::OnStart() {
    const DocumentPanel panel = FindDocumentPanel(GetEngine());
    if (!Text)
        Text = panel.prompt;
    if (!DocumentButton)
        DocumentButton = panel.showButton;
    if (!CloseButton)
        CloseButton = panel.closeButton;
}

void PassportDocuments::PickUpItem() {
    // The panel is looked up again on every use; without one, only a warning is logged and the
    // base behaviour still runs.
    const DocumentPanel panel = FindDocumentPanel(GetEngine());
    if (panel.handler)
        ShowPapers(*panel.handler, PapersOf(traveller));
    else
        LogWarning("PassportDocuments of '" + Object().Path() +
                   "': the scene has no document panel");
    ShowDocuments::PickUpItem();
}

}  // namespace content
