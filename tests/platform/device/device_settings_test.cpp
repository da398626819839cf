/*
 * Checks how a JSON "device" section is turned into device settings and what happens when it is
 * wrong. Parsing lays the named keys over a base and reports a bad value by throwing an error that
 * names the key. The later tests follow the settings into the device and the engine, where a
 * rejected section or struct must leave nothing half applied.
 */
#include "platform/device/device_settings.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/device/application.hpp"
#include "platform/device/device.hpp"
#include "platform/device/device_platform.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using nlohmann::json;
using platform::DeviceSettings;
using platform::DeviceSettingsError;
using ::testing::HasSubstr;

// Only the settings error is caught, so an exception of another type, such as one from the JSON
// library, escapes and fails the test.
std::string ErrorOf(const json& section) {
    try {
        DeviceSettings::FromJson(section);
    } catch (const DeviceSettingsError& e) {
        return e.what();
    }
    // A section that is wrongly accepted yields a text that matches no expected message, so the
    // failure shows what happened.
    return "(accepted)";
}

TEST(DeviceSettings, SectionOverridesOnlyTheKeysItNames) {
    const auto s = DeviceSettings::FromJson(json::parse(R"({
        "version": "2.3.4", "platform": "iOS", "screenWidth": 2532, "screenHeight": 1170,
        "dpi": 460, "orientation": "landscapeRight",
        "safeArea": {"x": 141, "y": 63, "width": 2250, "height": 1107},
        "systemMemoryMB": 3000, "graphicsMemoryMB": 512, "batteryLevel": 0.15,
        "batteryStatus": "charging", "reachability": "carrier",
        "installedPackages": ["com.example.other"]
    })"));
    EXPECT_EQ(s.version, "2.3.4");
    EXPECT_EQ(s.platform, platform::RuntimePlatform::IOS);
    EXPECT_EQ(s.screenWidth, 2532);
    EXPECT_EQ(s.orientation, platform::ScreenOrientation::LandscapeRight);
    // An assertion rather than an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(s.safeArea);
    EXPECT_EQ(*s.safeArea, (platform::ScreenRect{141, 63, 2250, 1107}));
    EXPECT_EQ(s.systemMemoryMB, 3000);
    EXPECT_FLOAT_EQ(s.batteryLevel, 0.15f);
    EXPECT_EQ(s.batteryStatus, platform::BatteryStatus::Charging);
    EXPECT_EQ(s.reachability, platform::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(s.installedPackages, std::vector<std::string>{"com.example.other"});

    // Keys not named keep the base's values.
    DeviceSettings base;
    // A value that differs from the default proves that parsing started from the base and not from
    // fresh settings.
    base.productName = "Base";
    const auto partial = DeviceSettings::FromJson(json{{"batteryLevel", 0.5}}, base);
    EXPECT_EQ(partial.productName, "Base");
    EXPECT_EQ(partial.screenWidth, base.screenWidth);
    EXPECT_FLOAT_EQ(partial.batteryLevel, 0.5f);
}

// Messages are matched as substrings, so a row may give just the part that matters, such as the
// path of a nested key or array index.
TEST(DeviceSettings, BadSectionsNameTheKey) {
    struct Case {
        json section;
        const char* message;
    };
    // The rows tell apart wrong type, value out of range, unknown key and missing key. Battery
    // level is a fraction, so 80 is refused; 5000000000 is a whole number but too large for a
    // 32-bit int; enum texts are case-sensitive, so "ios" fails where "iOS" passes. The last safe
    // area starts at 100 and is 1900 wide, reaching 2000 on a screen 1920 wide.
    const Case cases[] = {
        {json::array(), "\"device\" must be an object, got []"},
        {{{"screenWidth", "wide"}}, "\"device.screenWidth\" must be an integer, got \"wide\""},
        {{{"screenWidth", 1080.5}}, "\"device.screenWidth\" must be an integer, got 1080.5"},
        {{{"screenHeight", 1e12}}, "\"device.screenHeight\" must be an integer"},
        {{{"screenHeight", 5000000000LL}}, "\"device.screenHeight\" must be an integer that fits"},
        {{{"screenWidth", 0}}, "\"device.screenWidth\" must be positive, got 0"},
        {{{"dpi", "high"}}, "\"device.dpi\" must be a number, got \"high\""},
        {{{"dpi", -1}}, "\"device.dpi\" must be positive"},
        {{{"batteryLevel", true}}, "\"device.batteryLevel\" must be a number, got true"},
        {{{"batteryLevel", 80}}, "\"device.batteryLevel\" must be between 0 and 1, got 80"},
        {{{"systemMemoryMB", -5}}, "\"device.systemMemoryMB\" must be 0 or more"},
        {{{"graphicsMemoryMB", "1GB"}}, "\"device.graphicsMemoryMB\" must be an integer"},
        {{{"version", 1}}, "\"device.version\" must be a text, got 1"},
        {{{"platform", "Windows"}}, "\"device.platform\" must be one of \"Android\", \"iOS\""},
        {{{"platform", "ios"}}, "\"device.platform\" must be one of"},
        {{{"orientation", 1}}, "\"device.orientation\" must be one of \"portrait\""},
        {{{"batteryStatus", "empty"}}, "\"device.batteryStatus\" must be one of"},
        {{{"reachability", "wifi"}}, "\"device.reachability\" must be one of \"notReachable\""},
        {{{"installedPackages", "com.a"}}, "\"device.installedPackages\" must be an array"},
        {{{"installedPackages", {"com.a", 2}}}, "\"device.installedPackages[1]\" must be a text"},
        {{{"safeArea", 5}}, "\"device.safeArea\" must be an object"},
        {{{"safeArea", {{"x", 0}, {"y", 0}, {"width", 10}}}}, "\"device.safeArea.height\""},
        {{{"safeArea", {{"x", "0"}, {"y", 0}, {"width", 10}, {"height", 10}}}},
         "\"device.safeArea.x\" must be a number"},
        {{{"safeArea", {{"x", 0}, {"y", 0}, {"width", 10}, {"height", 10}, {"z", 1}}}},
         "unknown key \"device.safeArea.z\""},
        {{{"safeArea", {{"x", 100}, {"y", 0}, {"width", 1900}, {"height", 1080}}}},
         "\"device.safeArea\" must lie within the 1920 x 1080 screen"},
        {{{"batteryLevl", 0.5}}, "unknown key \"device.batteryLevl\""},
    };
    // The section is printed on failure, since the rows carry no names.
    for (const auto& c : cases)
        EXPECT_THAT(ErrorOf(c.section), HasSubstr(c.message)) << c.section;
}

// Null and a missing key differ: a missing key keeps the base's rectangle, while null clears it,
// and an empty optional stands for the whole screen.
TEST(DeviceSettings, ANullSafeAreaMeansTheWholeScreen) {
    DeviceSettings base;
    base.safeArea = platform::ScreenRect{10, 0, 100, 100};
    EXPECT_FALSE(DeviceSettings::FromJson(json{{"safeArea", nullptr}}, base).safeArea);
}

TEST(DeviceSettings, ABadSectionLeavesTheDeviceAsItWas) {
    platform::Device device;
    // The battery level is valid by itself, yet it must not be taken over, because the other key
    // is bad. The section has to be checked in full before the device changes.
    EXPECT_THROW(device.ApplyJson(json{{"batteryLevel", 0.1}, {"screenWidth", "x"}}),
                 DeviceSettingsError);
    EXPECT_FLOAT_EQ(device.BatteryLevel(), DeviceSettings{}.batteryLevel);
}

// Settings filled in by code never pass through the JSON checks, so Install has to validate them
// itself.
TEST(DeviceSettings, InstallRefusesSettingsThatDoNotValidate) {
    platform::Engine engine;
    DeviceSettings bad;
    bad.batteryLevel = 2.0f;
    EXPECT_THROW(platform::DevicePlatform::Install(engine, bad), DeviceSettingsError);
    // Validation must come before the device is registered; otherwise a failed install would leave
    // a device in the engine.
    EXPECT_EQ(engine.GetSystem<platform::Device>(), nullptr);
}

}  // namespace
