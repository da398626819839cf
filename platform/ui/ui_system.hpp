#pragma once
// The interface's turn in the frame: holds the screen the widgets are laid out on and, in the
// interface pass, collects what is to be drawn into a draw list that a front end renders and tests
// read. Add one to the engine (engine.AddSystem<UiSystem>(engine)). Main thread only.
//
// The draw list of a frame holds, in order (later on top): the visible graphics of every enabled
// canvas (see interface_layout.hpp), then the immediate-mode draws made during that frame, in the
// order made (behaviours make them from OnInterfacePass, which runs just before this pass).
// A graphic is left out when nothing of it would show: fully transparent, an empty text, a line
// of fewer than two points, an image filled to 0.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_system.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/draw_item.hpp"
#include "platform/ui/interface_inputs.hpp"
#include "platform/ui/interface_layout.hpp"
#include "platform/ui/interface_plan.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/screen.hpp"

namespace platform {

class Engine;
class Texture;

class UiSystem : public EngineSystem {
  public:
    explicit UiSystem(Engine& engine) : engine_(&engine) {}

    const Screen& GetScreen() const { return screen_; }
    // Refuses (logged error, returns false, keeps the current screen) sides below 1 or above
    // 100000 pixels and a density that is not a positive number; a safe area reaching out of the
    // screen is cut to it, and one with nothing left becomes the whole screen (logged warning).
    bool SetScreen(const Screen& screen);

    // --- Immediate-mode drawing, in GUI space (origin top-left, y down) ------------------------
    // Each call adds to the draw list of the current frame (of the next one between frames).
    void DrawGuiRect(const Rect& guiRect, Color color);
    void DrawGuiTexture(const Rect& guiRect, std::shared_ptr<const Texture> texture,
                        Color tint = kWhite);
    void DrawGuiLabel(const Rect& guiRect, std::string text, Color color, int fontSize,
                      bool bold = false, TextAlignment alignment = TextAlignment::UpperLeft);

    // --- Runtime textures --------------------------------------------------------------------
    // A texture made by code, every pixel clear: write its pixels, Apply() to upload them, and
    // release it by dropping the last reference (ReleaseTexture does so and says whether it was
    // the last). A front end keeps what it uploaded for as long as the texture lives. Throws
    // std::invalid_argument for a side outside 0..Texture::kMaxSide.
    std::shared_ptr<Texture> CreateTexture(int width, int height);
    // Drops `texture`; true when nothing else holds it (draw lists hold what they show until the
    // list after them is made).
    bool ReleaseTexture(std::shared_ptr<Texture>& texture);
    // Textures made by CreateTexture that are still held by somebody.
    std::size_t LiveTextures();

    // The draw list of the last interface pass; empty before the first. Unless the frame ends by
    // destroying something or loading a scene, it is laid out on the first read after the pass,
    // from the interface as it stands then: read it between frames, before changing the
    // interface, to see what the pass showed.
    const DrawList& LastDrawList();

    // The interface laid out as it stands at this moment (not as the last pass drew it), from the
    // walk of the scene kept across frames: what a tap made now lands on. Valid until the next
    // call or the next change of the scene.
    const InterfaceLayout& LayoutNow();

    void InterfacePass() override;

  private:
    // The list of the last pass: the interface laid out again when anything it is made of
    // changed since the list before (otherwise that list's items stand), then the pass's draws.
    void BuildDrawList();
    // Lays the interface out afresh into a new list of its items alone.
    void LayOut();

    Engine* engine_;
    Screen screen_;
    DrawList immediate_;       // made during the current frame
    DrawList frameImmediate_;  // made during the frame of the last pass
    bool passed_ = false;
    bool built_ = false;
    DrawList drawList_;
    // The list before the last one, whose items lend their strings' memory to the next list, and
    // an empty list that keeps its capacity: a steady interface allocates nothing per frame.
    DrawList spare_;
    DrawList emptyList_;
    InterfacePlan plan_;
    InterfaceLayout layout_;        // kept for its memory
    InterfaceLayout tapLayout_;     // LayoutNow's
    InterfaceInputs inputs_;        // what the items of drawList_ were laid out from
    std::size_t laidOutItems_ = 0;  // the items of drawList_ before the immediate-mode draws
    std::vector<std::weak_ptr<const Texture>> textures_;
};

}  // namespace platform
