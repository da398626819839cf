#pragma once
// The game's tables of content, authored as JSON files under content/data and compiled into the
// build by name (checkpoint_embed_documents in content/CMakeLists.txt). RegisterScenes adds them
// to the engine's resources, where the scenes read them by name.

#include <span>
#include <string_view>

namespace content {

struct EmbeddedDocument {
    std::string_view name;
    std::string_view text;
};

std::span<const EmbeddedDocument> EmbeddedDocuments();

}  // namespace content
