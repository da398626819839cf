/*
 * Builds the scenes of the flow and records what happens in them, for tests to compare afterwards.
 * Requests to the ad controller reach one shared list by three ways, a log sink and two listeners,
 * so their order is kept across all of them. Scene changes go through the engine's trace into a
 * file in a temporary folder, which the query methods read back as JSON, one record per line.
 */
#include "tests/game/session/scene_flow_fixture.hpp"

#include <fstream>

#include "game/session/loading_handler.hpp"
#include "game/session/splash_logo_scene.hpp"
#include "platform/engine/trace_writer.hpp"

namespace session_testing {

namespace {

// Keeps the lines of the ad controller's operations that are not built yet, by operation.
class StubCallSink : public platform::LogSink {
  public:
    // Shares the list with the fixture. The engine belongs to a base class and is destroyed after
    // the fixture's own members, so a sink still held by its log must keep the list alive.
    explicit StubCallSink(std::shared_ptr<std::vector<std::string>> calls)
        : calls_(std::move(calls)) {}
    // Cuts the operation out of the middle of the line: "AdController.ShowBannerAd: not built yet"
    // is 40 characters, less 13 in front and 15 behind, which leaves "ShowBannerAd". The suffix
    // has no full stop, so it cannot overlap the prefix and the length never drops below zero.
    void Write(platform::LogLevel level, std::string_view text) override {
        constexpr std::string_view prefix = "AdController.";
        constexpr std::string_view suffix = ": not built yet";
        if (level == platform::LogLevel::Info && text.starts_with(prefix) && text.ends_with(suffix))
            calls_->emplace_back(
                text.substr(prefix.size(), text.size() - prefix.size() - suffix.size()));
    }

  private:
    std::shared_ptr<std::vector<std::string>> calls_;
};

}  // namespace

SceneFlowFixture::SceneFlowFixture()
    : remote(engine.AddSystem<platform::RemoteConfigService>(engine)),
      input(engine.AddSystem<platform::Input>(engine)) {
    // Set before any scene can load, so the trace holds the flow from its first scene on.
    engine.SetTrace(std::make_shared<platform::TraceWriter>((folder / "trace.jsonl").string()));
    engine.GetLog().AddSink(std::make_shared<StubCallSink>(adCalls_));
    showAdListener_ = controller.onShowAd.AddListener([calls = adCalls_](ads::AdType type) {
        calls->push_back("ShowAd(" + std::string(ads::Name(type)) + ")");
    });
    bannerCallListener_ =
        controller.onBannerCall.AddListener([this, calls = adCalls_](const std::string& name) {
            calls->push_back(name);
            // Written to the trace as well, so a test can see where a banner call falls among the
            // scene records.
            engine.TraceRecord("test_banner_call", {{"operation", name}});
        });
    // Registering only stores how each scene is built; nothing loads until a test asks for it.
    engine.RegisterScene("Splash", [](platform::Engine& e) {
        e.CreateObject("Splash").AddBehaviour<game::splashLogoScene>();
    });
    engine.RegisterScene("Loading", [](platform::Engine& e) {
        e.CreateObject("Loading").AddBehaviour<game::loadingHandler>();
    });
    engine.RegisterScene("MainMenu", [](platform::Engine& e) {
        auto& menu = e.CreateObject("Menu").AddBehaviour<game::sceneLoader>();
        auto& loading = e.CreateObject("LoadingPanel");
        auto& exit = e.CreateObject("ExitPanel");
        loading.SetActive(false);
        exit.SetActive(false);
        menu.loadingPanel = &loading;
        menu.exitPanel = &exit;
    });
    engine.RegisterScene("GameplayFinal 1",
                         [](platform::Engine& e) { e.CreateObject("Gameplay"); });
}

// This body runs before the members are destroyed, so the engine lets go of the trace file while
// its folder still exists.
SceneFlowFixture::~SceneFlowFixture() {
    engine.SetTrace(nullptr);
}

// The frame completes the removal before returning. The controller must not be used through the
// fixture after this.
void SceneFlowFixture::RemoveAdController() {
    engine.Destroy(controllerObject);
    Frames(1);
}

// The result is dereferenced, so the menu must still be the current scene after its first frame.
game::sceneLoader& SceneFlowFixture::OpenMenu() {
    engine.LoadSceneNow("MainMenu");
    Frames(1);
    return *engine.FindBehaviour<game::sceneLoader>();
}

// Works only while "MainMenu" is loaded, as that scene creates the panel. The panel starts
// inactive and is found all the same.
platform::SceneObject& SceneFlowFixture::LoadingPanel() {
    return *engine.FindByPath("LoadingPanel");
}

platform::SceneObject& SceneFlowFixture::ExitPanel() {
    return *engine.FindByPath("ExitPanel");
}

// Reads the file afresh on each call, so the result covers what has been written by then. A
// missing file gives an empty list, while a line that is not complete JSON makes parse throw.
std::vector<nlohmann::json> SceneFlowFixture::AllRecords() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(folder / "trace.jsonl");
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::json::parse(line));
    return out;
}

// The records are moved out of a temporary list that nothing else uses. One without a "kind"
// compares as null and is skipped.
std::vector<nlohmann::json> SceneFlowFixture::Records(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (auto& record : AllRecords())
        if (record["kind"] == kind)
            out.push_back(std::move(record));
    return out;
}

// Names come in the order of loading, and a scene loaded twice is listed twice.
std::vector<std::string> SceneFlowFixture::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& r : Records("scene"))
        names.push_back(r["name"]);
    return names;
}

// Taken from the same records in the same order, so entry i is the time of entry i in SceneNames.
std::vector<double> SceneFlowFixture::SceneTimes() const {
    std::vector<double> times;
    for (const auto& r : Records("scene"))
        times.push_back(r["t"]);
    return times;
}

}  // namespace session_testing
