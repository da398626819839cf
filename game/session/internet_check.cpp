/*
 * Polls the device's reachability once a frame and drives a two-state switch from it: dialog up
 * with time stopped, or dialog gone with time running. The shown flag keeps either change from
 * repeating on later frames, and a second flag stops a failed spawn from being retried until the
 * network has been reachable again. Only the registered instance polls.
 */
#include "game/session/internet_check.hpp"

#include "platform/device/device.hpp"
#include "platform/engine/engine.hpp"

namespace game {

InternetCheck::InternetCheck() {
    RegisterField("isToCheckInternetConnection", &InternetCheck::isToCheckInternetConnection);
    RegisterField("noInternetDialog", &InternetCheck::noInternetDialog);
    RegisterField("netCheckDialog", &InternetCheck::netCheckDialog);
    RegisterField("isDialogShown", &InternetCheck::isDialogShown);
}

void InternetCheck::OnCreate() {
    // Only a live registered instance counts: two created in one scene would otherwise both see
    // the other and both go.
    if (auto* first = Instance.Get(); first && first != this && !first->IsBeingDestroyed()) {
        GetEngine().Destroy(Object());
        return;
    }
    Instance = this;
    GetEngine().KeepAcrossScenes(Object());
}

void InternetCheck::OnFrame() {
    if (!isToCheckInternetConnection || Instance.Get() != this)
        return;
    auto* device = GetEngine().GetSystem<platform::Device>();
    if (!device)
        return;
    // The flag can outlive the dialog, since a scene load empties the reference without going
    // through HideDialog. Clearing it lets the code below put up a fresh dialog on this same
    // frame.
    if (isDialogShown && !netCheckDialog) {
        LogInfo(
            "InternetCheck: the no-internet dialog went with its scene; it counts as not shown");
        isDialogShown = false;
    }
    const auto reachability = device->Reachability();
    if (reachability == platform::NetworkReachability::NotReachable) {
        if (!isDialogShown)
            ShowDialog();
        return;
    }
    // Re-arms the spawn attempt, so the next loss tries the template and may warn once more.
    templateMissing_ = false;
    if (isDialogShown)
        HideDialog();
}

void InternetCheck::ShowDialog() {
    if (templateMissing_)
        return;
    auto* dialog = GetEngine().Spawn(noInternetDialog);
    if (!dialog) {
        // Without a dialog a stopped game would look frozen: it plays on instead.
        LogWarning("InternetCheck: no dialog template '" + noInternetDialog +
                   "'; the game is not stopped");
        templateMissing_ = true;
        return;
    }
    netCheckDialog = dialog;
    isDialogShown = true;
    GetEngine().SetTimeScale(0.0);
    LogInfo("InternetCheck: no internet; the dialog is up and the game waits");
    onDialogChanged.Invoke(true);
}

void InternetCheck::HideDialog() {
    if (auto* dialog = netCheckDialog.Get())
        GetEngine().Destroy(*dialog);
    netCheckDialog = nullptr;
    isDialogShown = false;
    GetEngine().SetTimeScale(1.0);
    LogInfo("InternetCheck: the internet is back; the dialog goes and the game runs on");
    // The state is settled before listeners run, so a handler that reads isDialogShown sees the
    // new value.
    onDialogChanged.Invoke(false);
}

}  // namespace game
