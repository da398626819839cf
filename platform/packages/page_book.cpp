/*
 * One value decides what the book is doing: turningTo_ is -1 while it rests and holds the target
 * spread during a turn. GoToSpread checks a request and records the target, OnFrame adds up
 * unscaled time, and ShowSpread switches the pages and raises the event once the time is up.
 */
#include "platform/packages/page_book.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

PageBook::PageBook() {
    RegisterOperation("NextPage", {}, [this](OperationArgs args) {
        if (!args.empty())
            throw BadOperationArgs("expected no arguments");
        NextPage();
    });
    RegisterOperation("PreviousPage", {}, [this](OperationArgs args) {
        if (!args.empty())
            throw BadOperationArgs("expected no arguments");
        PreviousPage();
    });
    RegisterOperation("GoToSpread", {"int"}, [this](OperationArgs args) {
        if (args.size() != 1)
            throw BadOperationArgs("expected a spread index");
        GoToSpread(detail::ParseArg<int>(args[0]));
    });
}

float PageBook::TurnProgress() const {
    if (!IsTurning())
        return 0.0f;
    // A duration set to 0 during a turn counts as complete instead of dividing by zero; otherwise
    // 0.2 s into a 0.5 s turn gives 0.4.
    return turnDuration > 0.0 ? static_cast<float>(std::clamp(turned_ / turnDuration, 0.0, 1.0))
                              : 1.0f;
}

bool PageBook::NextPage() {
    return GoToSpread(spread_ + 1);
}

bool PageBook::PreviousPage() {
    return GoToSpread(spread_ - 1);
}

bool PageBook::GoToSpread(int spread) {
    if (IsTurning() || spread < 0 || spread >= SpreadCount() || spread == spread_)
        return false;
    turningTo_ = spread;
    turned_ = 0.0;
    if (!(turnDuration > 0.0)) {
        turningTo_ = -1;
        ShowSpread(spread);
    }
    return true;
}

void PageBook::ShowSpread(int spread) {
    spread_ = spread;
    // Five pages make three spreads, the last showing page 4 alone; an empty reference still takes
    // up its place in the count.
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (SceneObject* page = pages[i].Get())
            page->SetActive(static_cast<int>(i / 2) == spread);
    onPageTurned.Invoke(spread);
}

void PageBook::OnCreate() {
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (SceneObject* page = pages[i].Get())
            page->SetActive(i / 2 == 0);
}

void PageBook::OnFrame() {
    if (!IsTurning())
        return;
    turned_ += GetEngine().GetTime().unscaledDeltaTime;
    if (turned_ + kTimeEpsilon < turnDuration)
        return;
    const int to = turningTo_;
    // Cleared before ShowSpread, so a listener of onPageTurned finds the book at rest and can
    // start another turn.
    turningTo_ = -1;
    ShowSpread(to);
}

}  // namespace platform
