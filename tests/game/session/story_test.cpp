// The story behaviours: the opening cut scene (ended by a vehicle, skipped by a payout, offered by
// its skip control), the first announcement, the objective timeline, the timed attack (start, win,
// re-entry) and the attack wave. Time is the virtual clock; volumes are entered by moving a body.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/session/announcement.hpp"
#include "game/session/close_cut_scene.hpp"
#include "game/session/faction_after_time_handler.hpp"
#include "game/session/objective_text.hpp"
#include "game/session/on_click_wave_spawn.hpp"
#include "game/session/on_collision_cut_scene_handle.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/ad_fixture.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each fixture sets up one story behaviour on top of the ad, audio and physics support, and the
// tests act on it by calling its methods or by moving tagged bodies between kAway and kVolume.
// Results are read from the objects' active state, the cloud event names, the ad types heard from
// the controller and the audio history. Enter itself takes six frames, about 0.1 s, and this
// counts towards the delay an entry starts: a Run of 2.8 s after it stops just short of 3 s, and
// 0.2 s more goes past.
constexpr glm::vec3 kAway{0.0f, 0.0f, -40.0f};
// Lies 60 units from kAway along z, so a body is either clearly inside the volume or clearly
// outside it.
constexpr glm::vec3 kVolume{0.0f, 0.0f, 20.0f};

// Holds what the story tests share: a way to build volumes and bodies, and lists of what was
// shown, reported and played.
class StoryFixture : public testing_support::AdFixture {
  protected:
    StoryFixture() : audio(engine.AddSystem<platform::AudioSystem>()) {
        engine.AddSystem<platform::PhysicsWorld>(engine);
        // The handler's instance is static and outlives a test. A leftover registration would make
        // the next test's handler count as a later one, which destroys its own object, so it is
        // emptied here and again in the destructor.
        game::OnCollisionCutSceneHandle::instance = {};
        // Notes the type of each ad asked for as it happens, so the tests can compare names such
        // as "REWARDED" in order.
        showAd_ = controller.onShowAd.AddListener(
            [this](ads::AdType type) { shown.emplace_back(ads::Name(type)); });
    }
    ~StoryFixture() override { game::OnCollisionCutSceneHandle::instance = {}; }

    // A kinematic body with the tag, away from every volume.
    platform::SceneObject& Mover(const std::string& name, const std::string& tag) {
        // Kinematic, so that gravity does not pull the body away from where a test has put it
        // while long stretches of time run.
        auto& object = engine.CreateObject(name);
        object.SetTag(tag);
        object.AddBehaviour<platform::RigidBody>().SetKinematic(true);
        object.AddBehaviour<platform::Collider>(platform::SphereShape{0.4f});
        object.GetTransform().SetPosition(kAway);
        return object;
    }
    // A trigger volume at kVolume, with the behaviour T on it.
    template <class T>
    T& InVolume(const std::string& name) {
        // The collider goes on before the behaviour, so the object is already a trigger volume
        // when T is added. The returned reference lets the test assign T's fields before the first
        // frame starts it.
        auto& object = engine.CreateObject(name);
        object.GetTransform().SetPosition(kVolume);
        object.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(2.0f)}, true);
        return object.AddBehaviour<T>();
    }
    platform::SceneObject& Inactive(const std::string& name) {
        auto& object = engine.CreateObject(name);
        object.SetActive(false);
        return object;
    }
    // Into the volume for a few physics steps, then out again.
    void Enter(platform::SceneObject& mover) {
        // Leaving again matters: a body that stayed inside could not make a second entry later,
        // and the re-entry tests depend on that.
        mover.GetTransform().SetPosition(kVolume);
        Frames(3);
        mover.GetTransform().SetPosition(kAway);
        Frames(3);
    }
    // Returns one copy of the name for each time it was reported, so size() serves as a count and
    // IsEmpty means never.
    std::vector<std::string> Reported(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& n : CloudNames())
            if (n == name)
                out.push_back(n);
        return out;
    }
    void RemoveAdController() {
        // The frame lets the removal take effect before the test goes on to use behaviours that
        // look for the controller.
        engine.Destroy(controllerObject);
        Frames(1);
    }
    // The one-shots played by the sources of the object at `path`.
    std::vector<std::string> ClipsOf(const std::string& path) const {
        // The history also holds other audio actions; keeping only one-shots means that the
        // expected lists name just the clips fired once.
        std::vector<std::string> clips;
        for (const auto& record : audio.HistoryOf(path))
            if (record.action == platform::AudioAction::OneShot)
                clips.push_back(record.clip);
        return clips;
    }

    platform::AudioSystem& audio;
    std::vector<std::string> shown;

  private:
    // Declared after shown and therefore destroyed before it, so the listener's connection goes
    // while the vector it writes to still exists.
    platform::Connection showAd_;
};

