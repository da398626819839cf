#pragma once
// The documents under content/data, compiled into the game: its tables of content as data.

#include <optional>
#include <string_view>

namespace content {

// The text of the document with that file name ("remote_config.json"); nullopt for no such file.
std::optional<std::string_view> EmbeddedDocument(std::string_view name);

}  // namespace content
