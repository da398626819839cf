#include "platform/ui/ui_system.hpp"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/engine.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/texture.hpp"

namespace platform {

namespace {
constexpr int kMaxScreenSide = 100000;

// A default item that takes over the memory of `old`'s strings and points.
DrawItem Recycled(DrawItem& old) {
    DrawItem item;
    item.object = std::move(old.object);
    item.object.clear();
    item.sprite = std::move(old.sprite);
    item.sprite.clear();
    item.text = std::move(old.text);
    item.text.clear();
    item.points = std::move(old.points);
    item.points.clear();
    return item;
}

bool Finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height);
}
}  // namespace

bool UiSystem::SetScreen(const Screen& screen) {
    if (screen.width < 1 || screen.height < 1 || screen.width > kMaxScreenSide ||
        screen.height > kMaxScreenSide || !std::isfinite(screen.dpi) || !(screen.dpi > 0.0f)) {
        engine_->GetLog().Error(fmt::format(
            "screen {} x {} at {} dpi refused: sides must be 1..{} pixels and the density above 0",
            screen.width, screen.height, screen.dpi, kMaxScreenSide));
        return false;
    }
    Screen accepted = screen;
    accepted.safeArea = Finite(screen.safeArea) ? screen.safeArea.Intersect(screen.Full()) : Rect{};
    if (accepted.safeArea.Empty()) {
        engine_->GetLog().Warning(fmt::format(
            "safe area ({}, {}, {} x {}) leaves nothing of the {} x {} screen; using the whole "
            "screen",
            screen.safeArea.x, screen.safeArea.y, screen.safeArea.width, screen.safeArea.height,
            screen.width, screen.height));
        accepted.safeArea = accepted.Full();
    }
    screen_ = accepted;
    return true;
}

void UiSystem::DrawGuiRect(const Rect& guiRect, Color color) {
    DrawItem item;
    item.kind = DrawKind::Rect;
    item.rect = screen_.FromGui(guiRect);
    item.pivot = item.rect.Center();
    item.color = color;
    immediate_.push_back(std::move(item));
}

void UiSystem::DrawGuiTexture(const Rect& guiRect, std::shared_ptr<const Texture> texture,
                              Color tint) {
    DrawItem item;
    item.kind = DrawKind::Texture;
    item.rect = screen_.FromGui(guiRect);
    item.pivot = item.rect.Center();
    item.color = tint;
    item.texture = std::move(texture);
    immediate_.push_back(std::move(item));
}

void UiSystem::DrawGuiLabel(const Rect& guiRect, std::string text, Color color, int fontSize,
                            bool bold, TextAlignment alignment) {
    DrawItem item;
    item.kind = DrawKind::Text;
    item.rect = screen_.FromGui(guiRect);
    item.pivot = item.rect.Center();
    item.color = color;
    item.text = std::move(text);
    item.fontSize = fontSize;
    item.bold = bold;
    item.alignment = alignment;
    immediate_.push_back(std::move(item));
}

std::shared_ptr<Texture> UiSystem::CreateTexture(int width, int height) {
    auto texture = std::make_shared<Texture>(width, height);
    // Forgotten entries go now, so a steady stream of made and released textures stays small.
    std::erase_if(textures_, [](const auto& weak) { return weak.expired(); });
    textures_.push_back(texture);
    return texture;
}

bool UiSystem::ReleaseTexture(std::shared_ptr<Texture>& texture) {
    if (!texture)
        return false;
    const bool last = texture.use_count() == 1;
    texture.reset();
    return last;
}

std::size_t UiSystem::LiveTextures() {
    std::erase_if(textures_, [](const auto& weak) { return weak.expired(); });
    return textures_.size();
}

void UiSystem::InterfacePass() {
    // The list is laid out when somebody reads it: a headless run has no front end, and laying
    // the interface out every frame for nobody was most of what a frame cost.
    std::swap(frameImmediate_, immediate_);
    immediate_.clear();
    passed_ = true;
    built_ = false;
    // What the end of this frame takes away (destroyed objects, an unloaded scene) is still on
    // screen in it: that list is laid out now, while it stands.
    if (engine_->DestroysPending() || engine_->SceneLoadPending()) {
        BuildDrawList();
        built_ = true;
    }
}

const DrawList& UiSystem::LastDrawList() {
    if (passed_ && !built_) {
        BuildDrawList();
        built_ = true;
    }
    return drawList_;
}

const InterfaceLayout& UiSystem::LayoutNow() {
    plan_.Refresh(*engine_);
    tapLayout_.Rebuild(plan_, screen_);
    return tapLayout_;
}

void UiSystem::BuildDrawList() {
    plan_.Refresh(*engine_);
    if (inputs_.Changed(*engine_, plan_, screen_))
        LayOut();
    else
        // The interface stands as it was laid out: only the last frame's own draws go.
        drawList_.erase(drawList_.begin() + static_cast<std::ptrdiff_t>(laidOutItems_),
                        drawList_.end());
    for (auto& item : frameImmediate_)
        drawList_.push_back(std::move(item));
    frameImmediate_.clear();
}

void UiSystem::LayOut() {
    DrawList donors = std::exchange(spare_, {});
    std::size_t donor = 0;
    DrawList list = std::exchange(emptyList_, {});
    list.reserve(drawList_.size());
    layout_.Rebuild(plan_, screen_);
    for (const auto& entry : layout_.Entries()) {
        DrawItem item = donor < donors.size() ? Recycled(donors[donor++]) : DrawItem{};
        item.object = plan_.Path(entry.node);
        item.rect = entry.rect;
        item.pivot = entry.pivot;
        item.rotationDegrees = entry.rotationDegrees;
        item.color = entry.graphic->color * entry.tint;
        if (!(item.color.a > 0.0f))
            continue;
        entry.graphic->AppendDrawItems(std::move(item), list);
    }
    laidOutItems_ = list.size();
    donors.clear();
    emptyList_ = std::move(donors);
    // Textures go with the list that showed them, as they would if it were freed.
    for (auto& item : drawList_)
        item.texture.reset();
    spare_ = std::move(drawList_);
    drawList_ = std::move(list);
}

}  // namespace platform