// --- Opening cut scene --------------------------------------------------------------------------

class CutSceneTest : public StoryFixture {
  protected:
    // The members are references and are initialised in the order of their declaration. The frame
    // at the end starts the handler, which is when it registers itself as the instance, so its
    // fields have to be assigned before that.
    CutSceneTest()
        : scene(engine.CreateObject("CutScene")),
          pad(Inactive("TouchControls")),
          handler(InVolume<game::OnCollisionCutSceneHandle>("CutSceneVolume")) {
        handler.CutsceneObject = &scene;
        handler.padCanvas = &pad;
        Frames(1);
    }
    // Needs both halves: the cut scene is showing and the touch controls are still hidden. Either
    // one changing means that the cut scene has ended or been skipped.
    bool Running() const { return scene.ActiveSelf() && !pad.ActiveSelf(); }

    platform::SceneObject& scene;
    platform::SceneObject& pad;
    game::OnCollisionCutSceneHandle& handler;
};

TEST_F(CutSceneTest, ACarInTheVolumeEndsItThreeSecondsLaterAndHandsOverTheControls) {
    EXPECT_EQ(game::OnCollisionCutSceneHandle::instance.Get(), &handler);
    auto& car = Mover("Car", "Car");
    Enter(car);  // 6 frames: in at the first step
    // Together with the six frames of Enter this makes about 2.9 s since the entry; the next 0.2 s
    // takes it to 3.1, past the 3 s delay.
    Run(2.8);
    EXPECT_TRUE(Running());
    EXPECT_THAT(Reported("Cutscene_Ended_Level1_Start"), IsEmpty());
    Run(0.2);
    EXPECT_FALSE(scene.ActiveSelf());
    EXPECT_TRUE(pad.ActiveSelf());
    EXPECT_EQ(Reported("Cutscene_Ended_Level1_Start").size(), 1u);
}

TEST_F(CutSceneTest, OnlyTagCarCounts) {
    Enter(Mover("Player", "Player"));
    // The tag here is the lower-case "car", so the comparison has to respect case. The 5 s that
    // follow are well beyond the delay, so an accepted entry would have shown.
    Enter(Mover("Truck", "car"));
    Run(5.0);
    EXPECT_TRUE(Running());
    EXPECT_THAT(Reported("Cutscene_Ended_Level1_Start"), IsEmpty());
}

// Two vehicles 1 s apart end it twice, 3 s after each; the second end only reports, so that the
// controls hidden meanwhile (the guide book open) stay hidden.
TEST_F(CutSceneTest, ASecondCarReportsAgainButLeavesTheControlsAlone) {
    auto& first = Mover("Car1", "Car");
    auto& second = Mover("Car2", "Car");
    Enter(first);
    // With the 0.1 s of the first Enter, this puts the second car's entry 1 s after the first, so
    // the two ends fall due 1 s apart.
    Run(0.9);
    Enter(second);
    Run(2.0);  // 3 s after the first
    EXPECT_EQ(Reported("Cutscene_Ended_Level1_Start").size(), 1u);
    // Hidden by hand between the two ends: the second end would reveal itself by switching the
    // controls back on.
    pad.SetActive(false);
    Run(1.0);  // 3 s after the second
    EXPECT_EQ(Reported("Cutscene_Ended_Level1_Start").size(), 2u);
    EXPECT_FALSE(pad.ActiveSelf());
    EXPECT_FALSE(scene.ActiveSelf());
}

