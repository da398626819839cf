/*
 * Checks the simulated device while it runs: its network state, screen, system text, packages and
 * pixel density, and the application facade that reads from it. Tests start from default or given
 * settings, change them with setters or JSON sections, and read the result back through the
 * device. Sections build on one another, because each is applied over the settings the device
 * already has.
 */
#include "platform/device/device.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/device/application.hpp"
#include "platform/device/device_platform.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using nlohmann::json;
using platform::NetworkReachability;

// Going offline remembers the last real connection and going online returns to it. Being set to
// not reachable must not overwrite that memory, or there would be nothing to return to.
TEST(Device, ReachabilitySwitchesAndOnlineRestoresTheLastConnection) {
    platform::DeviceSettings settings;
    settings.reachability = NetworkReachability::ReachableViaCarrierDataNetwork;
    platform::Device device(settings);

    struct Step {
        const char* what;
        std::function<void()> act;
        NetworkReachability expected;
    };
    // The steps share one device and depend on their order. The second "off" must keep the carrier
    // network remembered for "on"; "wifi" then replaces it, so "on after lost" gives the local
    // network.
    const Step steps[] = {
        {"start", [] {}, NetworkReachability::ReachableViaCarrierDataNetwork},
        {"off", [&] { device.SetOnline(false); }, NetworkReachability::NotReachable},
        {"off again", [&] { device.SetOnline(false); }, NetworkReachability::NotReachable},
        {"on", [&] { device.SetOnline(true); },
         NetworkReachability::ReachableViaCarrierDataNetwork},
        {"wifi", [&] { device.SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork); },
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"lost", [&] { device.SetReachability(NetworkReachability::NotReachable); },
         NetworkReachability::NotReachable},
        {"on after lost", [&] { device.SetOnline(true); },
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"on while on", [&] { device.SetOnline(true); },
         NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(device.Reachability(), step.expected) << step.what;
        EXPECT_EQ(device.IsOnline(), step.expected != NetworkReachability::NotReachable)
            << step.what;
    }
}

// With no earlier connection to restore, going online falls back to the local network.
TEST(Device, StartingOfflineComesOnlineOnTheLocalNetwork) {
    platform::DeviceSettings settings;
    settings.reachability = NetworkReachability::NotReachable;
    platform::Device device(settings);
    EXPECT_FALSE(device.IsReachable());
    device.SetOnline(true);
    EXPECT_EQ(device.Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(Device, ASectionWithoutReachabilityLeavesTheNetworkAlone) {
    platform::Device device;
    device.SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    device.SetOnline(false);
    // A section without the key must touch neither the current state nor the remembered
    // connection. Writing the stored setting back on each apply could bring the device online
    // here.
    device.ApplyJson(json{{"batteryLevel", 0.2}});
    EXPECT_FALSE(device.IsOnline());
    device.SetOnline(true);
    EXPECT_EQ(device.Reachability(), NetworkReachability::ReachableViaCarrierDataNetwork);

    // Naming the key does switch the network, even though the device was online.
    device.ApplyJson(json{{"reachability", "notReachable"}});
    EXPECT_FALSE(device.IsOnline());
}

// Without a given rectangle the safe area follows the current screen size, so changing the screen
// changes it too. The second section keeps that screen: 48 + 2280 = 2328 fits into its height of
// 2400.
TEST(Device, SafeAreaIsTheWholeScreenUnlessGiven) {
    platform::Device device;
    device.ApplyJson(json{{"screenWidth", 1080}, {"screenHeight", 2400}});
    EXPECT_EQ(device.SafeArea(), (platform::ScreenRect{0, 0, 1080, 2400}));
    device.ApplyJson(json{{"safeArea", {{"x", 0}, {"y", 48}, {"width", 1080}, {"height", 2280}}}});
    EXPECT_EQ(device.SafeArea(), (platform::ScreenRect{0, 48, 1080, 2280}));
}

TEST(Device, OperatingSystemTextFollowsThePlatformUnlessGiven) {
    platform::Device device;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the text is left open.
    EXPECT_EQ(device.OperatingSystem().rfind("Android OS 10", 0), 0u);
    device.ApplyJson(json{{"platform", "iOS"}});
    EXPECT_EQ(device.OperatingSystem().rfind("iPhone OS ", 0), 0u);
    // A given text wins over the one derived from the platform.
    device.ApplyJson(json{{"operatingSystem", "iPhone OS 14.8"}});
    EXPECT_EQ(device.OperatingSystem(), "iPhone OS 14.8");
}

// Neither a leading part of an installed name nor a longer name that begins with it may match.
TEST(Device, PackagesMatchExactly) {
    platform::Device device;
    device.ApplyJson(json{{"installedPackages", {"com.example.game"}}});
    EXPECT_TRUE(device.IsPackageInstalled("com.example.game"));
    EXPECT_FALSE(device.IsPackageInstalled("com.example"));
    EXPECT_FALSE(device.IsPackageInstalled("com.example.game2"));
    EXPECT_FALSE(device.IsPackageInstalled(""));
}

TEST(Device, DensityIndependentPixels) {
    platform::Device device;
    device.ApplyJson(json{{"dpi", 320}});
    // Density-independent pixels are based on 160 dpi, so 320 dpi doubles them: 290 * 320 / 160 =
    // 580.
    EXPECT_FLOAT_EQ(device.DpToPixels(290.0f), 580.0f);
}

using ApplicationTest = testing_support::EngineFixture;

TEST_F(ApplicationTest, FollowsTheDeviceSettingsAndTheEngine) {
    // The local variable has the same name as the namespace. Names before "::" are looked up among
    // namespaces and types only, so the qualified names further down still resolve.
    auto platform = platform::DevicePlatform::Install(engine);
    EXPECT_EQ(platform.application.Version(), "1.0.0");
    EXPECT_EQ(platform.application.PlatformName(), "Android");
    // The application object already exists at this point, so the new version and platform show
    // that it reads the device's settings live and keeps no copy from install time.
    platform.device.ApplyJson(json{{"version", "1.2.0"}, {"platform", "iOS"}});
    EXPECT_EQ(platform.application.Version(), "1.2.0");
    EXPECT_EQ(platform.application.PlatformName(), "iOS");

    engine.SetFocus(false);
    EXPECT_FALSE(platform.application.HasFocus());
    // Quit only raises a request on the engine, which can still be queried afterwards.
    platform.application.Quit();
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(engine.GetSystem<platform::Application>(), &platform.application);
}

}  // namespace
