/*
 * Builds the simulated world in which the start-up tests run and reads back what happened in it.
 * Install sets up the services, the device and the templates, and must come before Place, which
 * creates the controller. The engine writes a trace file, and Records parses it for Story,
 * LogLines and TimeOfLine. SilentPeer and SlowPeer are real loopback servers for pings that get no
 * answer or a late one.
 */
#include "tests/ads/startup_fixture.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ads/ad_constants.hpp"
#include "ads/device_settings_manager.hpp"
#include "ads/main_thread_dispatcher_behaviour.hpp"
#include "ads/website_settings.hpp"
#include "platform/device/device.hpp"
#include "platform/engine/trace_writer.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/engine_analytics.hpp"
#include "tests/support/quiet_device_settings.hpp"

namespace ads_test {

const char* const kQuietDeviceSettings = testing_support::kQuietDeviceSettings;

// The constants and the initialization marker are static and outlive a test, so they are reset
// here and again in the destructor. The trace is attached before any service is installed, so that
// their first records are in it.
StartupFixture::StartupFixture() {
    ads::AdConstants::RestoreInitialValues();
    ads::AdController::_isInitialized.reset();
    engine.SetTrace(std::make_shared<platform::TraceWriter>((folder / "trace.jsonl").string()));
}

StartupFixture::~StartupFixture() {
    ads::AdConstants::RestoreInitialValues();
    ads::AdController::_isInitialized.reset();
}

void StartupFixture::Install(World world) {
    engine.AddSystem<platform::AnalyticsService>(engine);
    engine.AddSystem<platform::EngineAnalytics>(engine);
    platform::HttpClientOptions http;
    http.virtualClock = true;
    device.emplace(platform::DevicePlatform::Install(engine, {}, http));
    // The endpoint is a real local server while the HTTP client is on a virtual clock; its port is
    // registered with the client as belonging to the run.
    device->http.MarkPartOfRun("127.0.0.1", endpoint.Port());
    if (world.offline)
        device->device.SetOnline(false);
    remote = &engine.AddSystem<platform::RemoteConfigService>(engine, world.remote);
    platform::AdSdkDefinition definition;
    definition.config = world.sdk;
    definition.timing = world.timing;
    sdk = &engine.AddSystem<platform::AdSdk>(engine, definition);
    // The device and the SDK hold separate network states, so going offline has to be told to
    // both.
    if (world.offline)
        sdk->SetNetworkAvailable(false);

    auto& resources = engine.GetResources();
    // Leaving a template out lets a test see how the controller copes when the object cannot be
    // created.
    if (world.deviceSettingsTemplate)
        resources.AddTemplate(ads::DeviceSettingsManager::kTemplateName,
                              [](platform::Engine& e) -> platform::SceneObject& {
                                  auto& object = e.CreateObject("RemoteDeviceSettings");
                                  object.AddBehaviour<ads::DeviceSettingsManager>();
                                  return object;
                              });
    if (world.dispatcherTemplate)
        resources.AddTemplate(std::string(ads::MainThreadDispatcherBehaviour::kTemplateName),
                              [](platform::Engine& e) -> platform::SceneObject& {
                                  auto& object = e.CreateObject("MainThreadDispatcher");
                                  object.AddBehaviour<ads::MainThreadDispatcherBehaviour>();
                                  return object;
                              });
    // Unset pings mean the fixture's own endpoint, whereas a list that is set but empty stays
    // empty and pings nothing.
    SetPings(world.pings.value_or(std::vector<std::string>{PingUrl()}));
}

void StartupFixture::SetPings(const std::vector<std::string>& addresses) {
    ads::WebsiteSettings settings;
    settings.websitesToPing = addresses;
    engine.GetResources().AddDocument(std::string(ads::WebsiteSettings::kResourceName),
                                      settings.ToDocument());
}

ads::AdController& StartupFixture::Place(const std::function<void(ads::AdController&)>& configure,
                                         bool withConsent) {
    // The batch stays open until this method returns, so the references and settings below are
    // assigned while it is still open.
    auto batch = engine.BeginBatch();
    auto& object = engine.CreateObject("AdController");
    controller = &object.AddBehaviour<ads::AdController>();
    auto& reporter = object.AddBehaviour<analytics::VexaAnalysisManager>();
    controller->fbhandler = &reporter;
    if (withConsent) {
        consent = &object.AddBehaviour<ads::AdServiceConsentController>();
        controller->_consentController = consent;
    }
    // Assigned before configure runs, so a test can replace the document with its own.
    controller->jsonDefaultValue = kQuietDeviceSettings;
    if (configure)
        configure(*controller);
    return *controller;
}

// Reads the whole file anew on each call, so a later call also sees later records. A missing file
// gives an empty list; a line that is not valid JSON throws.
std::vector<nlohmann::json> StartupFixture::Records() const {
    std::vector<nlohmann::json> records;
    std::ifstream in(folder / "trace.jsonl");
    std::string line;
    while (std::getline(in, line))
        records.push_back(nlohmann::json::parse(line));
    return records;
}

// Merges log lines, SDK calls and analytics events in the order they were traced. Records of other
// kinds are dropped.
std::vector<std::string> StartupFixture::Story() const {
    std::vector<std::string> story;
    for (const auto& r : Records()) {
        const std::string kind = r["kind"];
        if (kind == "log")
            story.push_back(r["text"].get<std::string>());
        else if (kind == "ad")
            story.push_back("ad: " + r["call"].get<std::string>());
        else if (kind == "analytics")
            story.push_back("analytics: " + r["name"].get<std::string>());
    }
    return story;
}

std::vector<std::string> StartupFixture::LogLines() const {
    std::vector<std::string> lines;
    for (const auto& r : Records())
        if (r["kind"] == "log")
            lines.push_back(r["text"]);
    return lines;
}

// Gives the time of the first log line whose text matches in full, or nothing if there is none.
std::optional<double> StartupFixture::TimeOfLine(const std::string& text) const {
    for (const auto& r : Records())
        if (r["kind"] == "log" && r["text"] == text)
            return r["rt"].get<double>();
    return std::nullopt;
}

// Listens but never accepts. The system still completes the connection from the backlog, so a
// client connects and then waits for an answer that does not come.
SilentPeer::SilentPeer() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname reads back below. Parallel runs
    // therefore do not collide.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (socket_ < 0 ||
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket_, 16) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot make a silent peer");
    port_ = ntohs(address.sin_port);
}

