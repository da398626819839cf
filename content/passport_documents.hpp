#pragma once
// A traveller's papers lying in the world: the usable document object, which also puts its papers
// on the scene's document panel when used, so that one panel serves every vehicle of the day.

#include "content/passports.hpp"
#include "game/inspection/show_documents.hpp"

namespace content {

class PassportDocuments : public game::ShowDocuments {
  public:
    // Set by whoever places the papers (MakePassport), and by HandOver.
    TravellerPapers papers;

    // New papers on the counter: these become `papers` and go on the panel at once, which starts
    // fresh (no selection, colour, line or result of the papers before), open or not.
    void HandOver(const TravellerPapers& next);

    // Main thread, before the first frame: the prompt, show-documents and close buttons of the
    // scene's document panel, where they are not set already.
    void OnStart() override;
    // Writes `papers` into the panel's fields, then does what the document object does on use
    // (ShowDocuments::PickUpItem).
    void PickUpItem() override;
};

}  // namespace content
