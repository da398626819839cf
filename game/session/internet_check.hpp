#pragma once
// Stops the game while the phone has no network: when the network is not reachable it puts up the
// no-internet dialog (made from its template) and sets the global time scale to 0; when the
// network is back through mobile data or a local network it takes the dialog down and sets the
// time scale to 1, whatever it was before the dialog.
//
// One instance for the whole run, kept across scenes; the first created wins and any later one,
// in the same scene or a later one, destroys its own scene object. The dialog belongs to the
// scene it was shown in: when a scene load takes it away, it counts as not shown, and it is put up
// again in the new scene while the network is still away.

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

class InternetCheck : public platform::Behaviour {
  public:
    // Registers the public fields.
    InternetCheck();

    static inline platform::Ref<InternetCheck> Instance;

    // Set in the scene.
    bool isToCheckInternetConnection = false;
    std::string noInternetDialog;  // the dialog's template
    // The dialog while it shows.
    platform::Ref<platform::SceneObject> netCheckDialog;
    bool isDialogShown = false;

    // Raised after the dialog was put up (true) or taken down (false), on the main thread.
    platform::BoundEvent<bool> onDialogChanged;

    void OnCreate() override;
    void OnFrame() override;

  private:
    void ShowDialog();
    void HideDialog();

    bool templateMissing_ = false;  // warned for this loss of the network
};

}  // namespace game
