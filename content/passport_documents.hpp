#pragma once
// A traveller's papers lying in the world: the usable document object, which also puts its
// traveller's papers on the scene's document panel when used, so that one panel serves every
// vehicle of the day.

#include <cstddef>

#include "game/inspection/show_documents.hpp"

namespace content {

class PassportDocuments : public game::ShowDocuments {
  public:
    // Set by whoever places the papers (MakePassport); the queue may change it as vehicles come.
    std::size_t traveller = 0;

    // Main thread, before the first frame: the prompt, show-documents and close buttons of the
    // scene's document panel, where they are not set already.
    void OnStart() override;
    // Writes traveller `traveller`'s papers into the panel's fields, then does what the document
    // object does on use (ShowDocuments::PickUpItem).
    void PickUpItem() override;
};

}  // namespace content