TEST_F(CutSceneTest, TheSkipControlOffersARewardedAdAndLeavesTheCutSceneRunning) {
    // Pressing the control only asks for the ad. The cut scene goes on until Skip is called, which
    // is what a payout does.
    handler.skipCutScene();
    Frames(1);
    EXPECT_THAT(shown, ElementsAre("REWARDED"));
    EXPECT_EQ(Reported("Cutscene_Skipped_Rewarded_Ad").size(), 1u);
    EXPECT_TRUE(Running());
}

TEST_F(CutSceneTest, APayoutSkipsItAtOnceAndALaterPayoutOnlyReports) {
    game::OnCollisionCutSceneHandle::instance->Skip();
    EXPECT_FALSE(scene.ActiveSelf());
    EXPECT_TRUE(pad.ActiveSelf());
    // Both states are turned back by hand, so that a second Skip that still acted on the objects
    // would be noticed.
    pad.SetActive(false);
    scene.SetActive(true);
    game::OnCollisionCutSceneHandle::instance->Skip();
    EXPECT_FALSE(pad.ActiveSelf());
    EXPECT_TRUE(scene.ActiveSelf());
    EXPECT_EQ(Reported("Skipping_Start_CutScene").size(), 2u);
    // A skip has its own event, and the one for the timed end must not be sent along with it.
    EXPECT_THAT(Reported("Cutscene_Ended_Level1_Start"), IsEmpty());
}

TEST_F(CutSceneTest, WithoutTheAdControllerTheSkipControlDoesNothingAndTheEndStillComes) {
    RemoveAdController();
    handler.skipCutScene();
    EXPECT_THAT(shown, IsEmpty());
    EXPECT_TRUE(Running());
    // The end by vehicle does not depend on the controller: the objects still change after 3 s,
    // only the report is left out.
    Enter(Mover("Car", "Car"));
    Run(3.0);
    EXPECT_FALSE(scene.ActiveSelf());
    EXPECT_TRUE(pad.ActiveSelf());
    EXPECT_THAT(CloudNames(), IsEmpty());
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(CutSceneTest, ALaterHandlerDestroysItsObjectAndTheFirstStaysRegistered) {
    auto& later = engine.CreateObject("Second").AddBehaviour<game::OnCollisionCutSceneHandle>();
    // The tracking reference is taken before any frame runs, because the plain reference is no
    // longer usable once the object is destroyed. It then reads as empty.
    const platform::Ref<platform::SceneObject> object(later.Object());
    Frames(2);
    EXPECT_FALSE(object);
    EXPECT_EQ(game::OnCollisionCutSceneHandle::instance.Get(), &handler);
}

TEST_F(CutSceneTest, NoPlayerIsAWarningNotACrash) {
    // The fixture creates no first-person player, so the handler has found none by the end of its
    // first frame and has only logged a warning.
    EXPECT_FALSE(handler.OfficerComponent);
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "no first-person player"));
}

TEST_F(CutSceneTest, CloseCutSceneHidesItsObject) {
    auto& closer = engine.CreateObject("Closer").AddBehaviour<game::CloseCutScene>();
    closer.cutSceneObj = &scene;
    closer.EndCutScene();
    EXPECT_FALSE(scene.ActiveSelf());
    // An empty reference is a permitted state for the closer and must not lead to an error line.
    closer.cutSceneObj = {};
    closer.EndCutScene();  // nothing to close: nothing happens
    EXPECT_EQ(Errors(), 0u);
}

// --- First announcement -------------------------------------------------------------------------

