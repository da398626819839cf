/*
 * Checks how keys, axes and look movement given between frames become what behaviours read during
 * a frame. The tests feed the input system with calls such as Press, Release and AddLookDelta, run
 * frames, and then read the result directly or from the text a KeyWatcher has built up. What is
 * fed in takes effect at the next frame, so a reading before Frames would show the old state. The
 * system lives as long as the test, so tests that loop over key or axis cases call ReleaseAll
 * first to keep one case out of the next.
 */
#include "platform/input/input.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "tests/support/engine_fixture.hpp"

namespace {

using platform::Key;

// Writes what it sees of one key each frame: D (went down), H (held), U (came up), or dots.
class KeyWatcher : public platform::Behaviour {
  public:
    explicit KeyWatcher(Key key) : key_(key) {}
    void OnFrame() override {
        // Dereferenced without a check, so the system must have been added before a frame runs;
        // the fixture's constructor does that.
        const auto& input = *GetEngine().GetSystem<platform::Input>();
        // A space separates the frames, so "DH. .H." reads as two frames: went down and held, then
        // only held.
        if (!seen.empty())
            seen += ' ';
        seen += input.GetKeyDown(key_) ? 'D' : '.';
        seen += input.GetKey(key_) ? 'H' : '.';
        seen += input.GetKeyUp(key_) ? 'U' : '.';
    }
    std::string seen;

