/*
 * Makes a label's text reachable by name and completes the draw item it is handed with the text
 * and its styling.
 */
#include "platform/ui/text.hpp"

namespace platform {

Text::Text() {
    RegisterField("text", &Text::text);
    RegisterOperation("SetText", &Text::SetText);
}

void Text::AppendDrawItems(DrawItem item, DrawList& out) const {
    if (text.empty())
        return;
    item.kind = DrawKind::Text;
    item.text = text;
    item.fontSize = fontSize;
    item.bold = bold;
    item.alignment = alignment;
    out.push_back(std::move(item));
}

}  // namespace platform
