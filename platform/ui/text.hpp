#pragma once
// A text label.

#include <string>

#include "platform/ui/graphic.hpp"

namespace platform {

class Text : public Graphic {
  public:
    Text();

    std::string text;
    int fontSize = 14;
    bool bold = false;
    TextAlignment alignment = TextAlignment::UpperLeft;

    void SetText(std::string value) { text = std::move(value); }

    // Nothing is drawn for an empty text.
    void AppendDrawItems(DrawItem item, DrawList& out) const override;
};

}  // namespace platform