  private:
    Key key_;
};

// Adds the input system to the fixture's engine before the test body runs, so behaviours find it
// through GetSystem and the test feeds that same instance.
class InputTest : public testing_support::EngineFixture {
  protected:
    InputTest() : input(engine.AddSystem<platform::Input>(engine)) {}
    platform::Input& input;
};

TEST_F(InputTest, KeyGoesDownForOneFrameIsHeldAndComesUpForOne) {
    struct Case {
        const char* what;
        std::string steps;  // P press E, R release E, F one frame
        std::string seen;
    };
    // A frame reports at most one press and one release, and later changes wait. For "PRFFF" the
    // tap shows as down in the first frame and up in the second, although both came before a frame
    // ran. In "PRPRFFFF" the second frame shows DHU, the first release together with the second
    // press, and the third shows the last release.
    const std::vector<Case> cases = {
        {"held over frames", "PFFFRFF", "DH. .H. .H. ..U ..."},
        {"pressed and released before one frame", "PRFFF", "DH. ..U ..."},
        {"two taps before any frame", "PRPRFFFF", "DH. DHU ..U ..."},
        {"released and pressed again before one frame", "PFRPFF", "DH. DHU .H."},
        {"pressing a held key changes nothing", "PPFRF", "DH. ..U"},
        {"releasing a key that is not held changes nothing", "RFPF", "... DH."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A case may end with the key still held, as "PFRPFF" does. The first of the two frames
        // lets it come up and the second is quiet, so the new watcher sees neither.
        input.ReleaseAll();
        Frames(2);
        auto& watcher = engine.CreateObject("Watcher").AddBehaviour<KeyWatcher>(Key::E);
        for (char step : c.steps) {
            if (step == 'P')
                input.Press(Key::E);
            if (step == 'R')
                input.Release(Key::E);
            if (step == 'F')
                Frames(1);
        }
        EXPECT_EQ(watcher.seen, c.seen);
        // Takes effect at the end of the next frame. The old watcher writes only to its own text,
        // so it does not disturb the next case.
        engine.Destroy(watcher.Object());
    }
}

// Presses from a behaviour mid-frame, as a front end or routine might.
class PressesInFrame : public platform::Behaviour {
  public:
    void OnFrame() override {
        // Presses in the first frame only and never releases, so the key stays held from then on.
        if (++frame == 1)
            GetEngine().GetSystem<platform::Input>()->Press(Key::Space);
    }
    int frame = 0;
};

// One watcher is created before the presser and one after it. If a press counted at once, a
// watcher running later in the frame would see it a frame earlier than the other. Both must read
// "..." in the first frame and "DH." in the second.
TEST_F(InputTest, PressDuringAFrameCountsFromTheNextOneForEveryBehaviour) {
    auto& before = engine.CreateObject("Before").AddBehaviour<KeyWatcher>(Key::Space);
    engine.CreateObject("Presser").AddBehaviour<PressesInFrame>();
    auto& after = engine.CreateObject("After").AddBehaviour<KeyWatcher>(Key::Space);
    Frames(3);
    EXPECT_EQ(before.seen, "... DH. .H.");
    EXPECT_EQ(after.seen, before.seen);
}

TEST_F(InputTest, KeysAreNamedWithoutRegardToCase) {
    struct Case {
        const char* name;
        std::optional<Key> key;
    };
    // The whole name must match: "EE" and "E " are refused, so neither a first letter nor trimming
    // is enough. Some keys have short names too, such as "esc".
    const std::vector<Case> cases = {
        {"E", Key::E},           {"e", Key::E},         {"q", Key::Q},
        {"ESCAPE", Key::Escape}, {"esc", Key::Escape},  {"Space", Key::Space},
        {"enter", Key::Return},  {"1", Key::Alpha1},    {"leftarrow", Key::LeftArrow},
        {"F12", Key::F12},       {"Foo", std::nullopt}, {"", std::nullopt},
        {"EE", std::nullopt},    {"E ", std::nullopt},  {"F13", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ParseKey(c.name), c.key) << c.name;
    // Each value below kKeyCount must have a name that parses back to the same key. A key added
    // without a name, or with one already taken, fails here.
    for (int i = 0; i < platform::kKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        EXPECT_EQ(platform::ParseKey(platform::KeyName(key)), key) << platform::KeyName(key);
    }
}

// The overloads that take a name return whether it was known. The valid "f" in between shows that
// an unknown name does not block later presses.
TEST_F(InputTest, UnknownKeyNameIsReportedAndPressesNothing) {
    EXPECT_FALSE(input.Press("Foo"));
    EXPECT_FALSE(input.Release("Bar"));
    EXPECT_TRUE(input.Press("f"));
    Frames(1);
    EXPECT_TRUE(input.GetKeyDown(Key::F));
    EXPECT_TRUE(log->ContainsSubstring("unknown key 'Foo'"));
    EXPECT_TRUE(log->ContainsSubstring("unknown key 'Bar'"));
}

TEST_F(InputTest, MovementAxesCombineKeysAndTheVirtualStick) {
    struct Case {
        const char* what;
        std::vector<Key> held;
        glm::vec2 stick;
        glm::vec2 expected;
    };
    // Each axis is the sum of its keys and the stick, clamped to -1 to 1. With D held and the
    // stick at 0.5 the sum is 1.5, which gives 1; A and D together give -1 + 1 = 0.
    const std::vector<Case> cases = {
        {"nothing", {}, {0, 0}, {0, 0}},
        {"forward and right", {Key::W, Key::D}, {0, 0}, {1, 1}},
        {"arrows", {Key::LeftArrow, Key::DownArrow}, {0, 0}, {-1, -1}},
        {"opposite keys cancel", {Key::A, Key::D}, {0, 0}, {0, 0}},
        {"stick alone", {}, {0.5f, -0.25f}, {0.5f, -0.25f}},
        {"key and stick are clamped together", {Key::D}, {0.5f, 0}, {1, 0}},
        {"stick beyond its travel is clamped", {}, {-3, 0}, {-1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        input.ReleaseAll();
        for (Key key : c.held)
            input.Press(key);
        // Both axes are set for each case, zeros included, because ReleaseAll is relied on here
        // for the keys only.
        input.SetVirtualAxis(platform::Axis::Horizontal, c.stick.x);
        input.SetVirtualAxis(platform::Axis::Vertical, c.stick.y);
        Frames(1);
        EXPECT_FLOAT_EQ(input.GetAxis(platform::Axis::Horizontal), c.expected.x);
        EXPECT_FLOAT_EQ(input.GetAxis(platform::Axis::Vertical), c.expected.y);
    }
}

TEST_F(InputTest, ReleaseAllLetsEveryKeyComeUp) {
    input.Press(Key::E);
    input.Press(Key::F);
    Frames(1);
    // Q is pressed with no frame in between, so at ReleaseAll no frame has seen it yet, unlike E
    // and F. It still goes down for one frame and comes up in the next.
    input.Press(Key::Q);
    input.ReleaseAll();
    Frames(1);
    EXPECT_TRUE(input.GetKeyUp(Key::E));
    EXPECT_TRUE(input.GetKeyUp(Key::F));
    EXPECT_TRUE(input.GetKeyDown(Key::Q));  // its tap is not lost
    Frames(1);
    EXPECT_TRUE(input.GetKeyUp(Key::Q));
    EXPECT_FALSE(input.GetKey(Key::E) || input.GetKey(Key::F) || input.GetKey(Key::Q));
}

// Movements before a frame add up: 3 + 2 = 5 and -1 + 0.5 = -0.5. The pair with a NaN is dropped,
// as adding it would turn the sum into NaN. The second frame, with nothing added, reads zero, so
// movement is not carried over.
TEST_F(InputTest, LookDeltaIsTheMovementGivenBeforeTheFrame) {
    input.AddLookDelta({3, -1});
    input.AddLookDelta({2, 0.5f});
    input.AddLookDelta({std::nanf(""), 0});  // ignored
    Frames(1);
    EXPECT_EQ(input.LookDelta(), glm::vec2(5, -0.5f));
    Frames(1);
    EXPECT_EQ(input.LookDelta(), glm::vec2(0, 0));
}

}  // namespace