SilentPeer::~SilentPeer() {
    if (socket_ >= 0)
        ::close(socket_);
}

std::string SilentPeer::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/ping";
}

SlowPeer::SlowPeer(double delaySeconds) : delaySeconds_(delaySeconds) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot make a slow peer");
    port_ = ntohs(address.sin_port);
    // Started last, because Serve uses the listener at once.
    thread_ = std::thread([this] { Serve(); });
}

SlowPeer::~SlowPeer() {
    // The order matters: Serve polls the listener until it sees the flag, so the socket is closed
    // only after the thread has ended.
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

std::string SlowPeer::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/ping";
}

void SlowPeer::Serve() {
    using Clock = std::chrono::steady_clock;
    // Holds each accepted connection with its arrival time. The delay runs on the real steady
    // clock, not on the engine's time.
    std::vector<std::pair<int, Clock::time_point>> waiting;
    while (!stop_) {
        // The 5 ms timeout keeps the loop turning without new clients, so that due answers are
        // sent and a stop is noticed.
        pollfd listening{listener_, POLLIN, 0};
        ::poll(&listening, 1, 5);
        if (listening.revents & POLLIN) {
            const int c = ::accept(listener_, nullptr, nullptr);
            if (c >= 0)
                waiting.emplace_back(c, Clock::now());
        }
        // With a delay of 2 s, a connection accepted at 10.0 is kept until 12.0, then answered,
        // closed and erased on the next pass. Others keep waiting meanwhile.
        std::erase_if(waiting, [this](const auto& w) {
            if (std::chrono::duration<double>(Clock::now() - w.second).count() < delaySeconds_)
                return false;
            // The length 2 matches the body "ok", and one is taken off the array size to leave out
            // the closing null. MSG_NOSIGNAL turns a client that has gone into a failed send
            // instead of a signal that ends the process.
            static constexpr char kAnswer[] =
                "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            (void)::send(w.first, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL);
            ::shutdown(w.first, SHUT_WR);
            ::close(w.first);
            return true;
        });
    }
    // Connections still short of their delay when the peer stops are closed without an answer.
    for (const auto& w : waiting)
        ::close(w.first);
}

}  // namespace ads_test
