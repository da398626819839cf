#pragma once
// The guide book lying at the booth. Using it opens the book for reading: the world, the day's
// vehicles, the player and the on-screen controls are hidden and the cursor is freed. The book's
// close control (OnCloseBtn, bound in the scene) brings them back, shows the checkpoint lever's
// trigger and its guide arrow, plays the voice line and starts the announcement and the sequence
// that follow the reading.
//
// States: Playing (at start) -> PickUpItem -> Reading -> OnCloseBtn -> Playing. The close control
// is bound to this item, so a scene sets removeOnUse false; an item that removes itself while the
// book is open closes the book as it goes, so the world is never left hidden.

#include <string>

#include "game/inspection/usable_item.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class AudioSource;
class FirstPersonPlayer;
class SceneObject;
class Transform;
}  // namespace platform

namespace game {

class PickupDiary : public UsableItem {
  public:
    enum class BookState { Playing, Reading };

    static constexpr std::string_view kOfficerName = "Officer";
    static constexpr std::string_view kOpenedEvent = "Picked_Up_Guide_Book";
    static constexpr std::string_view kClosedEvent = "Guide_Book_Closed";

    // Registers OnCloseBtn (PickUpItem comes with UsableItem).
    PickupDiary();

    // --- Set in the scene (a missing one skips its step) -----------------------------------
    platform::Ref<platform::SceneObject> DiaryObj;         // the book view
    platform::Ref<platform::SceneObject> VehiclesToCheck;  // hidden while reading
    platform::Ref<platform::SceneObject> Env;              // the environment, hidden while reading
    // The player's object, both replaced before the first frame by the object named "Officer"
    // (inactive ones included); kept as set when the scene has none.
    platform::Ref<platform::SceneObject> FPSData;
    platform::Ref<platform::SceneObject> Officer;
    platform::Ref<platform::SceneObject> padCanvas;      // on-screen controls, hidden while reading
    platform::Ref<platform::SceneObject> HandleTrigger;  // shown when the book closes
    platform::Ref<platform::SceneObject> ArrowHandle;    // shown when the book closes
    platform::Ref<platform::AudioSource> audioSource;
    std::string letsStartAudio;  // played once on audioSource when the book closes
    platform::Ref<platform::SceneObject> announcementDiaryClose;
    platform::Ref<platform::SceneObject> afterDiaryCutScene;
    std::string pickupSound;  // optional
    std::string fullSound;    // optional

    // Opens the book. Main thread, from the use action, a bound control or the console. Reports
    // "Picked_Up_Guide_Book" when the ad controller exists.
    void PickUpItem() override;
    // Closes the book, from a bound control or the console, main thread; also when already
    // closed (the announcement and the sequence are started again). Reports "Guide_Book_Closed"
    // when the ad controller exists.
    void OnCloseBtn();

    BookState State() const { return state_; }

    // Before the first frame: the object named "Officer", the player and the collision ignore.
    void OnStart() override;
    // At the end of the frame in which the item removed itself on use (removeOnUse): a book
    // still open is closed, since its close control can no longer reach it.
    void OnDestroy() override;

  private:
    platform::Ref<platform::SceneObject> playerObj;
    platform::Ref<platform::FirstPersonPlayer> OfficerComponent;
    platform::Transform* myTransform = nullptr;
    BookState state_ = BookState::Playing;
    bool removedByUse_ = false;  // PickUpItem destroyed the item (removeOnUse)
};

}  // namespace game
