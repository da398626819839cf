#pragma once
// The four scenes of the flow, each holding only its own behaviour (and the menu its two panels),
// beside the ad controller and reporter of the ad fixture, with the remote configuration, the
// input system and a trace. The controller can be taken away to run the flow without it.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/session/scene_loader.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/input/input.hpp"
#include "platform/services/remote_config_service.hpp"
#include "tests/support/ad_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace session_testing {

class SceneFlowFixture : public testing_support::AdFixture {
  protected:
    SceneFlowFixture();
    ~SceneFlowFixture() override;

    // Destroys the ad controller's object; from the next frame on the controller does not exist.
    void RemoveAdController();
    // Loads "MainMenu" at once and runs one frame, so that its start-of-menu step has run.
    game::sceneLoader& OpenMenu();
    platform::SceneObject& LoadingPanel();
    platform::SceneObject& ExitPanel();

    void SetSwitch(const std::string& name, bool on) { remote.SetValue(name, on); }

    // Trace records of `kind`, in order.
    std::vector<nlohmann::json> Records(const std::string& kind) const;
    std::vector<nlohmann::json> AllRecords() const;
    // The names and scaled times of the scene records.
    std::vector<std::string> SceneNames() const;
    std::vector<double> SceneTimes() const;
    // What the flow asked of the ad controller, in order: its ShowAd requests, its banner calls
    // and the operations not built yet, by operation ("ShowBannerAd", "ShowAd(INTERSTITIAL)").
    std::vector<std::string> AdCalls() const { return *adCalls_; }
    void ClearAdCalls() { adCalls_->clear(); }

    platform::RemoteConfigService& remote;
    platform::Input& input;
    testing_support::TempFolder folder;

  private:
    std::shared_ptr<std::vector<std::string>> adCalls_ =
        std::make_shared<std::vector<std::string>>();
    platform::Connection showAdListener_;
    platform::Connection bannerCallListener_;
};

}  // namespace session_testing