TEST_F(StoryFixture, TheAnnouncementReportsEveryEntryAndPlaysOnceForThePlayer) {
    auto& first = InVolume<game::announcement>("Loudspeaker");
    auto& voice = first.Object().AddBehaviour<platform::AudioSource>();
    auto& text = Inactive("Announcement");
    auto& arrow = Inactive("ArrowOffice");
    first.AnnouncementText = &text;
    first.audioSource = &voice;
    first.audioClip = "announcement_day1";
    // The trigger is the loudspeaker's own object, so switching it off after the announcement also
    // switches off the volume that would notice further entries.
    first.Trigger = &first.Object();
    first.ArrowOffice = &arrow;
    Frames(1);

    // An entry by a body that is not the player still sends the event, but text, arrow and sound
    // stay untouched.
    Enter(Mover("Car", "Car"));
    EXPECT_EQ(Reported("Day1_First_Announcement_Start").size(), 1u);
    EXPECT_FALSE(text.ActiveSelf());
    EXPECT_FALSE(arrow.ActiveSelf());
    EXPECT_THAT(ClipsOf("Loudspeaker"), IsEmpty());

    auto& player = Mover("Player", "Player");
    Enter(player);
    EXPECT_EQ(Reported("Day1_First_Announcement_Start").size(), 2u);
    EXPECT_TRUE(text.ActiveSelf());
    EXPECT_TRUE(arrow.ActiveSelf());
    // The object is inactive by now, yet its one-shot is still found in the audio history, which
    // is looked up by path.
    EXPECT_FALSE(first.Object().ActiveSelf());
    EXPECT_THAT(ClipsOf("Loudspeaker"), ElementsAre("announcement_day1"));

    // Its volume went with its Trigger: a second walk-in meets nothing.
    Enter(player);
    EXPECT_EQ(Reported("Day1_First_Announcement_Start").size(), 2u);
}

// --- Objectives ---------------------------------------------------------------------------------

class ObjectivesTest : public StoryFixture {
  protected:
    // The label is created as a child of the frame, so the frame has to be initialised first, and
    // the order of the members sees to that. The label starts hidden, which leaves it to the list
    // to show it.
    ObjectivesTest()
        : frame(engine.CreateObject("Frame")),
          label(engine.CreateObject("Text", &frame).AddBehaviour<platform::Text>()),
          list(frame.AddBehaviour<game::ObjectiveText>()) {
        label.Object().SetActive(false);
        list.objectiveText = &label;
        list.ObjectiveImage = &frame;
    }
    // What shows: the objective's text, or "" when the label is hidden; "no frame" once the frame
    // is gone.
    std::string Showing() const {
        // The frame is checked first because ActiveSelf is the label's own flag: it can still be
        // true when the parent frame is hidden and nothing shows.
        if (!frame.ActiveSelf())
            return "no frame";
        return label.Object().ActiveSelf() ? label.text : "";
    }

    platform::SceneObject& frame;
    platform::Text& label;
    game::ObjectiveText& list;
};

TEST_F(ObjectivesTest, ThreeObjectivesOfThreeSecondsEndTogetherWithTheFrameAtNineSeconds) {
    list.objectiveTexts = {"Go to the office", "Pull the lever", "Check the papers"};
    Frames(1);  // started: the first shows
    struct Moment {
        double after;  // seconds since the previous moment
        std::string showing;
    };
    // Added up, the moments are 0, 2.9, 3.1, 5.9, 6.1, 8.9 and 9.1 s, so each change at 3, 6 and 9
    // s is checked just before and just after.
    const Moment timeline[] = {
        {0.0, "Go to the office"}, {2.9, "Go to the office"}, {0.2, "Pull the lever"},
        {2.8, "Pull the lever"},   {0.2, "Check the papers"}, {2.8, "Check the papers"},
        {0.2, "no frame"},
    };
    for (const auto& moment : timeline) {
        Run(moment.after);
        EXPECT_EQ(Showing(), moment.showing) << "at " << engine.GetTime().time;
    }
    // An index of 3 is one past the last of three texts, which is how a finished list is
    // recognised.
    EXPECT_EQ(list.currentObjectiveIndex, 3);
    EXPECT_EQ(log->CountOf("All objective texts displayed."), 1u);
}

