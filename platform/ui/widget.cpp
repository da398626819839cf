/*
 * Works out where scene objects sit on the screen by walking up to the root and placing each
 * rectangle inside its parent's on the way back down. The setters solve the same equations
 * backwards to find the offset or size delta to store. No rectangle is kept, so each query repeats
 * the walk.
 */
#include "platform/ui/widget.hpp"

#include "platform/engine/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform {

namespace {

Rect CutToSafeArea(const Rect& parent, SafeArea mode, const Screen& screen) {
    if (mode == SafeArea::Ignore)
        return parent;
    const Rect cut = parent.Intersect(screen.safeArea);
    Rect out = parent;
    if (mode == SafeArea::Fit || mode == SafeArea::FitHorizontal) {
        out.x = cut.x;
        out.width = cut.width;
    }
    // On the default screen, FitVertical turns a full-screen parent into y 66 and height 2186,
    // while x and width stay as they were.
    if (mode == SafeArea::Fit || mode == SafeArea::FitVertical) {
        out.y = cut.y;
        out.height = cut.height;
    }
    return out;
}

}  // namespace

void Widget::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

Rect Widget::Resolve(const Rect& parentRect, float scale, const Screen& screen) const {
    const Rect parent = CutToSafeArea(parentRect, safeArea, screen);
    // Along x, with a parent 1000 wide, anchors and pivot 1, position -20, delta 200 and scale 2:
    // size 400, pivot point 960, so the rectangle runs from 560 to 960.
    const glm::vec2 boxMin = parent.Min() + parent.Size() * anchorMin;
    const glm::vec2 boxSize = parent.Size() * (anchorMax - anchorMin);
    const glm::vec2 size = boxSize + sizeDelta * scale;
    const glm::vec2 pivotPoint = boxMin + boxSize * pivot + anchoredPosition * scale;
    const glm::vec2 min = pivotPoint - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

Rect Widget::ParentRect(const Screen& screen) const {
    const SceneObject* parent = Object().Parent();
    return parent ? ScreenRectOf(*parent, screen) : screen.Full();
}

Rect Widget::ScreenRect() const {
    return ScreenRectOf(Object(), CurrentScreen(GetEngine()));
}

glm::vec2 Widget::ScreenPosition() const {
    return PivotPoint(ScreenRect());
}

void Widget::SetScreenPosition(glm::vec2 point) {
    const Screen screen = CurrentScreen(GetEngine());
    const float scale = ScaleOf(Object(), screen);
    // The distance is in pixels but the offset in canvas units, hence the division: 30 pixels at
    // scale 2 add 15.
    anchoredPosition += (point - PivotPoint(ScreenRectOf(Object(), screen))) / scale;
}

void Widget::SetSize(glm::vec2 size) {
    const Screen screen = CurrentScreen(GetEngine());
    const float scale = ScaleOf(Object(), screen);
    // Resolve cuts the parent the same way; without the cut, the anchors' share subtracted below
    // would be wrong.
    const Rect parent = CutToSafeArea(ParentRect(screen), safeArea, screen);
    sizeDelta = size - parent.Size() * (anchorMax - anchorMin) / scale;
}

Rect Widget::ScreenRectOf(const SceneObject& object, const Screen& screen) {
    const SceneObject* parent = object.Parent();
    const Rect parentRect = parent ? ScreenRectOf(*parent, screen) : screen.Full();
    return PlaceIn(object, parentRect, ScaleOf(object, screen), screen);
}

Rect Widget::PlaceIn(const SceneObject& object, const Rect& parentRect, float scale,
                     const Screen& screen) {
    // Only the top canvas covers the screen; a nested one falls through to the widget or parent
    // case.
    if (object.GetBehaviour<Canvas>() && Canvas::TopOf(object) == object.GetBehaviour<Canvas>())
        return screen.Full();
    if (const auto* widget = object.GetBehaviour<Widget>())
        return widget->Resolve(parentRect, scale, screen);
    return parentRect;
}

float Widget::ScaleOf(const SceneObject& object, const Screen& screen) {
    const Canvas* top = Canvas::TopOf(object);
    return top ? top->ScaleFactor(screen) : 1.0f;
}

Screen Widget::CurrentScreen(const Engine& engine) {
    const auto* ui = engine.GetSystem<UiSystem>();
    return ui ? ui->GetScreen() : Screen{};
}

}  // namespace platform
