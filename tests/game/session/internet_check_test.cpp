// The connectivity check: every combination of reachability and dialog, the one instance of the
// run, a dialog taken away by a scene load, and a missing dialog template.

#include <gtest/gtest.h>

#include <string>

#include "game/session/internet_check.hpp"
#include "platform/device/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/resources.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using game::InternetCheck;
using platform::NetworkReachability;

// Gives the check a device whose reachability the tests set, a dialog template it can find by
// name, and an empty scene to move to.
class ConnectivityWorld : public testing_support::EngineFixture {
  protected:
    // The template's object carries the name "Dialog" too, which is what Dialogs looks for.
    ConnectivityWorld() : device(engine.AddSystem<platform::Device>()) {
        engine.GetResources().AddTemplate(
            "Dialog",
            [](platform::Engine& e) -> platform::SceneObject& { return e.CreateObject("Dialog"); });
        engine.RegisterScene("Other", [](platform::Engine&) {});
    }

    // The check is switched on and given its dialog name before any frame runs, so a test can
    // still change either field on the returned reference.
    InternetCheck& Place(const std::string& name = "InternetCheck") {
        auto& check = engine.CreateObject(name).AddBehaviour<InternetCheck>();
        check.isToCheckInternetConnection = true;
        check.noInternetDialog = "Dialog";
        return check;
    }
    // Counts the objects in the engine and not the check's own handle, so a second dialog opened
    // by mistake would show up.
    int Dialogs() const { return static_cast<int>(engine.FindAllByPath("Dialog").size()); }

    platform::Device& device;
};

// One step of the check: whether a dialog was up, the reachability that follows, and what must
// hold afterwards. The label becomes part of the test's name.
struct ReachabilityCase {
    const char* label;
    bool dialogBefore;
    NetworkReachability reachability;
    bool dialogAfter;
    double timeScaleAfter;  // the time scale before was 0.5 (0 while a dialog shows)
};

class Reachabilities : public ConnectivityWorld,
                       public ::testing::WithParamInterface<ReachabilityCase> {};

// Each case first brings the check into its starting state through the device, then changes the
// reachability and looks at the flag, the object count, the handle and the time scale together,
// since these must agree.
TEST_P(Reachabilities, ShowOrTakeDownTheDialog) {
    const auto& c = GetParam();
    auto& check = Place();
    // 0.5 differs from both values the check sets, 0 and 1, so a scale left alone can be told from
    // one that was written.
    engine.SetTimeScale(0.5);
    device.SetReachability(c.dialogBefore ? NetworkReachability::NotReachable
                                          : NetworkReachability::ReachableViaCarrierDataNetwork);
    Frames(2);
    // If the starting state was not reached, the rest would prove nothing, so the test ends here.
    ASSERT_EQ(check.isDialogShown, c.dialogBefore);
    device.SetReachability(c.reachability);
    Frames(2);
    EXPECT_EQ(check.isDialogShown, c.dialogAfter);
    EXPECT_EQ(Dialogs(), c.dialogAfter ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(check.netCheckDialog), c.dialogAfter);
    EXPECT_EQ(engine.TimeScale(), c.timeScaleAfter);
}

// Taking the dialog down sets the scale to 1.0 and does not bring back the earlier 0.5. Only the
// case that never had a dialog keeps 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reachabilities,
    ::testing::Values(
        ReachabilityCase{"LostShowsOneDialogAndStopsTime", false, NetworkReachability::NotReachable,
                         true, 0.0},
        ReachabilityCase{"StillLostKeepsTheOneDialog", true, NetworkReachability::NotReachable,
                         true, 0.0},
        ReachabilityCase{"BackByCarrierTakesItDownAtScaleOne", true,
                         NetworkReachability::ReachableViaCarrierDataNetwork, false, 1.0},
        ReachabilityCase{"BackByLocalNetworkTakesItDown", true,
                         NetworkReachability::ReachableViaLocalAreaNetwork, false, 1.0},
        ReachabilityCase{"OnlineWithoutADialogChangesNothing", false,
                         NetworkReachability::ReachableViaLocalAreaNetwork, false, 0.5}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ConnectivityWorld, NotCheckingChangesNothing) {
    auto& check = Place();
    // Switched off before the first frame, so the check never acts on the lost connection.
    check.isToCheckInternetConnection = false;
    device.SetOnline(false);
    Frames(2);
    EXPECT_FALSE(check.isDialogShown);
    EXPECT_EQ(engine.TimeScale(), 1.0);
}