TEST_F(ObjectivesTest, ASpentOrBrokenListHidesTheFrameAtOnce) {
    // For a list of two, index 2 is just past the end and -1 lies before the beginning. Neither
    // may be used to read a text, and both must hide the frame instead.
    for (const int index : {2, -1}) {
        // The previous pass left the frame hidden, so it has to be shown again for the check to
        // mean anything.
        frame.SetActive(true);
        list.objectiveTexts = {"one", "two"};
        list.currentObjectiveIndex = index;
        list.ShowNextObjectiveText();
        EXPECT_FALSE(frame.ActiveSelf()) << index;
        EXPECT_EQ(list.currentObjectiveIndex, index);
    }
}

// --- Timed attack -------------------------------------------------------------------------------

class AttackTest : public StoryFixture {
  protected:
    // All the objects that the attack switches start inactive except the car, which starts active
    // and has to disappear when the enemies come.
    AttackTest()
        : attack(InVolume<game::FactionAfterTimeHandler>("WatchPost")),
          panel(Inactive("EnemyPanel")),
          faction(Inactive("Faction")),
          win(Inactive("WinPanel")),
          car(engine.CreateObject("Car")),
          dayEnd(Inactive("DayEnd")),
          home(Inactive("ArrowHome")),
          player(Mover("Player", "Player")) {
        // The raiders are children of an inactive group, so they carry the enemy tag without being
        // out yet. The clean-up test relies on this.
        for (int i = 0; i < 2; ++i)
            engine.CreateObject("Raider", &faction).SetTag("Flesh");
        attack.enemyPanel = &panel;
        attack.factionTemplate = &faction;
        attack.winPanel = &win;
        attack.car = &car;
        attack.announcementDayEnd = &dayEnd;
        attack.arrowHome = &home;
        attack.audio = &attack.Object().AddBehaviour<platform::AudioSource>();
        attack.audioClip = "attack_alarm";
        Frames(1);
    }

    game::FactionAfterTimeHandler& attack;
    platform::SceneObject& panel;
    platform::SceneObject& faction;
    platform::SceneObject& win;
    platform::SceneObject& car;
    platform::SceneObject& dayEnd;
    platform::SceneObject& home;
    platform::SceneObject& player;
};

TEST_F(AttackTest, TheEntryStartsItTheEnemiesComeAndTheWinPanelEndsIt) {
    // An entry by a body with the tag "Officer" must not start the attack.
    Enter(Mover("Officer2", "Officer"));
    EXPECT_FALSE(attack.attackStarted);

    Enter(player);  // in at the first of the 6 frames
    EXPECT_TRUE(attack.attackStarted);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_THAT(ClipsOf("WatchPost"), ElementsAre("attack_alarm"));
    // About 2.9 s after the entry the enemies are still hidden; 0.2 s later the 3 s delay is over,
    // and the warning panel and the car give way to them.
    Run(2.8);
    EXPECT_FALSE(faction.ActiveSelf());
    Run(0.2);
    EXPECT_TRUE(faction.ActiveSelf());
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FALSE(car.ActiveSelf());
    // Brings the time since the entry to about 119.9 s, and the next 0.2 s to 120.1, so the win
    // panel is due 120 s after the entry.
    Run(116.8);
    EXPECT_FALSE(win.ActiveSelf());
    Run(0.2);
    EXPECT_TRUE(win.ActiveSelf());

    // Closing the win panel clears away the enemies as well and shows the two objects that lead on
    // to the end of the day.
    attack.WinPanelDone();
    EXPECT_FALSE(win.ActiveSelf());
    EXPECT_FALSE(faction.ActiveSelf());
    EXPECT_TRUE(dayEnd.ActiveSelf());
    EXPECT_TRUE(home.ActiveSelf());
}

