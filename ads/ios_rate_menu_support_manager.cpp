#include "ads/ios_rate_menu_support_manager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"

namespace ads {

namespace {
void SetShown(const platform::Ref<platform::SceneObject>& object, bool shown) {
    if (auto* o = object.Get())
        o->SetActive(shown);
}
}  // namespace

IOSRateMenuSupportManager::IOSRateMenuSupportManager() {
    RegisterOperation("okButtonCLicked", &IOSRateMenuSupportManager::okButtonCLicked);
}

void IOSRateMenuSupportManager::OnStart() {
    GetEngine().SetTimeScale(0.0);
    SetShown(txt_Loading, true);
    SetShown(txt_Ok, false);
}

void IOSRateMenuSupportManager::OnFrame() {
    // Once OK was tapped the panel is on its way out (at the end of the frame): holding time
    // again in that frame would leave the game frozen with no panel to tap.
    if (closed_)
        return;
    GetEngine().SetTimeScale(0.0);
    if (timer >= 0.0) {
        timer -= 1.2 * GetEngine().GetTime().unscaledDeltaTime;
        return;
    }
    SetShown(txt_Loading, false);
    SetShown(txt_Ok, true);
}

void IOSRateMenuSupportManager::okButtonCLicked() {
    closed_ = true;
    GetEngine().SetTimeScale(1.0);
    GetEngine().Destroy(Object());
}

}  // namespace ads