// The last step works only because the check goes on running while the time scale is 0; if it
// depended on scaled time, it could never notice the connection coming back.
TEST_F(ConnectivityWorld, OnOffOnReadsTimeScaleOneZeroOne) {
    Place();
    std::vector<double> scales;
    for (bool online : {true, false, true}) {
        device.SetOnline(online);
        Frames(2);
        scales.push_back(engine.TimeScale());
    }
    EXPECT_EQ(scales, (std::vector<double>{1.0, 0.0, 1.0}));
}

// The first check to start becomes the instance, and any later one is removed together with its
// object, so its name can no longer be found.
TEST_F(ConnectivityWorld, TwoInOneSceneKeepTheFirst) {
    auto& first = Place("First");
    // The returned reference is not kept, because this check is gone after the next frame.
    Place("Second");
    Frames(1);
    EXPECT_EQ(InternetCheck::Instance.Get(), &first);
    EXPECT_NE(engine.FindByPath("First"), nullptr);
    EXPECT_EQ(engine.FindByPath("Second"), nullptr);
    // The first is kept across scenes; a later scene's own goes.
    engine.RegisterScene("WithItsOwn", [this](platform::Engine&) { Place("Later"); });
    // LoadScene does not switch at once; the frame after it carries out the load and lets the
    // newcomer give way.
    engine.LoadScene("WithItsOwn");
    Frames(1);
    EXPECT_NE(engine.FindByPath("First"), nullptr);
    EXPECT_EQ(engine.FindByPath("Later"), nullptr);
    EXPECT_EQ(InternetCheck::Instance.Get(), &first);
}

// The dialog belongs to the scene and is destroyed with it, while the check lives on. The check
// finds its handle empty, counts the dialog as not shown and, being still offline, opens a new one
// in the next scene. Were the old flag believed, the game would stay stopped with no dialog to
// see.
TEST_F(ConnectivityWorld, ADialogTakenByASceneLoadCountsAsNotShownAndComesBack) {
    auto& check = Place();
    device.SetOnline(false);
    Frames(2);
    ASSERT_EQ(Dialogs(), 1);
    engine.LoadScene("Other");
    Frames(2);
    EXPECT_EQ(engine.CurrentScene(), "Other");
    EXPECT_TRUE(check.isDialogShown);
    // Exactly one: the old dialog went with its scene and the new one was opened only once.
    EXPECT_EQ(Dialogs(), 1);
    EXPECT_TRUE(log->Contains(
        "InternetCheck: the no-internet dialog went with its scene; it counts as not shown"));
    // The replacement must be taken down like the first, and time must run again.
    device.SetOnline(true);
    Frames(2);
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_EQ(engine.TimeScale(), 1.0);
}

// The scale goes to 0 only when a dialog really exists; otherwise the game would freeze with
// nothing to explain why. A single warning over five frames shows that the failure is not reported
// on every frame.
TEST_F(ConnectivityWorld, WithoutADialogTemplateTheGameIsNotStopped) {
    auto& check = Place();
    check.noInternetDialog = "Missing";
    device.SetOnline(false);
    Frames(5);
    EXPECT_FALSE(check.isDialogShown);
    EXPECT_EQ(engine.TimeScale(), 1.0);
    EXPECT_EQ(log->Texts(platform::LogLevel::Warning).size(), 1u);
}

}  // namespace