// Walking back onto the post, during the attack or after the win, never starts it again.
TEST_F(AttackTest, ReEntriesAreIgnored) {
    Enter(player);
    Run(10.0);
    Enter(player);
    // The first entry is now about 121.2 s ago, so the attack has run its whole course and the win
    // panel can be closed.
    Run(111.0);
    attack.WinPanelDone();
    Enter(player);
    // Longer than the 120 s of a whole attack, so one restarted by the last entry would have
    // brought up the win panel again.
    Run(125.0);
    EXPECT_FALSE(win.ActiveSelf());
    EXPECT_FALSE(faction.ActiveSelf());
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_THAT(ClipsOf("WatchPost"), ElementsAre("attack_alarm"));
}

TEST_F(AttackTest, TheWinPanelNeedsAStartedAttack) {
    // The player never entered, so the attack has not started and a direct call must leave the
    // panel hidden.
    attack.ShowWinPanel();
    EXPECT_FALSE(win.ActiveSelf());
}

// Only enemies that are out are cleared: an inactive group (a later day's wave) stays for its day.
TEST_F(AttackTest, DestroyEnemyClonesTakesTheActiveEnemiesOnly) {
    // The two raiders carry the tag but their group is inactive, so they do not count as being
    // out.
    attack.DestroyEnemyClones();  // none out: nothing happens
    Frames(1);
    auto& clone = engine.CreateObject("Clone");
    clone.SetTag("Flesh");
    auto& bystander = engine.CreateObject("Bystander");
    // A longer tag that begins with the enemy tag, which shows that the whole tag has to match.
    bystander.SetTag("Fleshy");
    const platform::Ref<platform::SceneObject> cloneRef(clone);
    attack.DestroyEnemyClones();
    Frames(1);
    EXPECT_FALSE(cloneRef);
    // Both raiders are still under their inactive group, although the clone with the same tag has
    // gone.
    EXPECT_EQ(faction.GetTransform().Children().size(), 2u);
    EXPECT_TRUE(engine.FindByPath("Bystander"));
    EXPECT_EQ(Errors(), 0u);
}

// --- Attack wave --------------------------------------------------------------------------------

class WaveTest : public StoryFixture {
  protected:
    // The source is added to the wave behaviour's own object, so the clip is found later under the
    // path "Storage". The fields are assigned before the frame that starts the behaviour.
    WaveTest()
        : wave(engine.CreateObject("Storage").AddBehaviour<game::OnClickWaveSpawn>()),
          raiders(Inactive("Wave")),
          panel(Inactive("AttackPanel")) {
        wave.waveSpawn = &raiders;
        wave.attackPanel = &panel;
        wave.audioSource = &wave.Object().AddBehaviour<platform::AudioSource>();
        wave.audioClip = "storage_alarm";
        Frames(1);
    }

    game::OnClickWaveSpawn& wave;
    platform::SceneObject& raiders;
    platform::SceneObject& panel;
};

TEST_F(WaveTest, TheButtonBringsTheWaveThreeSecondsLaterWithItsReportAndLogLine) {
    wave.SpawnWave();
    // Nothing may appear at 2.9 s; the 0.2 s that follow carry the clock past the 3 s delay.
    Run(2.9);
    EXPECT_FALSE(raiders.ActiveSelf());
    Run(0.2);
    EXPECT_TRUE(raiders.ActiveSelf());
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_THAT(ClipsOf("Storage"), ElementsAre("storage_alarm"));
    EXPECT_EQ(Reported("Day_3_Attack_Started_Storage").size(), 1u);
    EXPECT_EQ(log->CountOf("Day_3_Attack_Started"), 1u);
}

TEST_F(WaveTest, WithoutTheAdControllerTheWaveStillComesUnreported) {
    RemoveAdController();
    wave.SpawnWave();
    Run(3.1);
    EXPECT_TRUE(raiders.ActiveSelf());
    EXPECT_TRUE(panel.ActiveSelf());
    // The log line belongs to the report, so without a controller it is missing too, although the
    // raiders and the panel still appear.
    EXPECT_EQ(log->CountOf("Day_3_Attack_Started"), 0u);
    EXPECT_THAT(CloudNames(), IsEmpty());
}

}  // namespace
