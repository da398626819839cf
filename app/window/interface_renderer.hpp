#pragma once
// Draws the interface draw list over the world, in order, through Dear ImGui's drawing lists:
// rectangles in their colours, named sprites as sprite_style.hpp paints them, partly filled ones
// as the part shown, texts in a real font at their sizes and alignments, lines, and
// the game's runtime textures. Needs ImGui's frame to be open and a current GL context; main
// thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "app/window/gl.hpp"
#include "app/window/viewport.hpp"
#include "platform/ui/draw_item.hpp"

struct ImDrawList;
struct ImFont;

namespace platform {
class Texture;
}

namespace app {

class InterfaceRenderer {
  public:
    // Adds the fonts to ImGui's atlas (before its device objects are made): `regular` and
    // `bold` TrueType files, or ImGui's own font for a file that cannot be read.
    InterfaceRenderer(const std::filesystem::path& regular, const std::filesystem::path& bold);
    ~InterfaceRenderer();
    InterfaceRenderer(const InterfaceRenderer&) = delete;
    InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

    void Draw(const platform::DrawList& list, const Viewport& viewport, ImDrawList& out);

    // Label text over the whole viewport (ad stand-ins and similar), in the regular font.
    ImFont* Font() const { return regular_; }

  private:
    struct UploadedTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
        std::shared_ptr<const platform::Texture> texture;  // kept so that the key stays unique
        bool used = false;
    };

    void DrawRect(const platform::DrawItem& item, const Viewport& viewport, ImDrawList& out);
    // A named sprite in `r` (window pixels), as sprite_style.hpp paints it.
    void DrawSprite(const platform::DrawItem& item, const platform::Rect& r, float scale,
                    ImDrawList& out);
    void DrawText(const platform::DrawItem& item, const Viewport& viewport, ImDrawList& out);
    void DrawTexture(const platform::DrawItem& item, const Viewport& viewport, ImDrawList& out);
    GLuint Upload(const std::shared_ptr<const platform::Texture>& texture);

    ImFont* regular_ = nullptr;
    ImFont* bold_ = nullptr;
    std::unordered_map<const platform::Texture*, UploadedTexture> textures_;
};

}  // namespace app
