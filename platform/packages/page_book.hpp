#pragma once
// A book read a spread (two facing pages) at a time: its pages are scene objects, of which only
// the current spread's are active. Turning takes `turnDuration` seconds of real time (books are
// read while the game is paused), during which a front end animates the page and no other turn
// starts; the new spread shows when the turn ends.

#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class SceneObject;

class PageBook final : public Behaviour {
  public:
    // Registers the operations NextPage, PreviousPage and GoToSpread (index), for the book's
    // controls.
    PageBook();

    // Set in the scene.
    std::vector<Ref<SceneObject>> pages;  // in reading order: spread n shows pages 2n and 2n + 1
    double turnDuration = 0.5;            // real seconds; 0 or less turns at once

    int Spread() const { return spread_; }
    int SpreadCount() const { return static_cast<int>((pages.size() + 1) / 2); }
    bool IsTurning() const { return turningTo_ >= 0; }
    // 0..1 through the current turn; 0 when not turning.
    float TurnProgress() const;

    // Each starts a turn and returns true, or returns false (and changes nothing) at either end
    // of the book, for a spread that does not exist or is the current one, and while turning.
    bool NextPage();
    bool PreviousPage();
    bool GoToSpread(int spread);

    // Raised with the new spread when a turn has ended and its pages show. Main thread.
    BoundEvent<int> onPageTurned;

    // Main thread. OnCreate shows the first spread; OnFrame moves a turn on.
    void OnCreate() override;
    void OnFrame() override;

  private:
    void ShowSpread(int spread);

    int spread_ = 0;
    int turningTo_ = -1;
    double turned_ = 0.0;
};

}  // namespace platform
